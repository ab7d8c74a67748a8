#pragma once
// Components that localise the text widget of their own scene object once,
// when they start: board templates carry Chinese texts, and these swap in the
// English form when English is chosen.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// UI word table; the application's default font.
class NSLocalizeForText : public engine::Component {
 public:
  engine::Handle<engine::Text> text_;

 protected:
  void start() override;
};

// Help word table; the application's default font.
class NSLocalizeForHelpText : public engine::Component {
 public:
  engine::Handle<engine::Text> text_;

 protected:
  void start() override;
};

// UI word table; in English the widget turns upright-sideways into a 100 x 60 box.
class NSLocalizeRotation : public engine::Component {
 public:
  engine::Handle<engine::Text> text_;

 protected:
  void start() override;
};

// As NSLocalizeRotation, and in English the font size becomes 16.
class NSLocalizeRotationAndFontSize : public engine::Component {
 public:
  engine::Handle<engine::Text> text_;

 protected:
  void start() override;
};
