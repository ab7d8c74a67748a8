#pragma once
// Built-in resources by resource path ("Data/Tables/ClassicRound",
// "Images/empty64", "Audio/click"), read from the built-in resource folder
// (Paths::resourceDir()). Paths carry no extension; the file's own one is found.
// Loaded things are cached while something uses them; unloadUnused() lets the
// rest go. Sprites and textures that are missing fall back to "Images/empty64".
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Assets.h"

namespace engine {

class Resources {
 public:
  static Resources& shared();

  // The file that holds `path`, if any ("Images/x" finds "Images/x.png").
  std::optional<std::string> findFile(const std::string& path) const;
  bool exists(const std::string& path) const { return findFile(path).has_value(); }

  std::optional<std::string> loadText(const std::string& path);
  std::optional<std::vector<uint8_t>> loadBytes(const std::string& path);
  // Never null: a missing texture is the fallback texture (flagged as such).
  std::shared_ptr<Texture> loadTexture(const std::string& path);
  // The whole texture as a sprite, pivot in the middle; never null.
  std::shared_ptr<Sprite> loadSprite(const std::string& path);
  // A strip of `frames` frames side by side in one picture, as sprites named
  // "<name>_<i>"; the whole picture as every frame when it is missing. Read once and
  // shared: every caller gets the same sprites while any of them is held.
  std::vector<std::shared_ptr<Sprite>> loadSheet(const std::string& path, int frames);
  // Null when missing. A material file is JSON: {"color":[r,g,b,a], "texture":"path"}.
  std::shared_ptr<Material> loadMaterial(const std::string& path);
  // Null when missing.
  std::shared_ptr<AudioClip> loadAudioClip(const std::string& path);
  // Null when missing; fonts are .ttf, .otf or .ttc files.
  std::shared_ptr<Font> loadFont(const std::string& path);
  // The font for Chinese and Latin text: "Fonts/default" when present, else the system's CJK font.
  std::shared_ptr<Font> defaultFont();

  // Drops cached resources nothing else holds.
  void unloadUnused();
  // Forgets everything cached, file lookups included (tests that change resource folders).
  void clear();
  size_t cachedCount() const;
  // Files read so far (whole or their header), to see that what is cached is read once.
  size_t filesRead() const { return filesRead_; }

  static constexpr const char* kFallbackTexture = "Images/empty64";

 private:
  std::shared_ptr<Texture> fallbackTexture();

  mutable std::mutex mutex_;
  mutable std::mutex lookupMutex_;
  mutable std::map<std::string, std::optional<std::string>> lookups_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::map<std::string, std::shared_ptr<Material>> materials_;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::map<std::string, std::shared_ptr<Font>> fonts_;
  std::map<std::pair<std::string, int>, std::vector<std::shared_ptr<Sprite>>> sheets_;
  std::atomic<size_t> filesRead_{0};
};

// Reads the size of a PNG from its header; false when the bytes are not a PNG.
bool readPngSize(const std::vector<uint8_t>& bytes, int& width, int& height);
// Reads format and length of a PCM WAV; false when the bytes are not one.
bool readWavInfo(const std::vector<uint8_t>& bytes, float& seconds, int& frequency, int& channels);
// Reads a material's JSON text into `m`; false when the bytes are not a JSON object.
bool readMaterial(const std::vector<uint8_t>& bytes, Material& m);

}  // namespace engine
