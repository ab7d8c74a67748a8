/*
 * Finds, reads and caches resource files. A cached load looks in its map, has findFile turn the
 * path into a file, reads what it needs and stores the result, while loadText and loadBytes read
 * the file again on each call. One mutex guards the asset maps and another the file lookups, so
 * findFile can run while the asset mutex is held. Neither mutex is recursive, so loadSprite and
 * loadSheet release the asset mutex before calling loadTexture and take it again to store.
 */
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// The order decides which file wins. The empty entry comes first, so a path that already carries
// its extension finds its own file, and "x.png" is taken before "x.jpg".
const char* const kExtensions[] = {"",     ".txt", ".json", ".bytes", ".png", ".jpg", ".wav", ".ogg",
                                   ".mp3", ".ttf", ".ttc",  ".otf",   ".lua", ".mat", ".zip"};

// Reads at most `limit` bytes from the start of `file` in one go (a byte-wise
// stream copy costs more than everything else a new board does).
std::optional<std::vector<uint8_t>> readFile(const std::string& file,
                                             size_t limit = std::numeric_limits<size_t>::max()) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // The stream was opened at its end, so the position is the file's size.
  const std::streamoff end = in.tellg();
  if (end < 0) return std::nullopt;
  std::vector<uint8_t> bytes(std::min(static_cast<size_t>(end), limit));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Fewer bytes may arrive than the size promised; only those really read are kept.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// Only the header of an image is read: a texture keeps its file and size, not its pixels.
constexpr size_t kPngHeaderBytes = 24;

bool safeRelative(const std::string& path) {
  // Resource paths come from data; they stay inside the resource folder.
  fs::path p(path);
  if (p.is_absolute()) return false;
  // One ".." part is enough to refuse a path, even if it would end up inside the folder, as
  // "Images/../Audio/click" does.
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}

// PNG stores numbers with the high byte first: 0, 0, 1, 0 is 256.
uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
// WAV stores numbers with the low byte first: 0, 1, 0, 0 is 256.
uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
}  // namespace

bool readPngSize(const std::vector<uint8_t>& b, int& w, int& h) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return false;
  if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
  // Width and height fill bytes 16 to 23, so 24 bytes of header are enough. A value too large for
  // an int turns negative and is refused below, though the outputs have been written by then.
  w = static_cast<int>(be32(&b[16]));
  h = static_cast<int>(be32(&b[20]));
  return w > 0 && h > 0;
}

// Walks the chunks that follow the 12-byte RIFF header, each a 4-byte name and a 4-byte size
// before its body. The format chunk has to come before the data chunk, because the length is the
// data size divided by the byte rate: 352800 bytes at 176400 per second last 2 seconds.
bool readWavInfo(const std::vector<uint8_t>& b, float& seconds, int& frequency, int& channels) {
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return false;
  size_t pos = 12;
  uint32_t byteRate = 0;
  bool haveFormat = false;
  while (pos + 8 <= b.size()) {
    std::string id(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos) + 4);
    uint32_t size = le32(&b[pos + 4]);
    if (id == "fmt " && pos + 8 + 16 <= b.size()) {
      channels = le16(&b[pos + 10]);
      frequency = static_cast<int>(le32(&b[pos + 12]));
      byteRate = le32(&b[pos + 16]);
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      // A cut file can declare more data than it holds, so only the bytes present count towards
      // the length.
      uint32_t available = static_cast<uint32_t>(std::min<size_t>(size, b.size() - pos - 8));
      seconds = byteRate ? float(available) / float(byteRate) : 0.f;
      return true;
    }
    pos += 8 + size + (size & 1);
  }
  return false;
}

bool readMaterial(const std::vector<uint8_t>& bytes, Material& m) {
  // Exceptions are turned off for the parse: broken JSON gives a discarded value, which is not an
  // object and so returns false.
  auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!j.is_object()) return false;
  if (auto c = j.find("color"); c != j.end() && c->is_array() && c->size() >= 3) {
    // A component that is absent or not a number becomes 1, so [1, 0, 0] is opaque red. An array
    // of fewer than three items leaves the material's colour as it was.
    auto num = [&](size_t i, float d) { return i < c->size() && (*c)[i].is_number() ? (*c)[i].get<float>() : d; };
    m.color = Color(num(0, 1.f), num(1, 1.f), num(2, 1.f), num(3, 1.f));
  }
  if (auto t = j.find("texture"); t != j.end() && t->is_string()) m.texturePath = t->get<std::string>();
  return true;
}

Resources& Resources::shared() {
  static Resources r;
  return r;
}

std::optional<std::string> Resources::findFile(const std::string& path) const {
  if (path.empty() || !safeRelative(path)) return std::nullopt;
  // The folder is part of the lookup key, so an answer found under one resource folder is not
  // reused for another.
  fs::path base = fs::path(Paths::resourceDir()) / path;
  // The built-in folder does not change while the game runs: each answer, found or
  // not, is kept (a missing font or sprite is asked for again and again).
  const std::string key = base.string();
  {
    std::lock_guard lock(lookupMutex_);
    if (auto it = lookups_.find(key); it != lookups_.end()) return it->second;
  }
  // The disk is searched without the lock. Two threads may both look for the same file, and each
  // then stores its answer.
  std::optional<std::string> found;
  for (const char* ext : kExtensions) {
    fs::path f = base;
    // This appends to the file name itself, where the / operator would start a new path part.
    f += ext;
    std::error_code ec;
    if (fs::is_regular_file(f, ec)) {
      found = f.string();
      break;
    }
  }
  std::lock_guard lock(lookupMutex_);
  lookups_[key] = found;
  return found;
}

std::optional<std::string> Resources::loadText(const std::string& path) {
  auto bytes = loadBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> Resources::loadBytes(const std::string& path) {
  auto f = findFile(path);
  if (!f) return std::nullopt;
  // The counter is atomic because this path takes no asset lock. It goes up before the read, so a
  // file that fails to open is counted too.
  return (++filesRead_, readFile(*f));
}

std::shared_ptr<Texture> Resources::fallbackTexture() {
  // Called with the lock held.
  auto it = textures_.find(kFallbackTexture);
  if (it != textures_.end()) return it->second;
  auto t = std::make_shared<Texture>();
  t->path = kFallbackTexture;
  // The file name is set only after the header has been read as a PNG, so a missing file and a bad
  // one both lead to the in-memory square below.
  if (auto f = findFile(kFallbackTexture); f) {
    auto bytes = (++filesRead_, readFile(*f, kPngHeaderBytes));
    if (bytes && readPngSize(*bytes, t->width, t->height)) t->file = *f;
  }
  if (t->file.empty()) {
    // No file either: a transparent 64 x 64 square keeps the game drawing.
    t->width = t->height = 64;
    t->rgba.assign(64 * 64 * 4, 0);
  }
  textures_[kFallbackTexture] = t;
  return t;
}

std::shared_ptr<Texture> Resources::loadTexture(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  if (auto f = findFile(path); f) {
    auto bytes = (++filesRead_, readFile(*f, kPngHeaderBytes));
    auto t = std::make_shared<Texture>();
    if (bytes && readPngSize(*bytes, t->width, t->height)) {
      t->path = path;
      t->file = *f;
      textures_[path] = t;
      return t;
    }
    Log::warning("Resources::loadTexture: {} is not a PNG image", path);
  }
  auto fb = fallbackTexture();
  // The copy carries the requested path and the fallback flag, leaving the cached fallback texture
  // unflagged. It is not cached, so each request for a missing picture gets its own copy.
  auto t = std::make_shared<Texture>(*fb);
  t->path = path;
  t->fallback = true;
  return t;
}

std::shared_ptr<Sprite> Resources::loadSprite(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  }
  auto tex = loadTexture(path);
  auto s = std::make_shared<Sprite>();
  s->name = fs::path(path).filename().string();
  s->texture = tex;
  s->rect = Rect(0.f, 0.f, float(tex->width), float(tex->height));
  std::lock_guard lock(mutex_);
  // A sprite showing the fallback texture is not kept, so repeated calls for it return separate
  // sprites.
  if (!tex->fallback) sprites_[path] = s;
  return s;
}

std::vector<std::shared_ptr<Sprite>> Resources::loadSheet(const std::string& path, int frames) {
  if (frames <= 0) return {};
  // The frame count is part of the key: one picture cut into 4 and into 8 frames makes two sheets.
  const auto key = std::make_pair(path, frames);
  {
    std::lock_guard lock(mutex_);
    if (auto it = sheets_.find(key); it != sheets_.end()) return it->second;
  }
  auto texture = loadTexture(path);
  const std::string name = fs::path(path).filename().string();
  std::vector<std::shared_ptr<Sprite>> sheet;
  sheet.reserve(static_cast<size_t>(frames));
  // A 256 x 64 picture with 4 frames gives a width of 64, and frame 2 starts at x = 128. The
  // fallback picture is not divided.
  const float w = texture->fallback ? static_cast<float>(texture->width)
                                    : static_cast<float>(texture->width) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    auto s = std::make_shared<Sprite>();
    s->name = name + "_" + std::to_string(i);
    s->texture = texture;
    s->rect = Rect(texture->fallback ? 0.f : w * static_cast<float>(i), 0.f, w, static_cast<float>(texture->height));
    sheet.push_back(std::move(s));
  }
  std::lock_guard lock(mutex_);
  // Another thread may have made it first: every caller shares the one kept.
  auto [it, added] = sheets_.emplace(key, std::move(sheet));
  return it->second;
}

std::shared_ptr<Material> Resources::loadMaterial(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (auto it = materials_.find(path); it != materials_.end()) return it->second;
  auto f = findFile(path);
  if (!f) return nullptr;
  auto bytes = (++filesRead_, readFile(*f));
  auto m = std::make_shared<Material>();
  m->path = path;
  if (!bytes || !readMaterial(*bytes, *m)) {
    Log::warning("Resources::loadMaterial: {} is not a material file", path);
    // A file that cannot be read as a material still gives a white one, flagged and cached, so the
    // warning does not return while it stays in the cache.
    m->fallback = true;
  }
  materials_[path] = m;
  return m;
}

std::shared_ptr<AudioClip> Resources::loadAudioClip(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  auto f = findFile(path);
  if (!f) return nullptr;
  auto c = std::make_shared<AudioClip>();
  c->path = path;
  c->file = *f;
  // The result is ignored on purpose of the format: a sound that is not a WAV still gives a clip,
  // with its length left at 0.
  if (auto bytes = (++filesRead_, readFile(*f)); bytes) readWavInfo(*bytes, c->length, c->frequency, c->channels);
  clips_[path] = c;
  return c;
}

std::shared_ptr<Font> Resources::loadFont(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
  auto f = findFile(path);
  if (!f) return nullptr;
  auto font = std::make_shared<Font>();
  font->path = path;
  font->file = *f;
  fonts_[path] = font;
  return font;
}

std::shared_ptr<Font> Resources::defaultFont() {
  // loadFont takes the mutex itself, so it has to finish before the lock below.
  if (auto f = loadFont("Fonts/default")) return f;
  std::lock_guard lock(mutex_);
  auto& slot = fonts_["<system>"];
  if (!slot) {
    slot = std::make_shared<Font>();
    slot->path = "<system>";
    slot->file = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    slot->faceIndex = 0;
  }
  return slot;
}

void Resources::unloadUnused() {
  std::lock_guard lock(mutex_);
  // A count of 1 means the cache holds the only reference.
  auto sweep = [](auto& map) { std::erase_if(map, [](auto& kv) { return kv.second.use_count() == 1; }); };
  // A sheet is in use while any of its frames is held outside the cache.
  std::erase_if(sheets_, [](auto& kv) {
    return std::all_of(kv.second.begin(), kv.second.end(), [](auto& s) { return s.use_count() == 1; });
  });
  sweep(sprites_);  // sprites hold textures: let them go first
  // A texture used by one unused sprite has a count of 2 until that sprite is erased, then 1.
  // Sweeping textures earlier would leave it cached until the next call.
  sweep(textures_);
  sweep(materials_);
  sweep(clips_);
  sweep(fonts_);
}

// The two mutexes are taken one after the other, not nested. Assets that callers still hold live
// on, but the next load of the same path makes a new object.
void Resources::clear() {
  {
    std::lock_guard lookupLock(lookupMutex_);
    lookups_.clear();
  }
  std::lock_guard lock(mutex_);
  textures_.clear();
  sprites_.clear();
  materials_.clear();
  clips_.clear();
  fonts_.clear();
  sheets_.clear();
}

size_t Resources::cachedCount() const {
  std::lock_guard lock(mutex_);
  // A sprite and its texture count separately, while a sheet counts as one whatever its number of
  // frames.
  return textures_.size() + sprites_.size() + materials_.size() + clips_.size() + fonts_.size() + sheets_.size();
}

}  // namespace engine
