/*
 * Opens an SDL window and renderer, draws the engine's draw list into it and feeds input to the
 * UI. run() repeats three steps: pollEvents() passes events on, engine.step() advances the game
 * and reaches the Draw hook set by attach(), and waitUntil() sleeps until the next frame is due.
 * The hook calls Impl::render() only when something may look different, then presents. Impl holds
 * the SDL state, which open() makes and close() takes down. The engine measures y upwards from the
 * bottom and SDL downwards from the top, so positions are flipped on the way out and on the way
 * in.
 */
#include "engine/sdl/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/ChangeMark.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImmediateGui.h"
#include "engine/resources/Assets.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// The SDL state behind Window. Textures belong to the renderer that made them, so they must be
// destroyed before it.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string rendererName;
  int width = 0, height = 0;  // renderer output pixels
  Engine* engine = nullptr;
  int hook = 0;
  bool closed = false;
  std::string pendingShot;
  std::vector<uint32_t> lastFrame;  // RGBA32 of the last read frame
  int lastW = 0, lastH = 0;
  SdlAudio audio;
  bool audioInstalled = false;
  DrawList list;
  // Vertices waiting for flush(), already in SDL's y-down pixels.
  std::vector<SDL_Vertex> batch;
  // The screen shows the scene as it was at this change mark; a frame is drawn
  // only when the mark moved, the immediate pass changed or `redraw` is set (an
  // event, a new size, a screenshot, a new background).
  std::uint64_t drawnMark = 0;
  bool redraw = true;
  long long framesDrawn = 0;

  // An uploaded texture, stored under its source's address. The weak pointer tells whether that
  // address still means the same Texture, and the revision tells which state of its pixels was
  // uploaded.
  struct CachedTexture {
    std::weak_ptr<Texture> source;
    SDL_Texture* texture = nullptr;
    uint64_t revision = 0;
  };
  std::unordered_map<const Texture*, CachedTexture> textures;

  ~Impl() {
    for (auto& [k, t] : textures)
      if (t.texture) SDL_DestroyTexture(t.texture);
  }

  // Asks the renderer rather than the window, since on a high-density display the output has more
  // pixels than the window has points. Device gets the same numbers, so layout and drawing agree.
  void updateSize() {
    if (!renderer) return;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    Device::setScreenSize(width, height);
    redraw = true;
  }

  // Finds or makes the SDL texture for a source. Raw pixels win over a file, and a file over
  // encoded bytes in memory. The result may be null, and copyQuad() then fills the quad with plain
  // colour.
  SDL_Texture* texture(const std::shared_ptr<Texture>& t, uint64_t revision) {
    if (!t) return nullptr;
    CachedTexture& c = textures[t.get()];
    // A new entry has an empty weak pointer, which counts as expired, so it is stale as well.
    bool stale = c.source.expired() || c.source.lock() != t;
    if (c.texture && !stale && c.revision == revision) return c.texture;
    // The size check keeps the upload from reading past the buffer: 64 x 32 pixels need 8192
    // bytes.
    if (!t->rgba.empty() && t->width > 0 && t->height > 0 &&
        t->rgba.size() >= static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4) {
      if (!c.texture || stale) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width, t->height);
      }
      if (c.texture) SDL_UpdateTexture(c.texture, nullptr, t->rgba.data(), t->width * 4);
    } else if ((!t->file.empty() || (t->encoded && !t->encoded->empty())) && (!c.texture || stale)) {
      if (c.texture) SDL_DestroyTexture(c.texture);
      c.texture = nullptr;
      // A texture read from a bundle has its PNG in memory instead of a file.
      SDL_Surface* s =
          !t->file.empty()
              ? IMG_Load(t->file.c_str())
              : IMG_Load_RW(SDL_RWFromConstMem(t->encoded->data(), static_cast<int>(t->encoded->size())), 1);
      if (s) {
        c.texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
      } else {
        Log::warning("Window: cannot load texture {}: {}", t->path, IMG_GetError());
      }
    }
    if (c.texture) {
      SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    }
    c.source = t;
    c.revision = revision;
    return c.texture;
  }

  // Draws the waiting triangles with the clip that is set on the renderer at this moment, so it
  // has to run before applyClip() changes it. A null texture leaves just the vertex colours.
  void flush(SDL_Texture* tex, const DrawCommand*) {
    if (batch.empty()) return;
    SDL_RenderGeometry(renderer, tex, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
    batch.clear();
  }

  // Clears the target and draws the list in its own order, without presenting. Neighbouring
  // commands with the same texture and clip share one state; a change of either starts a new one.
  void render(Color background) {
    // Clamps before scaling, so 1.2 becomes 255 instead of wrapping round; 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, byte(background.r), byte(background.g), byte(background.b), 255);
    SDL_RenderClear(renderer);
    list.build(width, height);
    SDL_Texture* current = nullptr;
    const DrawCommand* currentCmd = nullptr;
    for (const DrawCommand& cmd : list.commands()) {
      SDL_Texture* tex = texture(cmd.texture, cmd.revision);
      // Two unclipped commands match whatever their clip rectangles hold.
      bool sameClip =
          currentCmd && currentCmd->clipped == cmd.clipped && (!cmd.clipped || currentCmd->clip == cmd.clip);
      if (!currentCmd || tex != current || !sameClip) {
        // The waiting vertices belong to the previous texture and clip, so they go out before
        // either is replaced.
        flush(current, currentCmd);
        current = tex;
        currentCmd = &cmd;
        applyClip(cmd);
      }
      const auto& vs = cmd.vertices;
      // Takes whole groups of six: with 14 vertices it runs at 0 and 6, and the loop below takes
      // the last two. The fourth corner is at i + 5, because i + 3 and i + 4 repeat a and c.
      for (size_t i = 0; i + 5 < vs.size(); i += 6) {
        // Quads come as (a, b, c, a, c, d); screen-aligned ones of one colour take the much
        // faster copy path of the renderer, everything else goes through the triangle path.
        if (!batch.empty() || !copyQuad(tex, cmd.texture.get(), vs[i], vs[i + 1], vs[i + 2], vs[i + 5], byte)) {
          // Here y is turned over: in an output 640 pixels high, y 600 becomes 40.
          for (size_t k = i; k < i + 6; ++k) {
            const DrawVertex& v = vs[k];
            batch.push_back({{v.position.x, static_cast<float>(height) - v.position.y},
                             {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                             {v.uv.x, v.uv.y}});
          }
          // Keep the drawing order: what is batched is drawn before the next copied quad.
          flush(current, currentCmd);
        }
      }
      // These stay in the batch. A following command with the same state finds it non-empty and
      // sends its first quad through the triangle path too, which keeps the order.
      for (size_t k = vs.size() - vs.size() % 6; k < vs.size(); ++k) {
        const DrawVertex& v = vs[k];
        batch.push_back({{v.position.x, static_cast<float>(height) - v.position.y},
                         {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                         {v.uv.x, v.uv.y}});
      }
    }
    flush(current, currentCmd);
    SDL_RenderSetClipRect(renderer, nullptr);
  }

  // The clip's y is its lower edge, SDL's is the upper one: with an output height of 640, a clip
  // at y 100 and 200 high starts at 340. Rounding the size up avoids cutting off a partly covered
  // pixel through the size.
  void applyClip(const DrawCommand& cmd) {
    if (cmd.clipped) {
      const Rect& r = cmd.clip;
      SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(height - r.y - r.height)),
                    static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
      SDL_RenderSetClipRect(renderer, &clip);
    } else {
      SDL_RenderSetClipRect(renderer, nullptr);
    }
  }

  // Draws the quad with one fill or copy and returns true. When it returns false nothing has been
  // drawn, and render() sends the same quad as triangles; each check must therefore come before
  // the first draw call.
  template <typename Byte>
  bool copyQuad(SDL_Texture* tex, const Texture* source, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                const DrawVertex& d, Byte byte) {
    if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
    // a bottom-left, b top-left, c top-right, d bottom-right, axis-aligned.
    if (a.position.x != b.position.x || c.position.x != d.position.x || b.position.y != c.position.y ||
        a.position.y != d.position.y)
      return false;
    // The texture corners must line up with the axes as well, or a plain copy would show a turned
    // image upright.
    if (a.uv.x != b.uv.x || c.uv.x != d.uv.x || b.uv.y != c.uv.y || a.uv.y != d.uv.y) return false;
    float x0 = a.position.x, x1 = c.position.x, yTop = b.position.y, yBottom = a.position.y;
    if (x1 <= x0 || yTop <= yBottom) return false;
    if (c.uv.x < a.uv.x || a.uv.y < b.uv.y) return false;  // mirrored: leave to the triangle path
    SDL_FRect dst{x0, static_cast<float>(height) - yTop, x1 - x0, yTop - yBottom};
    Uint8 r = byte(a.color.r), g = byte(a.color.g), bl = byte(a.color.b), al = byte(a.color.a);
    // The alpha counts here because open() sets the renderer's draw blend mode to blending.
    if (!tex) {
      SDL_SetRenderDrawColor(renderer, r, g, bl, al);
      SDL_RenderFillRectF(renderer, &dst);
      return true;
    }
    if (!source || source->width <= 0 || source->height <= 0) return false;
    float tw = static_cast<float>(source->width), th = static_cast<float>(source->height);
    // Both edges are rounded and the size is their difference, so neighbouring parts of one image
    // meet without a gap. In a texture 256 wide, u from 0.25 to 0.5 gives x 64 and width 64.
    SDL_Rect src{static_cast<int>(std::lround(a.uv.x * tw)), static_cast<int>(std::lround(b.uv.y * th)), 0, 0};
    src.w = static_cast<int>(std::lround(c.uv.x * tw)) - src.x;
    src.h = static_cast<int>(std::lround(a.uv.y * th)) - src.y;
    // A part that rounds to no whole pixel is left to the triangle path, which takes fractional
    // coordinates.
    if (src.w <= 0 || src.h <= 0) return false;
    SDL_SetTextureColorMod(tex, r, g, bl);
    SDL_SetTextureAlphaMod(tex, al);
    SDL_RenderCopyF(renderer, tex, &src, &dst);
    // The tint stays with the cached texture until it is changed, so it is set back to neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
  }

  // Copies what has been drawn into lastFrame. It has to run after render() and before the
  // present, since SDL does not promise the back buffer's contents after that. If the read fails
  // the buffer has its size but may hold only zeros.
  bool readFrame() {
    lastW = width;
    lastH = height;
    lastFrame.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, lastFrame.data(), width * 4) == 0;
  }

  // Written beside the file under a name of this process and then renamed over it, so a reader
  // (or a second program saving the same picture) never meets half a file.
  bool saveFrame(const std::string& file) {
    // The surface borrows lastFrame's memory, so the vector must not change until the surface is
    // freed; freeing it leaves the pixels alone.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(lastFrame.data(), lastW, lastH, 32, lastW * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const std::string part = file + "." + std::to_string(::getpid()) + ".part";
    bool ok = IMG_SavePNG(s, part.c_str()) == 0;
    if (!ok) Log::error("Window::screenshot: cannot write {}: {}", file, IMG_GetError());
    SDL_FreeSurface(s);
    if (ok && std::rename(part.c_str(), file.c_str()) != 0) {
      Log::error("Window::screenshot: cannot write {}: {}", file, std::strerror(errno));
      ok = false;
    }
    // Reached when either the writing or the rename failed; the target file then keeps what it
    // had.
    if (!ok) std::remove(part.c_str());
    return ok;
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { close(); }

bool Window::isOpen() const { return impl_->window != nullptr && !impl_->closed; }
// Shrinks by the tighter of the two ratios. Wanted 1600 x 1000 with 816 x 648 usable leaves room
// for 800 x 600; the ratios are 0.5 and 0.6, so the result is 800 x 500. The minimum is applied to
// each side on its own, so it can change the shape and exceed the room.
Window::Size Window::openingSize(Size wanted, Size usable, Size minimum) {
  // A frame's title bar and borders take some of the desktop's usable room.
  const int roomW = usable.width - 16, roomH = usable.height - 48;
  // A size that is zero or negative is handed back as it came, which also keeps it out of the
  // divisions below.
  if (wanted.width <= 0 || wanted.height <= 0) return wanted;
  if (roomW <= 0 || roomH <= 0 || (wanted.width <= roomW && wanted.height <= roomH)) return wanted;
  const double k = std::min(static_cast<double>(roomW) / wanted.width, static_cast<double>(roomH) / wanted.height);
  return {std::max(minimum.width, static_cast<int>(wanted.width * k)),
          std::max(minimum.height, static_cast<int>(wanted.height * k))};
}

int Window::width() const { return impl_->width; }
int Window::height() const { return impl_->height; }
const std::string& Window::rendererName() const { return impl_->rendererName; }

// Starts video, then the window, the renderer and last the sound. A failure in the first three is
// logged and leaves no window behind; missing sound does not make it fail. While a window exists a
// second call returns true and ignores its options.
bool Window::open(const WindowOptions& o) {
  if (impl_->window) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  bool headlessDriver = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
  bool software = o.softwareRenderer || headlessDriver;
  // The hint is read when a renderer is created, so it must be set before SDL_CreateRenderer.
  if (software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::error("Window::open: cannot start video: {}", SDL_GetError());
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  Uint32 flags = SDL_WINDOW_SHOWN | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
  Size size{o.width, o.height};
  SDL_Rect usable;
  // The lower limit is never above the size asked for: 320 x 240 with a minimum of 640 x 480 may
  // open at 320 x 240.
  if (o.fitDesktop && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    size = openingSize(size, {usable.w, usable.h}, {std::min(o.minWidth, o.width), std::min(o.minHeight, o.height)});
  impl_->window =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (!impl_->window) {
    Log::error("Window::open: cannot make a window: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  if (o.fitDesktop && o.resizable && o.minWidth > 0 && o.minHeight > 0)
    SDL_SetWindowMinimumSize(impl_->window, o.minWidth, o.minHeight);
  Uint32 rflags =
      software ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  impl_->renderer = SDL_CreateRenderer(impl_->window, -1, rflags);
  // When no accelerated renderer can be made, the same window is tried again with the software
  // one.
  if (!impl_->renderer && !software) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl_->renderer) {
    Log::error("Window::open: cannot make a renderer: {}", SDL_GetError());
    SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl_->renderer, &info) == 0) impl_->rendererName = info.name;
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  // Needs the renderer, and gives Device its screen size before the first frame is stepped.
  impl_->updateSize();
  impl_->closed = false;
  SDL_StartTextInput();
  if (o.sound && impl_->audio.open()) {
    AudioOutput::install(&impl_->audio);
    impl_->audioInstalled = true;
  }
  Log::info("Window: {} x {} ({} renderer)", impl_->width, impl_->height, impl_->rendererName);
  return true;
}

// Takes things down by what depends on what: first the hook, so that the engine no longer draws
// through this window, then the sound, the textures, the renderer and the window. A second call
// finds no window and returns.
void Window::close() {
  if (!impl_->window) return;
  // The engine may be gone already, so the stored pointer is only compared, and used just when it
  // is still the current engine.
  if (impl_->engine && Engine::exists() && &Engine::current() == impl_->engine) impl_->engine->removeHook(impl_->hook);
  impl_->engine = nullptr;
  if (impl_->audioInstalled) {
    // Another output may have been installed since; that one is left in place.
    if (AudioOutput::current() == &impl_->audio) AudioOutput::install(nullptr);
    impl_->audio.close();
    impl_->audioInstalled = false;
  }
  for (auto& [k, t] : impl_->textures)
    if (t.texture) SDL_DestroyTexture(t.texture);
  // Emptied so that Impl's destructor does not destroy the same textures a second time.
  impl_->textures.clear();
  SDL_StopTextInput();
  SDL_DestroyRenderer(impl_->renderer);
  SDL_DestroyWindow(impl_->window);
  impl_->renderer = nullptr;
  impl_->window = nullptr;
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Moves the drawing to this engine and drops the hook held on the one before, so the window has
// one Draw hook at a time.
void Window::attach(Engine& engine) {
  if (impl_->engine) impl_->engine->removeHook(impl_->hook);
  impl_->engine = &engine;
  impl_->hook = engine.addHook(Engine::Hook::Draw, [this] {
    if (!impl_->renderer) return;
    // The immediate pass runs every frame: its behaviours advance in it.
    const bool guiChanged = ImmediateGui::run();
    // Skipping leaves the last presented picture on the screen. A waiting screenshot forces a
    // draw, as it needs fresh pixels to read.
    if (!guiChanged && !impl_->redraw && impl_->pendingShot.empty() && ChangeMark::value() == impl_->drawnMark) return;
    impl_->render(background_);
    if (!impl_->pendingShot.empty()) {
      // Read before the present below, while the back buffer still holds this frame.
      if (impl_->readFrame()) impl_->saveFrame(impl_->pendingShot);
      impl_->pendingShot.clear();
    }
    SDL_RenderPresent(impl_->renderer);
    // Read after drawing: what the draw itself laid out is on the screen now.
    impl_->drawnMark = ChangeMark::value();
    impl_->redraw = false;
    ++impl_->framesDrawn;
  });
}

void Window::render() {
  if (impl_->renderer) impl_->render(background_);
}

// Draws at once, without waiting for the hook or presenting, and also replaces the frame that
// pixel() reads.
bool Window::screenshot(const std::string& file) {
  if (!impl_->renderer) return false;
  impl_->render(background_);
  return impl_->readFrame() && impl_->saveFrame(file);
}

// One request is held at a time; a second one before the next drawn frame replaces the first.
void Window::requestScreenshot(const std::string& file) { impl_->pendingShot = file; }

// Looks into the frame kept by the last readFrame() and draws one only when there is none yet.
// Positions outside that frame give the clear colour.
Color Window::pixel(int x, int y) {
  if (impl_->lastFrame.empty()) {
    render();
    impl_->readFrame();
  }
  if (x < 0 || y < 0 || x >= impl_->lastW || y >= impl_->lastH) return Color::clear();
  // RGBA32 names the order of the bytes in memory, so p[0] is red on any processor.
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&impl_->lastFrame[static_cast<size_t>(y * impl_->lastW + x)]);
  return Color::bytes(p[0], p[1], p[2], p[3]);
}

// Empties the event queue. A close request only sets `closed`; the SDL window stays until close()
// is called.
bool Window::pollEvents() {
  if (!impl_->window) return false;
  SDL_Event ev;
  auto& es = EventSystem::shared();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  // Mouse positions come in window points; the screen is measured in renderer pixels.
  auto toScreen = [&](int x, int y) {
    float sx = static_cast<float>(impl_->width) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(impl_->height) / static_cast<float>(std::max(1, wh));
    // Aims at the middle of the point and turns y over. With a window of 960 x 640 points and an
    // output of 1920 x 1280 pixels, the point (10, 20) becomes (21, 1239).
    return Vector2{(static_cast<float>(x) + 0.5f) * sx,
                   static_cast<float>(impl_->height) - (static_cast<float>(y) + 0.5f) * sy};
  };
  // Left, right and other buttons become pointers -1, -2 and -3. Movement is reported as -1, the
  // same pointer as the left button.
  auto pointerOf = [](Uint8 button) { return button == SDL_BUTTON_LEFT ? -1 : button == SDL_BUTTON_RIGHT ? -2 : -3; };
  while (SDL_PollEvent(&ev)) {
    // Whatever the event, the next frame is drawn: input may change what is shown, and a
    // window event may have exposed or resized it.
    impl_->redraw = true;
    switch (ev.type) {
      case SDL_QUIT: impl_->closed = true; break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) impl_->closed = true;
        // The desktop's counterpart of a phone application going to the background and back.
        if (Engine* e = impl_->engine ? impl_->engine : (Engine::exists() ? &Engine::current() : nullptr)) {
          if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
            e->setApplicationPaused(true);
          if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_RESTORED)
            e->setApplicationPaused(false);
        }
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) {
          impl_->updateSize();
          // Read again so that mouse events later in this same loop are scaled by the new size.
          SDL_GetWindowSize(impl_->window, &ww, &wh);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes up from touches are left out.
        if (ev.button.which != SDL_TOUCH_MOUSEID)
          es.pointerDown(toScreen(ev.button.x, ev.button.y), pointerOf(ev.button.button));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which != SDL_TOUCH_MOUSEID)
          es.pointerUp(toScreen(ev.button.x, ev.button.y), pointerOf(ev.button.button));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID) es.pointerMove(toScreen(ev.motion.x, ev.motion.y), -1);
        break;
      case SDL_MOUSEWHEEL: {
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
        // The scroll view under the pointer takes the turn, WheelStep pixels a notch; a flipped wheel
        // reports its turn the other way round.
        const float sign = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        es.scroll(toScreen(ev.wheel.mouseX, ev.wheel.mouseY),
                  {ev.wheel.preciseX * sign * WheelStep, ev.wheel.preciseY * sign * WheelStep});
        break;
      }
      // Typed characters arrive here as UTF-8, while the key events below pass on only editing and
      // navigation keys.
      case SDL_TEXTINPUT: es.textInput(ev.text.text); break;
      case SDL_KEYDOWN:
        switch (ev.key.keysym.sym) {
          case SDLK_BACKSPACE: es.key(Key::Backspace); break;
          case SDLK_DELETE: es.key(Key::Delete); break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: es.key(Key::Return); break;
          case SDLK_ESCAPE: es.key(Key::Escape); break;
          case SDLK_LEFT: es.key(Key::Left); break;
          case SDLK_RIGHT: es.key(Key::Right); break;
          case SDLK_HOME: es.key(Key::Home); break;
          case SDLK_END: es.key(Key::End); break;
          case SDLK_TAB: es.key(Key::Tab); break;
          default: break;
        }
        break;
      default: break;
    }
  }
  return !impl_->closed;
}

// Polls before each step, so a close or quit ends the loop without another frame. A maxFrames of
// zero or less sets no limit.
int Window::run(Engine& engine, int maxFrames) {
  if (impl_->engine != &engine) attach(engine);
  int frames = 0;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 due = last;  // when the next frame starts
  while (pollEvents() && !engine.quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(now - last) / static_cast<float>(freq);
    last = now;
    // The first frame has nothing to be measured against, so it gets the nominal length, 1/60 s at
    // a rate of 60. The max keeps a rate of 0 from dividing by zero.
    if (frames == 0 || dt <= 0.f) dt = 1.f / static_cast<float>(std::max(1, engine.targetFrameRate()));
    // After a stall of 2 s the game moves on by 0.1 s instead of jumping.
    engine.step(std::min(dt, 0.1f));
    ++frames;
    const int fps = engine.targetFrameRate();
    // Without a target rate there is no waiting at all.
    if (fps <= 0) continue;
    // Frames start on a steady beat; a frame that overran moves the beat rather than being made up.
    due += freq / static_cast<Uint64>(fps);
    now = SDL_GetPerformanceCounter();
    if (due < now) due = now;
    if (!waitUntil(due, engine)) break;
  }
  return frames;
}

// Waits in rounds, because an event can end a sleep early. The null argument leaves the event in
// the queue for pollEvents() to take.
bool Window::waitUntil(std::uint64_t due, const Engine& engine) {
  const Uint64 freq = SDL_GetPerformanceFrequency();
  for (;;) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= due) return true;
    // Rounded down so as not to ask for too long a sleep: with 16.7 ms left it asks for 16. Less
    // than one millisecond left counts as due.
    const int ms = static_cast<int>((due - now) * 1000 / freq);
    if (ms < 1) return true;
    // Sleeps until an event comes or the time is up; an event is handled at once.
    if (SDL_WaitEventTimeout(nullptr, ms) == 1 && (!pollEvents() || engine.quitRequested())) return false;
  }
}

long long Window::framesDrawn() const { return impl_->framesDrawn; }

// A new colour on its own would not make the hook draw, so the redraw is asked for here.
void Window::setBackground(Color c) {
  background_ = c;
  impl_->redraw = true;
}

}  // namespace engine
