/*
 * Carries the wiring shared by the start boards. A layout builds the parts and passes them to
 * attach, which stores them as handles and binds the taps; start then slides the panel in. From
 * there a tap either closes the board through ActivitySlide or reaches the derived board's
 * newGameClick, whose request can use accepted and flyToken once the reply is in.
 */
#include "rounds/activity/ActivityStartBoard.h"

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/SyncToMemoryObject.h"
#include "app/records/ClassicRound.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/ActivitySlide.h"
#include "rounds/RoundScreens.h"
#include "rounds/start/BoardRoundNewOrOld.h"

void ActivityStartBoard::bindButtons() {
  // A second call must not add the listeners again, or one tap would run its handler twice.
  if (bound_) return;
  bound_ = true;
  bind(closeButton_.get(), &ActivityStartBoard::closeClick);
  bind(blackButton_.get(), &ActivityStartBoard::closeClick);
  bind(newGameButton_.get(), &ActivityStartBoard::newGameClick);
  // This runs inside attach, so a derived board that binds further buttons here must have set
  // their handles before it calls attach.
  bindMoreButtons();
}

void ActivityStartBoard::start() { ActivitySlide::slideIn(board_.get()); }

void ActivityStartBoard::closeClick() {
  ActivitySlide::slideOutAndClose(*this, board_.get(), isClose, closeTapSound());
}

void ActivityStartBoard::attach(const ActivityLayouts::Shell& shell, engine::SceneObject* slide, engine::Text* info,
                                engine::Button* newGame, engine::Image* token, engine::Vector2 closeAt) {
  blackButton_ = shell.black;
  board_ = slide;
  roundTxt_ = shell.title;
  roundInfoTxt_ = info;
  newGameButton_ = newGame;
  energyImg_ = token;
  closeButton_ = ActivityLayouts::closeButton(&shell.panel->transform(), closeAt);
  bindButtons();
}

engine::Image* ActivityStartBoard::playToken(engine::Transform* panel, engine::Vector2 at) {
  engine::Image* token = NSUIBuild::image(NSUIBuild::rect("EnergyImg", panel, {44.f, 44.f}, at), "Images/UI/energy");
  token->setRaycastTarget(false);
  return token;
}

void ActivityStartBoard::showGoal(const ClassicRound& round) {
  if (auto* t = roundInfoTxt_.get()) t->setText(BoardRoundNewOrOld::goalText(round.memo(), round.reachParameter1));
}

bool ActivityStartBoard::hasPlayLeft(int PlayerData::*plays, const char* buyBoard) {
  auto player = GameManager::current()->playerData;
  // A missing player record counts as no plays left, so it also leads to the buy board.
  if (player && (*player).*plays > 0) return true;
  RoundScreens::openByName(buyBoard, true);
  return false;
}

bool ActivityStartBoard::accepted(SyncToMemoryObject& request) {
  if (request.hasServerError()) return false;
  request.syncToMemory();
  return true;
}

void ActivityStartBoard::flyToken(void (GameManager::*animate)(engine::Transform*, engine::Transform*)) {
  GameManager* gm = GameManager::current();
  NSUICanvas* ui = gm->canvas();
  // The flight starts at the token; if that is gone, the board's own transform stands in for it.
  engine::Image* token = energyImg_.get();
  (gm->*animate)(ui ? &ui->transform() : nullptr, token ? &token->transform() : &transform());
}
