/*
 * Builds and runs the score board that ends a challenge run. The template lays out the texts and
 * buttons; on start, showScore fills them from the run's record, puts a new result into the
 * player's list, saves it and waits for the upload before trimming the list. ChallengeRankList
 * does the work on the list. The steps after the wait also run when there was nothing to send, so
 * endUpload is reached without a run too.
 */
#include "single/challenge/BoardActivityChallengeRoundScore.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/activity/BoardActivityArcadeRoundScore.h"
#include "rounds/rank/BoardRankList.h"
#include "rounds/RoundScreens.h"
#include "single/challenge/ChallengeRankList.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(BoardActivityChallengeRoundScore);

namespace {

const engine::TemplateRegistration scoreTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityChallengeRoundScore", [](engine::Transform* parent) {
      ActivityLayouts::Shell s =
          ActivityLayouts::shell("BoardActivityChallengeRoundScore", parent, {560.f, 400.f}, "本次得分");
      engine::Transform* p = &s.panel->transform();
      auto* b = s.root->addComponent<BoardActivityChallengeRoundScore>();
      b->buildScore(p, 85.f);
      ActivityLayouts::line("RoundCaption", p, "到达关卡", 26, {-50.f, 25.f}, {160.f, 40.f});
      // The "1" is a placeholder: showScore overwrites it with the run's round, or with 0 when
      // there is no run.
      b->roundTxt_ = ActivityLayouts::line("RoundTxt", p, "1", 30, {50.f, 25.f}, {80.f, 40.f});
      b->buildEnd(p, -35.f, -125.f);
      b->bindButtons();
      return s.root;
    });

}  // namespace

std::shared_ptr<SingleCapMatchData> BoardActivityChallengeRoundScore::runRecord() {
  // Looks up a manager through existing() and passes null on, so callers must check the record
  // before using it.
  SingleGameManager* game = SingleGameManager::existing();
  return game ? game->saveData : nullptr;
}

bool BoardActivityChallengeRoundScore::isMaxInRank() const {
  auto data = runRecord();
  auto player = GameManager::current()->playerData;
  // Without a run or a player there is no kept result to compare with, so the answer is a new
  // best.
  if (!data || !player) return true;
  return ChallengeRankList::isMaxInRank(player->rankDatas, data->roundType, data->score);
}

void BoardActivityChallengeRoundScore::start() { startTask(showScore()); }

engine::Task BoardActivityChallengeRoundScore::showScore() {
  RoundScreens::playSound("Audio/score_board");
  GameManager* gm = GameManager::current();
  // Holding the shared pointer keeps the record alive across the wait below, even if the manager
  // lets go of it meanwhile.
  std::shared_ptr<SingleCapMatchData> data = runRecord();
  const float score = data ? data->score : 0.f;
  if (auto* t = scoreTxt_.get()) t->setText(BoardActivityArcadeRoundScore::scoreText(score));
  if (auto* t = roundTxt_.get()) t->setText(std::to_string(data ? data->round : 0));
  showNewBest(isMaxInRank());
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
    // The result enters the list as not sent; trimSent stops at a lowest result in this state, so
    // it cannot be dropped before its state becomes OK.
    entry->sendArcadeState = SendArcadeState::No;
    ChallengeRankList::insert(player->rankDatas, kind, entry);
    // The save comes before the wait, so the result is already handed to local storage while the
    // upload is still running.
    gm->saveSingleLocalRankData(kind);
    co_await gm->saveActivityChallengeRoundRankDataToServer(kind);
    // Back to the top ten once the server has what it is to keep: only sent results leave.
    ChallengeRankList::trimSent(player->rankDatas, kind);
  }
  gm->saveAchieveDataToServer();
  endUpload();
}

void BoardActivityChallengeRoundScore::rankClick() {
  auto data = runRecord();
  NSUICanvas* ui = RoundScreens::canvas();
  // The rank board is told the kind after it is shown; without a canvas nothing opens, and without
  // a run it gets Undefined.
  if (auto* rank = ui ? ui->showScale<BoardActivityChallengeRoundRank>() : nullptr)
    rank->loadData(data ? data->roundType : SingleRoundType::Undefined);
}
