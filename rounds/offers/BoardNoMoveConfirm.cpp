/*
 * Builds the question shown when the round has no move left and carries the answer back to that
 * round. The template creates the two buttons and binds them; start pauses an arcade-activity
 * round, continueClick resumes it, and closeClick closes the board and then ends the round. The
 * round is looked up through RoundScreens at each step, and a missing round is skipped.
 */
#include "rounds/offers/BoardNoMoveConfirm.h"

#include "board/CoreGameManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardNoMoveConfirm);

namespace {
engine::TemplateRegistration noMoveConfirmTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardNoMoveConfirm", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardNoMoveConfirm", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {540.f, 300.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      NSUIBuild::text(NSUIBuild::rect("Title", &panel->transform(), {480.f, 130.f}, {0.f, 45.f}),
                      "没有可以移动的了!\n继续还是退出?", 30, engine::Color::bytes(70, 52, 30));
      auto* board = root->addComponent<BoardNoMoveConfirm>();
      board->continueButton_ = NSUIBuild::button("continueButton_", &panel->transform(), {220.f, 64.f}, {120.f, -85.f},
                                                 "Images/UI/buttonGreen", "继续");
      board->quitButton_ = NSUIBuild::button("quitButton_", &panel->transform(), {220.f, 64.f}, {-120.f, -85.f},
                                             "Images/UI/buttonRed", "退出");
      board->bindButtons();
      return root;
    });

bool inArcadeActivity() { return RoundScreens::roundTypeInPlay() == RoundType::ActivityArcade; }
}  // namespace

void BoardNoMoveConfirm::bindButtons() {
  // The template and start both call this; without the flag each tap would run its handler twice.
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardNoMoveConfirm> self(this);
  if (engine::Button* b = continueButton_.get())
    b->onClick.addListener([self] {
      if (self) self->continueClick();
    });
  if (engine::Button* b = quitButton_.get())
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
}

void BoardNoMoveConfirm::start() {
  bindButtons();
  if (inArcadeActivity())
    if (CoreGameManager* round = RoundScreens::roundInPlay()) round->pauseGame();
}

void BoardNoMoveConfirm::continueClick() {
  // Undoes the pause from start under the same condition, so other round types, which were not
  // paused, are not resumed.
  if (inArcadeActivity())
    if (CoreGameManager* round = RoundScreens::roundInPlay()) round->resumeGame();
  NSUIExtend::CCClose(&transform());
}

void BoardNoMoveConfirm::closeClick() {
  RoundScreens::tapSound();
  // The round type is read before the board closes and decides below how the round ends: time-up
  // for an arcade activity, noMove for the rest.
  const bool arcade = inArcadeActivity();
  NSUIExtend::CCClose(&transform());
  CoreGameManager* round = RoundScreens::roundInPlay();
  if (!round) return;
  if (arcade)
    round->doActivityArcadeRoundTimeup();
  else
    round->noMove();
}
