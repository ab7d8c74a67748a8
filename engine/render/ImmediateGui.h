#pragma once
// The immediate-mode drawing pass: components derived from GuiBehaviour get
// onGui() once per frame of the window (never headless) and may call
// ImmediateGui::drawTexture there. What is drawn in this pass lies over
// everything else; among its items a lower depth lies on top. The window runs
// the pass every frame and draws the frame when its items differ from the
// previous pass's: immediate-mode code has no setters to mark a change.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace engine {

struct Texture;
class DrawList;

class GuiBehaviour : public Component {
 public:
  virtual void onGui() = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
};

class ImmediateGui {
 public:
  // Drawing depth of what is drawn next (default 0; lower lies on top).
  static int depth();
  static void setDepth(int depth);
  // `screen` in pixels from the top-left corner, as immediate-mode code measures.
  // Only inside onGui(); elsewhere it does nothing.
  static void drawTexture(const Rect& screen, std::shared_ptr<Texture> texture, Color tint = Color::white());
  // Runs the pass and keeps its items for the next collect(); true when they
  // differ from those of the pass before.
  static bool run();
  // Adds the items of the pass run() kept, or of a pass run now when there are
  // none, to `list` (registered as a draw-list collector).
  static void collect(DrawList& list);
};

}  // namespace engine
