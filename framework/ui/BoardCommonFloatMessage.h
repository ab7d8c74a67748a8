#pragma once
// The toast: a short text in a box that fits itself to the text, shown at full
// opacity for 1.5 s after the text was last set, faded out over the next
// 0.5 s and then destroyed. The canvas keeps one and reuses it. It stands in
// front of every board, opened before or after it, and the stacking pass
// leaves it shown.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
struct Font;
}  // namespace engine

class BoardCommonFloatMessage : public engine::Component {
 public:
  static constexpr float display_duration = 1.5f;
  static constexpr float fade_out_duration = 0.5f;
  static constexpr float start_ani_duration = 0.1f;

  engine::Handle<engine::Text> message_;
  engine::Handle<engine::CanvasGroup> canvasGroup_;

  std::string message() const;
  // A new text is shown and the box resized to it; every call restarts the display time.
  void setMessage(const std::string& text);
  void setTxtFont(std::shared_ptr<engine::Font> font);
  engine::Task resize();

  float elapsed() const { return elapsed_; }
  engine::RectTransform* rectTrans() const;
  // Makes the toast its parent's last child when another board was put after it.
  void standInFront();

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  float elapsed_ = 0.f;
};
