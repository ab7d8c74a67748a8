#pragma once
// The letters of the bonus word on the word bar: `LetterBG` is one slot of the
// bar, `Letter` a letter flying from its cap into its slot and then standing
// there. Both are boards of their own templates; the single-player board uses
// them too (`Letter::LoadText` shows a still letter).
#include <string>

#include "board/IndexChar.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Text;
class SceneObject;
class Transform;
}  // namespace engine

class LetterBG : public engine::Component {
 public:
  engine::Handle<engine::Image> letterbg_;

  // The slot blinks 6 times in 2 s.
  void startBlink();

  static constexpr const char* kTemplateName = "LetterBG";
  static LetterBG* create(engine::Transform* parent);
};

class Letter : public engine::Component {
 public:
  engine::Handle<engine::Text> letterTxt_;
  engine::Handle<engine::Image> letterbg_;
  engine::Handle<engine::SceneObject> letterFX_;
  engine::Handle<engine::SceneObject> flyEndFX_;
  // The letter of the word it carries (its index names its slot).
  IndexChar indexChar;

  // Shows the text and pulses the glow for ever (a letter in flight).
  void LoadData(const std::string& text);
  // Shows the text with the glow hidden (a still letter).
  void LoadText(const std::string& text);
  // The flight is over: the pulse stops, the glow goes, the arrival effect shows.
  void stopAnimation();
  // The completion effect shows while the text blinks 6 times in 2 s.
  void startBlink();

  static constexpr const char* kTemplateName = "Letter";
  static Letter* create(engine::Transform* parent);
};

// The UTF-8 text of one 16-bit character.
std::string letterText(char16_t c);
