#pragma once
// The tutorial overlays of the board games. Each takes no tap until its gate
// has opened (1 s, or 3 s for the puzzle overlay), then shows its blinking
// "tap" text; a tap before does nothing and plays nothing. BoardHelp1 has two
// steps, each with its own gate; BoardHelp2 is one step, and the base of the
// feature boards that only add their own layout.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

class BoardHelpOverlay : public engine::Component {
 public:
  static constexpr int BlinkCount = 20;
  static constexpr float BlinkDuration = 10.f;

 protected:
  // Runs `open` after `seconds`, as an action on the board.
  void openGateAfter(float seconds, void (BoardHelpOverlay::*open)());
  // Shows the text and lets it blink 20 times in 10 s.
  static void showBlinking(engine::SceneObject* text);
  // Stops the actions of the text and of the board.
  void stopActions(engine::SceneObject* text);
};

class BoardHelp2 : public BoardHelpOverlay {
 public:
  static constexpr float Gate = 1.f;
  engine::Handle<engine::Button> blackButton1_;
  engine::Handle<engine::SceneObject> myTxt1_;
  bool isOK = false;

  void nextClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  void openGate();
  bool bound_ = false;
};

class BoardHelp1 : public BoardHelpOverlay {
 public:
  static constexpr float Gate = 1.f;
  engine::Handle<engine::Button> blackButton1_;
  engine::Handle<engine::SceneObject> myTxt1_, myTxt2_;
  engine::Handle<engine::SceneObject> guide1, guide2;
  bool isOK = false;
  bool isOK2 = false;

  // The first step's tap: on to the second step.
  void nextClick();
  // The second step's tap.
  void closeClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  void openGate();
  void openSecondGate();
  bool bound_ = false;
  bool secondStep_ = false;
};

class BoardHelpPuzzle : public BoardHelpOverlay {
 public:
  static constexpr float Gate = 3.f;
  engine::Handle<engine::Button> nextButton_;
  engine::Handle<engine::SceneObject> myTxt_;
  bool isOK = false;

  void nextClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  void openGate();
  bool bound_ = false;
};
