#pragma once
// The HUD's whole-number labels that follow a value of the round: the steps
// left of a puzzle round (saveData.currentSteps) and the moves left of the last
// moves count (possibleMoves). After every frame's updates a label whose number
// differs from the value is rewritten with it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}
class SingleGameManager;

class SingleCountLabel : public engine::Component {
 public:
  int shown() const { return shown_; }

 protected:
  virtual int value(const SingleGameManager& gm) const = 0;
  virtual engine::Handle<engine::Text>& label() = 0;
  void start() override;
  void lateUpdate() override;

 private:
  void write(int v);
  int shown_ = 0;
};

class SingleStepsBar : public SingleCountLabel {
 public:
  engine::Handle<engine::Text> stepsLabel;

 protected:
  int value(const SingleGameManager& gm) const override;
  engine::Handle<engine::Text>& label() override { return stepsLabel; }
};

class SinglePossibleMovesText : public SingleCountLabel {
 public:
  engine::Handle<engine::Text> possibleMovesText;

 protected:
  int value(const SingleGameManager& gm) const override;
  engine::Handle<engine::Text>& label() override { return possibleMovesText; }
};
