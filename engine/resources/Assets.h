#pragma once
// The kinds of resource the game loads by path. They are plain descriptions:
// headless code reads sizes and lengths; the window backend turns the files
// into textures and sounds when it first draws or plays them. An asset read
// from a bundle has no file: it carries the file's bytes instead.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

// The encoded content of a file (a PNG, a sound, a font) held in memory.
using EncodedBytes = std::shared_ptr<const std::vector<uint8_t>>;

struct Texture {
  std::string path;  // resource path it was loaded by ("Images/empty64")
  std::string file;  // file on disk, empty for textures made in memory
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // pixels of in-memory textures (width * height * 4)
  EncodedBytes encoded;       // the PNG file itself, for a texture read from a bundle
  bool fallback = false;      // the path was missing and the empty texture stands in
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                  // in texture pixels
  Vector2 pivot{0.5f, 0.5f};  // normalised
  float pixelsPerUnit = 100.f;
  Vector2 size() const { return {rect.width, rect.height}; }
};

struct Material {
  std::string path;
  Color color = Color::white();
  std::string texturePath;
  bool fallback = false;
};

struct AudioClip {
  std::string path;
  std::string file;
  EncodedBytes encoded;  // the sound file itself, for a clip read from a bundle
  float length = 0.f;    // seconds, from the file's header when it can be read
  int frequency = 0;
  int channels = 0;
};

struct Font {
  std::string path;
  std::string file;
  EncodedBytes encoded;  // the font file itself, for a font read from a bundle
  int faceIndex = 0;
};

}  // namespace engine
