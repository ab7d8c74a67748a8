// Writes the placeholder art (PNG) and sounds (WAV) of the built-in resource
// folder. Everything is drawn from simple shapes and tones here, so the game
// can be seen and heard without any art being shipped. Usage: artgen <out-dir>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// Alpha is straight, not premultiplied, which is the form PNG stores; blend() reads and writes it
// that way.
struct Rgba {
  uint8_t r, g, b, a;
};

// ---------------------------------------------------------------- PNG output
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  // Built once, on the first call: entry i is the remainder of the byte value i under the
  // reflected CRC-32 polynomial that PNG uses.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // This inversion undoes the one on return, so passing an earlier result as crc continues the
  // same checksum over further bytes.
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// High byte first, as PNG fields and the zlib checksum need: 13 becomes 00 00 00 0D. The WAV
// writer has its own helper because its fields run the other way.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the body alone while the CRC covers type and body, which is why the two are
// joined first. type must point at four characters or more. An empty body, as for IEND, still
// gives a complete chunk.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  put32(out, static_cast<uint32_t>(body.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  put32(out, crc32(typed.data(), typed.size()));
}

// Stored (uncompressed) deflate blocks keep the writer small; the files are tiny anyway.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z{0x78, 0x01};
  size_t pos = 0;
  // A stored block has a 16-bit length, so it holds at most 65535 bytes. A 256x64 image has 64 *
  // (256 * 4 + 1) = 65600 raw bytes and takes two blocks, of 65535 and 65. Testing at the end of
  // the loop gives empty input its one final block too.
  do {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    // Bit 0 marks the last block and the two type bits above it are 0 for "stored". The header can
    // be pushed as whole bytes because stored data ends on a byte boundary.
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n & 0xFF));
    z.push_back(static_cast<uint8_t>(n >> 8));
    // The length is repeated with its bits inverted; a decoder rejects the block if the two do not
    // match.
    z.push_back(static_cast<uint8_t>(~n & 0xFF));
    z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 over the uncompressed bytes, without the block headers. Reducing both sums at each
  // step keeps them below 65521, so b fits the upper 16 bits of the result and a the lower.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  return z;
}

// px holds w * h pixels, row after row, transparent unless a fill is given. at() does not check
// its arguments: an x of w would land on the first pixel of the next row.
struct Image {
  int w, h;
  std::vector<Rgba> px;
  Image(int w_, int h_, Rgba fill = {0, 0, 0, 0}) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_), fill) {}
  // y grows downwards, as in the file.
  Rgba& at(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
};

void writePng(const std::filesystem::path& file, const Image& img) {
  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(img.w));
  put32(ihdr, static_cast<uint32_t>(img.h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk(out, "IHDR", ihdr);
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(img.h * (img.w * 4 + 1)));
  for (int y = 0; y < img.h; ++y) {
    // Each row starts with its filter type; 0 means the bytes follow unchanged. Without it a
    // decoder would take the first red value for the filter.
    raw.push_back(0);
    for (int x = 0; x < img.w; ++x) {
      const Rgba& p = img.px[static_cast<size_t>(y * img.w + x)];
      raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    }
  }
  chunk(out, "IDAT", zlibStored(raw));
  chunk(out, "IEND", {});
  // The stream below creates a file but not its folders, so they have to exist first.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<long>(out.size()));
}

// ---------------------------------------------------------------- drawing
// Coverage of a shape given as a signed distance (negative inside), 4x4 samples per pixel.
using Shape = std::function<float(float x, float y)>;

// Draws src over dst with its alpha scaled by the coverage. The colour sum is divided by the
// resulting alpha to get back to straight alpha: white at half coverage over a transparent pixel
// stays white with alpha 128 instead of turning grey. A result of zero alpha returns early, which
// also avoids dividing by zero.
void blend(Rgba& dst, Rgba src, float cover) {
  float sa = src.a / 255.f * cover;
  float da = dst.a / 255.f;
  float oa = sa + da * (1 - sa);
  if (oa <= 0) return;
  auto mix = [&](uint8_t s, uint8_t d) { return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa)); };
  dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<uint8_t>(std::lround(oa * 255))};
}

// Only the sign of the shape's value counts, with zero taken as inside, so a shape need not return
// true distances. Sample points lie at 1/8, 3/8, 5/8 and 7/8 of the pixel in both directions; 8
// hits of 16 blend at half strength. Later fills go over earlier ones, so callers draw from back
// to front.
void fill(Image& img, const Shape& inside, Rgba colour) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside(x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f) <= 0) ++hits;
      if (hits) blend(img.at(x, y), colour, hits / 16.f);
    }
}

// Clamping finds the nearest point of the rectangle shrunk by r on each side; whatever lies within
// r of it is inside, which rounds the corners. r must not exceed half the shorter side, or the
// clamp limits cross and std::clamp is undefined. A 32 pixel high panel with r = 15 clamps y to
// 15.5..16.5.
Shape roundedRect(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    float dx = x - cx, dy = y - cy;
    return std::sqrt(dx * dx + dy * dy) - r;
  };
}

Shape circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// Even-odd polygon test; the distance is only its sign.
Shape polygon(std::vector<std::pair<float, float>> pts) {
  return [pts = std::move(pts)](float x, float y) {
    bool in = false;
    // j trails i by one and starts at the last point, which closes the outline. An edge counts
    // when its ends lie on different sides of y, so horizontal edges drop out before the division
    // by yj - yi, and a corner that the scan line passes through is not counted twice.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      auto [xi, yi] = pts[i];
      auto [xj, yj] = pts[j];
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in ? -1.f : 1.f;
  };
}

// Corners of a regular polygon, or of an n-pointed star when inner is above 0, with odd corners at
// the inner radius. Because y grows downwards, -90 degrees points up and angles run clockwise. The
// star icon, centre (32, 34), radii 30 and 13, gets 10 corners 36 degrees apart, the first at (32,
// 4).
std::vector<std::pair<float, float>> regular(float cx, float cy, float r, int n, float startDeg, float inner = 0) {
  std::vector<std::pair<float, float>> pts;
  int count = inner > 0 ? n * 2 : n;
  for (int i = 0; i < count; ++i) {
    float rr = (inner > 0 && i % 2) ? inner : r;
    float a = (startDeg + 360.f * i / count) * kPi / 180.f;
    pts.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  return pts;
}

Shape bar(float x0, float y0, float x1, float y1, float halfWidth) {
  return [=](float x, float y) {
    float vx = x1 - x0, vy = y1 - y0;
    float t = std::clamp(((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
    return std::hypot(x - (x0 + t * vx), y - (y0 + t * vy)) - halfWidth;
  };
}

// The border colour fills the whole shape and the body goes on top, so a translucent body shows
// the border colour through it, not the background. The inner radius shrinks by bw to keep the
// ring equally wide around the corners.
Image panel(int w, int h, float r, Rgba border, Rgba body, float bw) {
  Image img(w, h);
  fill(img, roundedRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, r), border);
  fill(img, roundedRect(bw, bw, w - bw, h - bw, std::max(1.f, r - bw)), body);
  return img;
}

// A lit outline whose inside stays see-through but for a faint tint: the mark laid over a widget.
Image outline(int w, int h, float r, Rgba edge, Rgba inside, float bw) {
  Image img(w, h);
  const Shape outer = roundedRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, r);
  const Shape inner = roundedRect(bw, bw, w - bw, h - bw, std::max(1.f, r - bw));
  // Samples within the inner shape are reported as outside, so the edge colour leaves the middle
  // untouched. Filling the outer shape and then the inner, as panel() does, would put the opaque
  // edge colour under the tint.
  fill(
      img, [&](float x, float y) { return inner(x, y) <= 0 ? 1.f : outer(x, y); }, edge);
  fill(img, inner, inside);
  return img;
}

// The border is the body colour at 60 percent, so {60, 140, 220} gets {36, 84, 132}. A faint white
// patch over the upper part, down to 45 percent of the height, gives the raised look.
Image button(int w, int h, Rgba body) {
  Rgba dark{static_cast<uint8_t>(body.r * 0.6f), static_cast<uint8_t>(body.g * 0.6f),
            static_cast<uint8_t>(body.b * 0.6f), 255};
  Image img = panel(w, h, h * 0.3f, dark, body, 3);
  Rgba shine{255, 255, 255, 70};
  fill(img, roundedRect(6, 5, w - 6.f, h * 0.45f, h * 0.15f), shine);
  return img;
}

// ---------------------------------------------------------------- WAV output
void writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
  std::vector<uint8_t> out;
  // Writes the low byte first, as RIFF fields and samples need.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 leading bytes: the header is 44 bytes long, hence 36 plus
  // the data.
  put(36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<uint32_t>(rate), 4);
  // Bytes per second, then bytes per sample frame, then bits per sample. All three follow from
  // 16-bit mono and must change together with the sample format.
  put(static_cast<uint32_t>(rate * 2), 4);
  put(2, 2);
  put(16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put(dataBytes, 4);
  // Overlapping notes can add up beyond 1, so the sum is clamped before the cast; 32000 stays
  // within the int16_t range. The step through uint16_t keeps a negative sample from being
  // sign-extended.
  for (float s : samples) put(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.f, 1.f) * 32000)), 2);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<long>(out.size()));
}

// The generators below count their samples at this rate and main() passes it to writeWav(); a
// different rate there would shift pitch and length.
constexpr int kRate = 22050;

// One note: a frequency glide with a short attack and an exponential tail.
void note(std::vector<float>& buf, float start, float dur, float f0, float f1, float amp, bool square = false) {
  size_t first = static_cast<size_t>(start * kRate);
  size_t n = static_cast<size_t>(dur * kRate);
  // The buffer only grows, and the samples are added below, so notes may overlap and come in any
  // order.
  if (buf.size() < first + n) buf.resize(first + n, 0.f);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kRate;
    float f = f0 + (f1 - f0) * (t / dur);
    // The phase is summed up sample by sample because the frequency moves; computing it as
    // frequency times time would bend the glide away from f0..f1.
    phase += 2 * kPi * f / kRate;
    float wave = square ? (std::sin(phase) >= 0 ? 0.6f : -0.6f) : static_cast<float>(std::sin(phase));
    // Three factors: a 5 ms rise, a decay to about 5 percent (e^-3) at the end, and a linear fade
    // over the last 10 ms. The rise and the fade bring the wave to zero at both ends, which avoids
    // clicks.
    float env = std::min(1.f, t / 0.005f) * std::exp(-3.f * t / dur) * std::min(1.f, (dur - t) / 0.01f);
    buf[first + i] += wave * env * amp;
  }
}

// Equal temperament around note 69 at 440 Hz: 12 steps double the frequency, so 81 gives 880 Hz
// and 60 about 261.6 Hz.
float midi(int n) { return 440.f * std::pow(2.f, (n - 69) / 12.f); }

// A short looping tune from a list of note numbers (0 = rest).
std::vector<float> tune(const std::vector<int>& notes, float beat, float amp) {
  std::vector<float> buf(static_cast<size_t>(notes.size() * beat * kRate), 0.f);
  for (size_t i = 0; i < notes.size(); ++i)
    if (notes[i]) note(buf, i * beat, beat * 0.95f, midi(notes[i]), midi(notes[i]), amp);
  // Brings the length back to whole beats, whatever rounding in note() may have added, so the loop
  // repeats in time. 16 notes of 0.25 s give 4 s, or 88200 samples, with a closing rest included.
  buf.resize(static_cast<size_t>(notes.size() * beat * kRate));
  return buf;
}

// Each note lasts 1.6 steps and so rings into the next. Five notes at 0.1 s end after 0.4 + 0.16 =
// 0.56 s. Unlike in tune(), 0 is not a rest here but a very low note.
std::vector<float> arpeggio(const std::vector<int>& notes, float step, float amp, bool square = false) {
  std::vector<float> buf;
  for (size_t i = 0; i < notes.size(); ++i)
    note(buf, i * step, step * 1.6f, midi(notes[i]), midi(notes[i]), amp, square);
  return buf;
}

std::vector<float> glide(float dur, float f0, float f1, float amp, bool square = false) {
  std::vector<float> buf;
  note(buf, 0, dur, f0, f1, amp, square);
  return buf;
}

std::vector<float> noiseBurst(float dur, float amp, uint32_t seed) {
  std::vector<float> buf(static_cast<size_t>(dur * kRate));
  float low = 0;
  for (size_t i = 0; i < buf.size(); ++i) {
    // A linear congruential generator that wraps at 32 bits, so the same seed gives the same
    // samples on each run.
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2^23 give 0 to just under 2, shifted to -1..1. The low bits are
    // dropped because they repeat after short periods in such a generator.
    float white = (seed >> 8) / 8388608.f - 1.f;
    // A one-pole low-pass: the output moves a fifth of the way to each new value, which dulls the
    // hiss into a rumble.
    low += (white - low) * 0.2f;
    float t = static_cast<float>(i) / kRate;
    buf[i] = low * amp * std::exp(-4.f * t / dur);
  }
  return buf;
}

#include "BoardArt.inc"
#include "LobbyArt.inc"
#include "PuzzleArt.inc"
#include "RankArt.inc"
#include "RechargeArt.inc"
#include "RoundsArt.inc"
#include "SingleArt.inc"
#include "SpecialArt.inc"

// After SpecialArt.inc, whose strip it uses.
#include "LetterPetArt.inc"

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen <resource-dir>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // Names are given relative to the output folder and without extension; the folders in them are
  // created on writing.
  auto png = [&](const std::string& path, const Image& img) { writePng(out / (path + ".png"), img); };
  auto wav = [&](const std::string& path, const std::vector<float>& s) { writeWav(out / (path + ".wav"), s, kRate); };

  // The fallback texture: plain white, so that a tinted image still shows its colour.
  png("Images/empty64", Image(64, 64, {255, 255, 255, 255}));
  png("Images/UI/white", Image(8, 8, {255, 255, 255, 255}));
  png("Images/UI/mask", Image(8, 8, {0, 0, 0, 160}));

  // Boards and widgets.
  png("Images/UI/panel", panel(128, 128, 18, {70, 52, 30, 255}, {250, 236, 205, 255}, 5));
  png("Images/UI/panelDark", panel(128, 128, 18, {20, 30, 50, 255}, {52, 70, 104, 235}, 4));
  png("Images/UI/panelTitle", panel(256, 64, 20, {120, 60, 20, 255}, {236, 150, 60, 255}, 4));
  png("Images/UI/button", button(160, 64, {60, 140, 220, 255}));
  png("Images/UI/buttonGreen", button(160, 64, {70, 180, 80, 255}));
  png("Images/UI/buttonRed", button(160, 64, {210, 70, 60, 255}));
  png("Images/UI/buttonYellow", button(160, 64, {240, 190, 50, 255}));
  png("Images/UI/buttonGray", button(160, 64, {150, 150, 150, 255}));
  png("Images/UI/tabSelected", panel(148, 84, 16, {30, 90, 140, 255}, {255, 255, 255, 255}, 4));
  png("Images/UI/tabUnselected", panel(134, 84, 16, {30, 90, 140, 255}, {170, 205, 230, 255}, 4));
  png("Images/UI/inputField", panel(256, 56, 10, {110, 110, 110, 255}, {255, 255, 255, 255}, 3));
  png("Images/UI/barBackground", panel(256, 32, 15, {40, 40, 40, 255}, {90, 90, 90, 255}, 3));
  png("Images/UI/barFill", panel(256, 32, 15, {40, 120, 30, 255}, {110, 210, 70, 255}, 3));
  png("Images/UI/scrollbar", panel(16, 128, 7, {60, 60, 60, 120}, {120, 120, 120, 120}, 2));
  png("Images/UI/itemArmed", outline(172, 82, 24, {255, 225, 60, 255}, {255, 235, 120, 40}, 6));
  png("Images/UI/itemBarArmed", outline(632, 78, 20, {255, 225, 60, 255}, {255, 235, 120, 50}, 5));
  png("Images/UI/scrollHandle", panel(16, 64, 7, {70, 70, 70, 255}, {200, 200, 200, 255}, 2));
  {
    Image img(48, 48);
    fill(img, circle(24, 24, 23), {255, 255, 255, 255});
    fill(img, circle(24, 24, 20), {90, 90, 90, 255});
    png("Images/UI/sliderHandle", img);
  }
  {
    Image off = panel(48, 48, 8, {80, 80, 80, 255}, {255, 255, 255, 255}, 4);
    png("Images/UI/toggleOff", off);
    // Starts from the finished empty box, so the two states differ in the tick alone and do not
    // jump when swapped.
    Image on = off;
    fill(on, bar(12, 25, 21, 34, 3.5f), {40, 160, 40, 255});
    fill(on, bar(21, 34, 37, 14, 3.5f), {40, 160, 40, 255});
    png("Images/UI/toggleOn", on);
  }

  // Icons.
  {
    Image img(48, 48);
    fill(img, circle(24, 24, 23), {150, 30, 30, 255});
    fill(img, circle(24, 24, 20), {225, 60, 50, 255});
    fill(img, bar(15, 15, 33, 33, 3.5f), {255, 255, 255, 255});
    fill(img, bar(33, 15, 15, 33, 3.5f), {255, 255, 255, 255});
    png("Images/UI/close", img);
  }
  {
    Image img(64, 64);
    // The larger star stays visible around the smaller one as its outline; the empty star uses the
    // same corners, so the two pictures line up.
    fill(img, polygon(regular(32, 34, 30, 5, -90, 13)), {200, 140, 0, 255});
    fill(img, polygon(regular(32, 34, 25, 5, -90, 11)), {255, 215, 40, 255});
    png("Images/UI/star", img);
    Image empty(64, 64);
    fill(empty, polygon(regular(32, 34, 30, 5, -90, 13)), {60, 60, 60, 255});
    fill(empty, polygon(regular(32, 34, 25, 5, -90, 11)), {120, 120, 120, 255});
    png("Images/UI/starEmpty", empty);
  }
  {
    Image img(48, 48);
    fill(img, circle(24, 24, 22), {190, 130, 10, 255});
    fill(img, circle(24, 24, 18), {250, 200, 40, 255});
    fill(img, roundedRect(20, 13, 28, 35, 3), {200, 140, 20, 255});
    png("Images/UI/coin", img);
    png("Images/Currency/Currency1", img);  // the same picture as a reward of its class type
  }
  {
    Image img(48, 48);
    fill(img, polygon({{24, 4}, {44, 18}, {24, 44}, {4, 18}}), {30, 140, 200, 255});
    fill(img, polygon({{24, 9}, {38, 18}, {24, 37}, {10, 18}}), {110, 210, 250, 255});
    png("Images/UI/diamond", img);
    png("Images/Currency/Currency5", img);  // the same picture as a reward of its class type
  }
  {
    Image img(48, 48);
    fill(img, polygon({{28, 2}, {10, 27}, {22, 27}, {18, 46}, {38, 19}, {26, 19}}), {250, 170, 20, 255});
    png("Images/UI/energy", img);
    png("Images/Currency/Currency6", img);  // the same picture as a reward of its class type
  }
  {
    Image img(96, 84);
    // Starting at 0 degrees puts corners at the left and right, with flat edges above and below.
    // Radius 47 spans x from 1 to 95, and y about 40.7 either side of 42, which just fits 96x84.
    fill(img, polygon(regular(48, 42, 47, 6, 0)), {40, 60, 100, 255});
    fill(img, polygon(regular(48, 42, 43, 6, 0)), {80, 120, 180, 255});
    png("Images/UI/hexCell", img);
  }
  {
    Image img(64, 64);
    // Thirty discs of alpha 12 pile up: a pixel at the rim is covered by one, the centre by all of
    // them, which comes to roughly three quarters opacity. The brightness thus falls off smoothly
    // outwards.
    for (int r = 30; r > 0; --r)
      fill(img, circle(32, 32, static_cast<float>(r)), {255, 255, 255, static_cast<uint8_t>(12)});
    png("Images/UI/glow", img);
    Image dot(16, 16);
    fill(dot, circle(8, 8, 7), {255, 255, 255, 255});
    png("Images/UI/particle", dot);
  }

  // Materials: the empty material that stands in for a missing one.
  {
    // This file bypasses the png and wav helpers, so its folder has to be created here.
    std::filesystem::create_directories(out / "Prefabs/Skill_Effect/NewSkill/Materials");
    std::ofstream(out / "Prefabs/Skill_Effect/NewSkill/Materials/emptyMaterial.json") << "{\"color\":[1,1,1,1]}\n";
  }

  // Sound effects.
  wav("Audio/click", glide(0.06f, 1400, 900, 0.6f));
  wav("Audio/tap_button", glide(0.07f, 1200, 800, 0.6f));
  wav("Audio/hitButton", glide(0.08f, 900, 700, 0.6f, true));
  wav("Audio/closeBoard", glide(0.15f, 700, 300, 0.6f));
  wav("Audio/wrong", glide(0.25f, 220, 180, 0.6f, true));
  wav("Audio/waringEffect", glide(0.2f, 300, 260, 0.6f, true));
  wav("Audio/no_move", arpeggio({60, 56, 52}, 0.1f, 0.5f, true));
  wav("Audio/score_board", arpeggio({72, 76, 79}, 0.06f, 0.5f));
  wav("Audio/swap", glide(0.12f, 500, 900, 0.5f));
  wav("Audio/goalround", arpeggio({60, 64, 67, 72, 76}, 0.1f, 0.5f));
  wav("Audio/flip", glide(0.1f, 600, 1100, 0.5f));
  wav("Audio/flip_first", glide(0.12f, 500, 1200, 0.5f));
  wav("Audio/bonus_round_start", arpeggio({67, 71, 74, 79}, 0.09f, 0.5f));
  wav("Audio/bonus_round_end", arpeggio({79, 74, 71, 67}, 0.09f, 0.5f));
  // The chord rises a semitone with each number, from 72 and 76 for 0 up to 78 and 82 for 6.
  for (int i = 0; i <= 6; ++i)
    wav("Audio/bonus_round_combo" + std::to_string(i), arpeggio({72 + i, 76 + i}, 0.06f, 0.5f));
  // A major triad that climbs a whole tone per number: 66, 70, 73 for 1 and 76, 80, 83 for 6.
  for (int i = 1; i <= 6; ++i)
    wav("Audio/combo" + std::to_string(i), arpeggio({64 + 2 * i, 68 + 2 * i, 71 + 2 * i}, 0.05f, 0.5f));
  for (int i = 1; i <= 6; ++i) wav("Audio/bonus" + std::to_string(i), arpeggio({76 + i, 83 + i}, 0.07f, 0.5f));
  wav("Audio/bonus5_fly", glide(0.3f, 400, 1600, 0.4f));
  wav("Audio/bonus5_setup", arpeggio({84, 88}, 0.05f, 0.4f));
  wav("Audio/bonus5_word_completed", arpeggio({72, 76, 79, 84, 88}, 0.08f, 0.5f));
  wav("Audio/time_waring", arpeggio({84, 84}, 0.12f, 0.5f, true));
  wav("Audio/time_add", arpeggio({79, 84}, 0.07f, 0.5f));
  wav("Audio/shoot", glide(0.15f, 1800, 200, 0.5f, true));
  wav("Audio/rocket", noiseBurst(0.5f, 0.9f, 7));
  wav("Audio/paint", glide(0.3f, 300, 900, 0.5f));
  wav("Audio/bomb", noiseBurst(0.6f, 1.f, 11));
  wav("Audio/atomic", noiseBurst(0.7f, 1.f, 13));
  wav("Audio/alien", glide(0.4f, 300, 1500, 0.4f, true));
  wav("Audio/intro_horizLine", glide(0.3f, 200, 800, 0.4f));
  wav("Audio/hint", arpeggio({88, 91}, 0.06f, 0.3f));
  wav("Audio/get_star", arpeggio({84, 91}, 0.07f, 0.5f));
  for (int i = 1; i <= 3; ++i)
    wav("Audio/get_star0" + std::to_string(i), arpeggio({79 + 2 * i, 86 + 2 * i}, 0.07f, 0.5f));
  wav("Audio/get_item", arpeggio({76, 83}, 0.06f, 0.5f));
  wav("Audio/get_money", arpeggio({88, 93}, 0.05f, 0.5f));
  wav("Audio/get_energy", arpeggio({72, 79}, 0.06f, 0.5f));
  wav("Audio/get_diamond", arpeggio({91, 96}, 0.05f, 0.5f));
  wav("Audio/get_border", arpeggio({74, 78, 81}, 0.06f, 0.5f));
  wav("Audio/get_achieve", arpeggio({72, 76, 79, 84}, 0.07f, 0.5f));
  wav("Audio/gameover", arpeggio({67, 63, 60, 55}, 0.15f, 0.5f));
  for (int i = 1; i <= 3; ++i)
    wav("Audio/community0" + std::to_string(i), arpeggio({60 + i, 64 + i, 67 + i, 64 + i}, 0.15f, 0.4f));

  // Music: short loops.
  wav("Audio/seawave", tune({60, 64, 67, 64, 62, 65, 69, 65, 60, 64, 67, 72, 67, 64, 60, 0}, 0.25f, 0.25f));
  wav("Audio/bg", tune({67, 0, 71, 74, 72, 0, 69, 72, 67, 0, 71, 74, 76, 74, 72, 0}, 0.2f, 0.25f));
  wav("Audio/bg2", tune({62, 65, 69, 65, 64, 67, 71, 67}, 0.3f, 0.25f));
  wav("Audio/bg3", tune({57, 60, 64, 60, 55, 59, 62, 59}, 0.3f, 0.25f));
  wav("Audio/bonus_round_bg", tune({72, 76, 79, 76, 74, 77, 81, 77}, 0.15f, 0.25f));

  writeBoardArt(png);
  writeSingleArt(png);
  writeLetterPetArt(png);
  writeLobbyArt(png);
  writePuzzleArt(png);
  writeRoundsArt(png);
  writeRankArt(png);
  writeRechargeArt(png);

  // Written last, so a run stopped by an exception does not reach it. The Images folder exists by
  // now, since the pictures above went into it.
  std::ofstream(out / "Images/.artgen-stamp") << "generated\n";
  return 0;
}
