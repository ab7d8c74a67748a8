#pragma once
// What the score boards after an arcade round and after a challenge run do
// the same way: the score line, the new-best mark that blinks while it is
// shown, OK that shows once the result has been sent and leads back to the
// lobby scene, and the rank button, which each board answers its own way.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class ActivityScoreBoard : public engine::Component {
 public:
  engine::Handle<engine::Button> okButton_, rankButton_;
  engine::Handle<engine::Text> scoreTxt_, newScoreTxt_;

  void okClick();
  virtual void rankClick() = 0;
  void bindButtons();

  // The upload task has ended.
  bool uploaded() const { return uploaded_; }

  // Layout pieces on `panel`: the score line at `scoreY`, and the new-best mark at `bestY` and OK
  // and rank at `buttonsY`, the mark and OK hidden until the board shows them.
  void buildScore(engine::Transform* panel, float scoreY);
  void buildEnd(engine::Transform* panel, float bestY, float buttonsY);

 protected:
  // Shows the new-best mark, blinking, or hides it.
  void showNewBest(bool best);
  // The result has been sent: OK shows.
  void endUpload();

 private:
  bool bound_ = false;
  bool uploaded_ = false;
};
