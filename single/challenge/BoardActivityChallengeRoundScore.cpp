#include "single/challenge/BoardActivityChallengeRoundScore.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/activity/BoardActivityArcadeRoundScore.h"
#include "rounds/rank/BoardRankList.h"
#include "rounds/RoundScreens.h"
#include "single/challenge/ChallengeRankList.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(BoardActivityChallengeRoundScore);

namespace {

// OK and the new-best mark start hidden: the board shows them.
const engine::TemplateRegistration scoreTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityChallengeRoundScore", [](engine::Transform* parent) {
      ActivityLayouts::Shell s =
          ActivityLayouts::shell("BoardActivityChallengeRoundScore", parent, {560.f, 400.f}, "本次得分");
      engine::Transform* p = &s.panel->transform();
      engine::Text* score = ActivityLayouts::line("ScoreTxt", p, "0", 56, {0.f, 85.f}, {480.f, 80.f});
      ActivityLayouts::line("RoundCaption", p, "到达关卡", 26, {-50.f, 25.f}, {160.f, 40.f});
      engine::Text* round = ActivityLayouts::line("RoundTxt", p, "1", 30, {50.f, 25.f}, {80.f, 40.f});
      engine::Text* best = ActivityLayouts::line("NewScoreTxt", p, "新纪录!", 30, {0.f, -35.f}, {300.f, 44.f},
                                                 engine::Color::bytes(220, 60, 40));
      auto* ok = NSUIBuild::button("OkButton", p, {200.f, 70.f}, {-110.f, -125.f}, "Images/UI/buttonGreen", "确定");
      auto* rank = NSUIBuild::button("RankButton", p, {160.f, 70.f}, {120.f, -125.f}, "Images/UI/button", "排行", 24);
      auto* b = s.root->addComponent<BoardActivityChallengeRoundScore>();
      b->scoreTxt_ = score;
      b->roundTxt_ = round;
      b->newScoreTxt_ = best;
      b->okButton_ = ok;
      b->rankButton_ = rank;
      best->object().setActive(false);
      ok->object().setActive(false);
      b->bindButtons();
      return s.root;
    });

}  // namespace

void BoardActivityChallengeRoundScore::bindButtons() {
  if (bound_) return;
  bound_ = true;
  NSButtonBind::onTap(okButton_, this, &BoardActivityChallengeRoundScore::okClick);
  NSButtonBind::onTap(rankButton_, this, &BoardActivityChallengeRoundScore::rankClick);
}

std::shared_ptr<SingleCapMatchData> BoardActivityChallengeRoundScore::runRecord() {
  SingleGameManager* game = SingleGameManager::existing();
  return game ? game->saveData : nullptr;
}

bool BoardActivityChallengeRoundScore::isMaxInRank() const {
  auto data = runRecord();
  auto player = GameManager::current()->playerData;
  if (!data || !player) return true;
  return ChallengeRankList::isMaxInRank(player->rankDatas, data->roundType, data->score);
}

void BoardActivityChallengeRoundScore::start() { startTask(showScore()); }

engine::Task BoardActivityChallengeRoundScore::showScore() {
  RoundScreens::playSound("Audio/score_board");
  GameManager* gm = GameManager::current();
  std::shared_ptr<SingleCapMatchData> data = runRecord();
  const float score = data ? data->score : 0.f;
  if (auto* t = scoreTxt_.get()) t->setText(BoardActivityArcadeRoundScore::scoreText(score));
  if (auto* t = roundTxt_.get()) t->setText(std::to_string(data ? data->round : 0));
  if (auto* mark = newScoreTxt_.get()) {
    const bool best = isMaxInRank();
    mark->object().setActive(best);
    if (best) TransformExtend::runAction(&mark->transform(), std::make_shared<NSBlink>(20, 10.f));
  }
  auto player = gm->playerData;
  if (!data) engine::Log::error("BoardActivityChallengeRoundScore: no run in play; no result is kept");
  if (data && player) {
    const SingleRoundType kind = data->roundType;
    auto entry = std::make_shared<ChallengeRoundRankData>();
    entry->rank = 1;
    entry->score = score;
    entry->round = data->round;
    entry->roundType = static_cast<int>(kind);
    entry->player = "abc";
    entry->scoreTime = player->enterGameTime;
    entry->sendArcadeState = SendArcadeState::No;
    ChallengeRankList::insert(player->rankDatas, kind, entry);
    gm->saveSingleLocalRankData(kind);
    co_await gm->saveActivityChallengeRoundRankDataToServer(kind);
    // Back to the top ten once the server has what it is to keep: only sent results leave.
    ChallengeRankList::trimSent(player->rankDatas, kind);
  }
  gm->saveAchieveDataToServer();
  uploaded_ = true;
  RoundScreens::setShown(okButton_.get(), true);
}

void BoardActivityChallengeRoundScore::okClick() {
  RoundScreens::tapSound();
  if (auto* mark = newScoreTxt_.get())
    if (mark->object().activeSelf()) TransformExtend::stopAllAction(&mark->transform());
  RoundScreens::handOverReturn();
  RoundScreens::leaveForLobby();
  NSUIExtend::CCClose(&transform());
}

void BoardActivityChallengeRoundScore::rankClick() {
  auto data = runRecord();
  NSUICanvas* ui = RoundScreens::canvas();
  if (auto* rank = ui ? ui->showScale<BoardActivityChallengeRoundRank>() : nullptr)
    rank->loadData(data ? data->roundType : SingleRoundType::Undefined);
}
