#pragma once
// What the activities' start boards share: the panel that slides in when the
// board opens and out when it closes (by its close button or a tap on the
// dark backdrop), the title and goal lines, the new-game button and the play
// token that flies into the round's scene once the server has taken the play.
// Each board keeps its own round, its start request and what a new game hands
// over.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "rounds/activity/ActivityLayouts.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class ClassicRound;
class GameManager;
class PlayerData;
class SyncToMemoryObject;

class ActivityStartBoard : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, newGameButton_;
  engine::Handle<engine::Image> energyImg_;
  engine::Handle<engine::SceneObject> board_;
  engine::Handle<engine::Text> roundTxt_, roundInfoTxt_;
  bool isClose = false;

  virtual void newGameClick() = 0;
  void closeClick();
  // Binds the board's buttons to their taps (once; the layout calls it).
  void bindButtons();
  // Takes the layout's shared parts and binds the buttons (the layouts call it); the close button
  // is made last, at `closeAt`.
  void attach(const ActivityLayouts::Shell& shell, engine::SceneObject* slide, engine::Text* info,
              engine::Button* newGame, engine::Image* token, engine::Vector2 closeAt);
  // The play token on the panel at `at` (a picture that takes no taps).
  static engine::Image* playToken(engine::Transform* panel, engine::Vector2 at);

 protected:
  void start() override;

  // Whether closing plays the tap sound.
  virtual bool closeTapSound() const { return true; }
  // Binds the buttons a board has beyond close and new game.
  virtual void bindMoreButtons() {}
  // Binds a tap on `button` to `handler` of this board, while the board lives.
  template <class Board>
  void bind(engine::Button* button, void (Board::*handler)());

  // The round's goal on the goal line.
  void showGoal(const ClassicRound& round);
  // Whether the player has a play of `plays` left; when not, the buy-plays board `buyBoard` opens.
  static bool hasPlayLeft(int PlayerData::*plays, const char* buyBoard);
  // After the start request's reply: false on a server error, else the reply is copied and true.
  static bool accepted(SyncToMemoryObject& request);
  // Flies the play token from the board into the scene with `animate` (one of the play flights).
  void flyToken(void (GameManager::*animate)(engine::Transform*, engine::Transform*));

 private:
  bool bound_ = false;
};

template <class Board>
void ActivityStartBoard::bind(engine::Button* button, void (Board::*handler)()) {
  if (!button) return;
  engine::Handle<Board> self(static_cast<Board*>(this));
  button->onClick.addListener([self, handler] {
    if (self) (self.get()->*handler)();
  });
}
