#pragma once
// Engine resources made from a file's bytes in memory, as a bundle hands them
// out. The asset keeps the bytes, so it outlives the bundle it came from. Each
// answers null when the bytes are not a file of that kind.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Assets.h"

namespace engine {

// A PNG image: its size from the header, the whole file kept for drawing.
std::shared_ptr<Texture> textureFromBytes(const std::string& path, std::vector<uint8_t> bytes);
// A material's JSON text.
std::shared_ptr<Material> materialFromBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A WAV (format and length read from it), OGG or MP3 sound.
std::shared_ptr<AudioClip> audioClipFromBytes(const std::string& path, std::vector<uint8_t> bytes);
// A TrueType or OpenType font, or a collection of them (its first face), that the font engine opens.
std::shared_ptr<Font> fontFromBytes(const std::string& path, std::vector<uint8_t> bytes);

}  // namespace engine
