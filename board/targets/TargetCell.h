#pragma once
// The target cells of the board's HUD, created under TargetController's
// content. A cell compares the count it shows with the round state after every
// frame and updates itself with a short pop; a shown 0 is the done mark, kept
// for the rest of the round. Game logic never pushes counts to the cells.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Text;
class Button;
class Transform;
class SceneObject;
}  // namespace engine

// The refresh every cell shares: countTxt_ against the value the cell stands for.
class TargetCell : public engine::Component {
 public:
  engine::Handle<engine::Image> CapImg_;
  engine::Handle<engine::Image> OKImg_;
  engine::Handle<engine::Text> countTxt_;
  bool startUpdate = false;

  // The count the cell shows, read from the round at each refresh; none when it has nothing to show.
  virtual std::optional<int> currentValue() const = 0;
  // One refresh (after each frame once started).
  void refresh();

  // The cell's object tree under `parent` with the common parts, for the templates.
  static engine::SceneObject* buildBase(const std::string& className, engine::Transform* parent, TargetCell*& cell);
  // Adds the two buttons of the cells that open a help board, both bound to `onTap`.
  static void addButtons(engine::SceneObject* root, engine::Handle<engine::Button>& capButton,
                         engine::Handle<engine::Button>& infoButton);

 protected:
  void lateUpdate() override;
};

// A cell whose count is the goal of the round's reachParameter1 less a counter of the round state.
class GoalTargetCell : public TargetCell {
 public:
  int goalRemovedCount = 0;
  // Reads the goal from the round state and starts refreshing.
  void LoadData();

 protected:
  virtual int reached() const = 0;
  std::optional<int> currentValue() const override;
};
