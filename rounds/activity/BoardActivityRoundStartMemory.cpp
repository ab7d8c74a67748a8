/*
 * Builds the memory round's intro panel and wires its OK button. A template registered at static
 * initialisation creates the objects, stores their handles in the component and binds the button;
 * start() later slides in only the Board child, while the root stays put. A click goes through
 * okClick(), which starts the memory phase and then closes the whole board.
 */
#include "rounds/activity/BoardActivityRoundStartMemory.h"

#include <string>

#include "board/CoreGameManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/activity/ActivitySlide.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityRoundStartMemory);

namespace {

// A panel without a backdrop, so the caps to remember stay in sight behind it.
const engine::TemplateRegistration introTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityRoundStartMemory", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardActivityRoundStartMemory", parent);
      engine::SceneObject* board = NSUIBuild::rect("Board", &root->transform(), {10.f, 10.f}, {0.f, 700.f});
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &board->transform(), {520.f, 220.f}, {0.f, -220.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::Transform* p = &panel->transform();
      engine::Text* title = ActivityLayouts::line("RoundTxt", p, "记住棋子的颜色", 30, {0.f, 50.f});
      auto* ok = NSUIBuild::button("OkButton", p, {200.f, 70.f}, {0.f, -45.f}, "Images/UI/buttonGreen", "开始");
      auto* b = root->addComponent<BoardActivityRoundStartMemory>();
      b->roundTxt_ = title;
      b->okButton_ = ok;
      b->board_ = board;
      // Comes after the handles are stored: bindButtons() reads okButton_ and sets bound_ even
      // when the handle is empty, so an earlier call would leave OK without a listener for good.
      b->bindButtons();
      return root;
    });

}  // namespace

void BoardActivityRoundStartMemory::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardActivityRoundStartMemory> self(this);
  if (auto* b = okButton_.get())
    b->onClick.addListener([self] {
      if (self) self->okClick();
    });
}

void BoardActivityRoundStartMemory::start() { ActivitySlide::slideIn(board_.get()); }

void BoardActivityRoundStartMemory::okClick() {
  RoundScreens::tapSound();
  // With no round in play the start is skipped, but the board still closes.
  if (CoreGameManager* game = RoundScreens::roundInPlay()) game->startMemory();
  NSUIExtend::CCClose(&transform());
}
