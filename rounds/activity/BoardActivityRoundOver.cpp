/*
 * Shows the end of a memory round and holds back the way out until a won round's results have been
 * dealt with. Succeed and Failed set the text and sound. Succeed also sets isSucceed, which start
 * tests before it launches the submission, so it has to be called before start runs.
 */
#include "rounds/activity/BoardActivityRoundOver.h"

#include <string>

#include "app/GameManager.h"
#include "app/records/BoardEnums.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/activity/MemoryResults.h"
#include "rounds/activity/TaskGuard.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityRoundOver);

namespace {

// Return starts hidden: the board shows it when it is done.
const engine::TemplateRegistration overTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityRoundOver", [](engine::Transform* parent) {
      ActivityLayouts::Shell s = ActivityLayouts::shell("BoardActivityRoundOver", parent, {520.f, 340.f}, "记忆挑战");
      engine::Transform* p = &s.panel->transform();
      engine::Text* text = ActivityLayouts::line("Text", p, "", 40, {0.f, 40.f}, {460.f, 70.f});
      auto* back = NSUIBuild::button("ReturnButton", p, {200.f, 70.f}, {0.f, -90.f}, "Images/UI/buttonGreen", "返回");
      auto* b = s.root->addComponent<BoardActivityRoundOver>();
      b->text_ = text;
      b->returnButton_ = back;
      back->object().setActive(false);
      b->bindButtons();
      return s.root;
    });

// Does nothing if the text object is gone. The layout's font stays when GameManager has no default
// font.
void showText(const engine::Handle<engine::Text>& text, const char* line) {
  engine::Text* t = text.get();
  if (!t) return;
  t->setText(NSLocalize::localizeForCode(line));
  if (auto font = GameManager::current()->defaultFont) t->setFont(font);
}

}  // namespace

void BoardActivityRoundOver::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardActivityRoundOver> self(this);
  if (auto* b = returnButton_.get())
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
}

// Leaves the return button hidden; submitToServer shows it later.
void BoardActivityRoundOver::Succeed() {
  isSucceed = true;
  showText(text_, SucceedText);
  RoundScreens::playSound("Audio/score_board");
}

void BoardActivityRoundOver::Failed() {
  showText(text_, FailedText);
  RoundScreens::playSound("Audio/no_move");
  // A lost round starts no submission, so the button can appear at once.
  RoundScreens::setShown(returnButton_.get(), true);
}

void BoardActivityRoundOver::start() {
  if (RoundScreens::roundTypeInPlay() == RoundType::ActivityMemory && isSucceed) startTask(submitToServer());
}

engine::Task BoardActivityRoundOver::submitToServer() {
  if (isExeCheck) co_return;
  isExeCheck = true;
  TaskGuard hold(isExeCheck, this);
  // The button below waits for the sending to finish, so the player cannot leave through it
  // halfway. With nothing pending it appears right away.
  if (MemoryResults::pending()) co_await MemoryResults::send();
  RoundScreens::setShown(returnButton_.get(), true);
}

void BoardActivityRoundOver::closeClick() {
  RoundScreens::tapSound();
  RoundScreens::handOverReturn();
  RoundScreens::leaveForLobby();
}
