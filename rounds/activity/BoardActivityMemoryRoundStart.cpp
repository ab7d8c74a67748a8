#include "rounds/activity/BoardActivityMemoryRoundStart.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/PlayerData.h"
#include "app/records/ClassicRound.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/activity/ActivitySlide.h"
#include "rounds/activity/BoardActivityMemoryRoundItem.h"
#include "rounds/RoundScreens.h"
#include "rounds/start/BoardRoundNewOrOld.h"

ENGINE_REGISTER_COMPONENT(BoardActivityMemoryRoundStart);

namespace {

const engine::TemplateRegistration startTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityMemoryRoundStart", [](engine::Transform* parent) {
      engine::SceneObject* board = nullptr;
      ActivityLayouts::Shell s =
          ActivityLayouts::shell("BoardActivityMemoryRoundStart", parent, {600.f, 380.f}, "", {}, &board);
      engine::Transform* p = &s.panel->transform();
      engine::Text* goal = ActivityLayouts::line("RoundInfoTxt", p, "", 26, {0.f, 80.f});
      ActivityLayouts::line("Hint", p, "记住棋子, 翻开相同颜色的两个", 22, {0.f, 20.f});
      auto* newGame =
          NSUIBuild::button("NewGameButton", p, {220.f, 72.f}, {0.f, -90.f}, "Images/UI/buttonGreen", "开始游戏");
      engine::Image* token =
          NSUIBuild::image(NSUIBuild::rect("EnergyImg", p, {44.f, 44.f}, {-80.f, -90.f}), "Images/UI/energy");
      token->setRaycastTarget(false);
      auto* b = s.root->addComponent<BoardActivityMemoryRoundStart>();
      b->blackButton_ = s.black;
      b->board_ = board;
      b->roundTxt_ = s.title;
      b->roundInfoTxt_ = goal;
      b->newGameButton_ = newGame;
      b->energyImg_ = token;
      b->closeButton_ = ActivityLayouts::closeButton(p, {275.f, 190.f});
      b->bindButtons();
      return s.root;
    });

}  // namespace

void BoardActivityMemoryRoundStart::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardActivityMemoryRoundStart> self(this);
  auto bind = [&self](engine::Button* b, void (BoardActivityMemoryRoundStart::*handler)()) {
    if (b)
      b->onClick.addListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  bind(closeButton_.get(), &BoardActivityMemoryRoundStart::closeClick);
  bind(blackButton_.get(), &BoardActivityMemoryRoundStart::closeClick);
  bind(newGameButton_.get(), &BoardActivityMemoryRoundStart::newGameClick);
}

void BoardActivityMemoryRoundStart::loadData(std::shared_ptr<ClassicRound> round) {
  classicRound_ = std::move(round);
  if (!classicRound_) return;
  if (auto* t = roundTxt_.get()) t->setText(BoardActivityMemoryRoundItem::titleOf(classicRound_->id()));
  if (auto* t = roundInfoTxt_.get())
    t->setText(BoardRoundNewOrOld::goalText(classicRound_->memo(), classicRound_->reachParameter1));
  GameManager::current()->resetConsumeItemIsUse();
}

void BoardActivityMemoryRoundStart::start() { ActivitySlide::slideIn(board_.get()); }

void BoardActivityMemoryRoundStart::closeClick() { ActivitySlide::slideOutAndClose(*this, board_.get(), isClose); }

void BoardActivityMemoryRoundStart::newGameClick() {
  if (isExe) return;
  isExe = true;
  auto player = GameManager::current()->playerData;
  if (!player || player->activityMemoryTimes <= 0) {
    RoundScreens::openByName("BoardBuyActivityMemoryTimes", true);
    isExe = false;
    return;
  }
  RoundScreens::tapSound();
  startTask(startRound());
}

engine::Task BoardActivityMemoryRoundStart::startRound() {
  auto request = std::make_shared<StartActivityMemoryRoundWrapper>();
  startRequest_ = request;
  co_await request->sync();
  if (request->hasServerError()) {
    isExe = false;
    co_return;
  }
  request->syncToMemory();
  GameManager* gm = GameManager::current();
  gm->isLoadingData = false;
  gm->gameRound = classicRound_ ? classicRound_->id() : 0;
  NSUICanvas* ui = gm->canvas();
  engine::Image* token = energyImg_.get();
  gm->playAnimatorActivityMemoryTimes(ui ? &ui->transform() : nullptr, token ? &token->transform() : &transform());
}
