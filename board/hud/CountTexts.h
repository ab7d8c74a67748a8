#pragma once
// The HUD's whole-number displays that follow a value of the round: the steps
// left and the possible moves of the last moves count. Each writes its text
// after a frame whose value differs from the one shown.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}
class CoreGameManager;

class CountText : public engine::Component {
 public:
  int shown() const { return shown_; }

 protected:
  virtual int value(const CoreGameManager& gm) const = 0;
  virtual engine::Text* label() const = 0;
  void start() override;
  void lateUpdate() override;

 private:
  void write(int v);
  int shown_ = 0;
  bool written_ = false;
};

class StepsText : public CountText {
 public:
  engine::Handle<engine::Text> stepsLabel;

 protected:
  int value(const CoreGameManager& gm) const override;
  engine::Text* label() const override { return stepsLabel.get(); }
};

class PossibleMovesText : public CountText {
 public:
  engine::Handle<engine::Text> possibleMovesText;

 protected:
  int value(const CoreGameManager& gm) const override;
  engine::Text* label() const override { return possibleMovesText.get(); }
};
