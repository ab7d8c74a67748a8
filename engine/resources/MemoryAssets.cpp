/*
 * Checks that bytes in memory look like a file of the wanted kind and wraps them in an asset. The
 * texture, sound and font makers run their checks first and only then move the bytes into shared
 * storage. PNG, WAV and material parsing uses the same readers as Resources, while a font is tried
 * out with FreeType.
 */
#include "engine/resources/MemoryAssets.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "engine/resources/Resources.h"

namespace engine {
namespace {

bool startsWith(const std::vector<uint8_t>& b, const char* magic, size_t n) {
  return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
}

// A PNG ends with its IEND chunk: a cut download has none.
bool pngIsWhole(const std::vector<uint8_t>& b) {
  static const uint8_t iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
  // The chunk must be the very last thing in the data, so extra bytes after it fail too.
  return b.size() >= 12 && std::equal(iend, iend + 12, b.end() - 12);
}

bool isOgg(const std::vector<uint8_t>& b) { return startsWith(b, "OggS", 4); }
bool isMp3(const std::vector<uint8_t>& b) {
  // Without an ID3 tag an MP3 starts with a frame, whose first 11 bits are all set: 0xff, then a
  // byte such as 0xfb, where 0xfb & 0xe0 is 0xe0.
  return startsWith(b, "ID3", 3) || (b.size() >= 2 && b[0] == 0xff && (b[1] & 0xe0) == 0xe0);
}

bool fontOpens(const std::vector<uint8_t>& b) {
  // Main thread only, like every resource load: one library for these checks.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  FT_Face face = nullptr;
  if (!lib || b.empty() || FT_New_Memory_Face(lib, b.data(), static_cast<FT_Long>(b.size()), 0, &face) != 0)
    return false;
  // FreeType reads the face from the caller's bytes without copying them, so it must be closed
  // before they go away.
  FT_Done_Face(face);
  return true;
}

EncodedBytes keep(std::vector<uint8_t>&& bytes) {
  return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

}  // namespace

std::shared_ptr<Texture> textureFromBytes(const std::string& path, std::vector<uint8_t> bytes) {
  auto t = std::make_shared<Texture>();
  if (!readPngSize(bytes, t->width, t->height) || !pngIsWhole(bytes)) return nullptr;
  t->path = path;
  t->encoded = keep(std::move(bytes));
  return t;
}

std::shared_ptr<Material> materialFromBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  auto m = std::make_shared<Material>();
  m->path = path;
  return readMaterial(bytes, *m) ? m : nullptr;
}

std::shared_ptr<AudioClip> audioClipFromBytes(const std::string& path, std::vector<uint8_t> bytes) {
  auto c = std::make_shared<AudioClip>();
  // OGG and MP3 data fails the WAV reader at its first tag, before anything is written, so those
  // clips keep length, frequency and channels at 0.
  if (!readWavInfo(bytes, c->length, c->frequency, c->channels) && !isOgg(bytes) && !isMp3(bytes)) return nullptr;
  c->path = path;
  c->encoded = keep(std::move(bytes));
  return c;
}

std::shared_ptr<Font> fontFromBytes(const std::string& path, std::vector<uint8_t> bytes) {
  if (!fontOpens(bytes)) return nullptr;
  auto f = std::make_shared<Font>();
  f->path = path;
  f->encoded = keep(std::move(bytes));
  return f;
}

}  // namespace engine
