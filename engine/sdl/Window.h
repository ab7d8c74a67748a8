#pragma once
// The window backend: an SDL window and renderer that draw the engine's draw
// list (in the engine's Draw hook) in the frames where something shown changed
// (ChangeMark, the immediate pass, an event), turn the mouse and keyboard into
// UI events, play sound through SDL_mixer, and save screenshots as PNG.
// Works with a real display and with SDL_VIDEODRIVER=dummy or offscreen (then
// with the software renderer, which gives the same pixels everywhere).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class Engine;

struct WindowOptions {
  int width = 960;
  int height = 640;
  // The game's own window: opened no larger than the desktop's usable room (shrunk keeping its
  // shape) and, when resizable, never made smaller than minWidth x minHeight. Other windows
  // (tests, tools) open at exactly the size asked.
  bool fitDesktop = false;
  int minWidth = 640;
  int minHeight = 480;
  std::string title = "Caps";
  bool resizable = true;
  bool softwareRenderer = false;  // forced when the video driver is dummy or offscreen
  bool sound = true;
  bool vsync = false;
};

class Window {
 public:
  // Pixels a list scrolls for one notch of the mouse wheel.
  static constexpr float WheelStep = 30.f;

  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (and the reason logged) when SDL cannot make the window.
  bool open(const WindowOptions& options = {});
  void close();
  bool isOpen() const;

  // Draws in `engine`'s Draw hook from now on (until close).
  void attach(Engine& engine);
  // Handles pending window and input events; false once the window was closed.
  bool pollEvents();
  // Steps the engine frame by frame at its target frame rate, until the window
  // closes, the engine asks to quit, or `maxFrames` (when > 0) have run; between
  // frames it sleeps until the next frame is due, handling events as they come.
  // Returns the number of frames run.
  int run(Engine& engine, int maxFrames = 0);
  // Frames the Draw hook drew and presented so far (frames with nothing changed are not drawn).
  long long framesDrawn() const;

  // Draws the current scene now into the back buffer (no present).
  void render();
  // Draws the scene and writes what it shows to a PNG file; false on failure.
  bool screenshot(const std::string& pngFile);
  // Writes the next frame the Draw hook draws.
  void requestScreenshot(const std::string& pngFile);
  // Colour of one pixel of the last drawn frame (x from the left, y from the top).
  Color pixel(int x, int y);

  int width() const;
  int height() const;

  struct Size {
    int width, height;
  };
  // The size to open at: `wanted` shrunk evenly to fit the desktop's usable room (less the room a
  // window frame takes), but never below `minimum`.
  static Size openingSize(Size wanted, Size usable, Size minimum);
  const std::string& rendererName() const;
  // The clear colour behind everything.
  void setBackground(Color c);

 private:
  // False when the window closed or the engine asked to quit while waiting.
  bool waitUntil(std::uint64_t due, const Engine& engine);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Color background_{0.1f, 0.12f, 0.16f, 1.f};
};

}  // namespace engine
