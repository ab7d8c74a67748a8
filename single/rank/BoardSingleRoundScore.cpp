/*
 * Shows the score of a finished single-player run and enters it into the player's local ranking.
 * When the board starts, a task reads the run, tests it against the ranking, adds it, saves the
 * list and waits for the upload; only then does the OK button appear. OK closes the board and goes
 * back to the lobby, while the rank button opens the local ranking for the run's round type. The
 * order in the task matters, because the new-best test has to see the list without the new entry.
 */
#include "single/rank/BoardSingleRoundScore.h"

#include <utility>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "board/BoardServices.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSBlink.h"
#include "framework/actions/TransformExtend.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "single/rank/BoardSingleRoundScoreLocalRank.h"
#include "single/rank/SingleRankLayouts.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleGameManager.h"

ENGINE_REGISTER_COMPONENT(BoardSingleRoundScore);

namespace {
constexpr const char* TapSound = "Audio/tap_button";
const engine::Color Ink = engine::Color::bytes(70, 52, 30);

engine::Text* line(const char* name, engine::Transform* parent, const std::string& text, int size, engine::Vector2 at,
                   engine::Vector2 box, engine::Color color = Ink) {
  engine::Text* t = NSUIBuild::text(NSUIBuild::rect(name, parent, box, at), text, size, color);
  t->setRaycastTarget(false);
  return t;
}

// OK and the new-best mark start hidden: the board shows them.
const engine::TemplateRegistration scoreTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSingleRoundScore", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardSingleRoundScore", parent);
      engine::SceneObject* black = NSUIBuild::fill("Black", &root->transform());
      NSUIBuild::image(black, "Images/UI/mask");
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {560.f, 460.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::Transform* p = &panel->transform();
      engine::SceneObject* titleBar = NSUIBuild::rect("TitleBar", p, {340.f, 64.f}, {0.f, 215.f});
      NSUIBuild::image(titleBar, "Images/UI/panelTitle");
      line("TitleText", &titleBar->transform(), "本次得分", 30, {}, {320.f, 56.f}, engine::Color::white());
      auto* b = root->addComponent<BoardSingleRoundScore>();
      b->scoreTxt_ = line("scoreTxt_", p, "0", 56, {0.f, 105.f}, {480.f, 80.f});
      b->newScoreTxt_ =
          line("newScoreTxt_", p, "新纪录!", 32, {0.f, 35.f}, {300.f, 48.f}, engine::Color::bytes(220, 60, 40));
      line("RoundHead", p, "关卡", 26, {-60.f, -35.f}, {120.f, 44.f});
      b->roundTxt_ = line("roundTxt_", p, "1", 34, {60.f, -35.f}, {120.f, 44.f});
      b->okButton_ =
          NSUIBuild::button("okButton_", p, {200.f, 70.f}, {-110.f, -150.f}, "Images/UI/buttonGreen", "确定");
      b->rankButton_ =
          NSUIBuild::button("rankButton_", p, {160.f, 70.f}, {120.f, -150.f}, "Images/UI/button", "排行", 24);
      b->newScoreTxt_->object().setActive(false);
      b->okButton_->object().setActive(false);
      b->bindButtons();
      return root;
    });

// The pointer is borrowed from the SingleGameManager's saveData, so it should not be kept across a
// wait. It is null when no run is in play.
SingleCapMatchData* runInPlay() {
  SingleGameManager* gm = SingleGameManager::existing();
  return gm ? gm->saveData.get() : nullptr;
}
}  // namespace

// A tie counts as best: against 300 and 500, a score of 500 gives true and 499 gives false.
// Without a player, a list or any entry the score is best too. Null entries are passed over.
bool BoardSingleRoundScore::isMaxInRank(const PlayerData* player, SingleRoundType type, float score) {
  if (!player) return true;
  auto it = player->singleRankDatas.find(type);
  if (it == player->singleRankDatas.end()) return true;
  for (const auto& e : it->second)
    if (e && e->score > score) return false;
  return true;
}

// Only builds the entry; addToRank puts it into a list.
std::shared_ptr<SingleRoundRankData> BoardSingleRoundScore::rankEntry(float score, int round, SingleRoundType type,
                                                                      NSDateTime scoreTime) {
  auto e = std::make_shared<SingleRoundRankData>();
  e->rank = 1;
  e->score = score;
  e->round = round;
  e->roundType = static_cast<int>(type);
  e->player = "abc";
  e->scoreTime = scoreTime;
  e->sendArcadeState = SendArcadeState::No;
  return e;
}

// Appends the entry, then drops one if the list has grown past MaxRankEntries. The result is false
// when the entry is null or is itself the one dropped. In a full list whose lowest score is 40, a
// new 30 is dropped again, while a new 40 stays and pushes out the older 40.
bool BoardSingleRoundScore::addToRank(PlayerData& player, SingleRoundType type,
                                      std::shared_ptr<SingleRoundRankData> entry) {
  if (!entry) return false;
  // Indexing the map creates an empty list for a type that has none yet.
  RankList& list = player.singleRankDatas[type];
  list.push_back(entry);
  if (list.size() <= MaxRankEntries) return true;
  // The lowest score, scanning from the front with a strict comparison: the earliest of equals.
  auto lowest = list.end();
  for (auto it = list.begin(); it != list.end(); ++it) {
    // A null entry goes before any real score, and stopping here also keeps the comparison below
    // from reading through it.
    if (!*it) {
      lowest = it;
      break;
    }
    if (lowest == list.end() || (*it)->score < (*lowest)->score) lowest = it;
  }
  // Has to be worked out before the erase, which makes the iterator invalid. One entry is removed
  // per call, so the limit holds as long as the list was within it before.
  const bool kept = *lowest != entry;
  list.erase(lowest);
  return kept;
}

void BoardSingleRoundScore::bindButtons() {
  if (bound_) return;
  bound_ = true;
  // The listeners hold a handle to the board, so a tap that comes after it is gone does nothing.
  engine::Handle<BoardSingleRoundScore> self(this);
  if (auto* b = okButton_.get())
    b->onClick.addListener([self] {
      if (self) self->okClick();
    });
  if (auto* b = rankButton_.get())
    b->onClick.addListener([self] {
      if (self) self->rankClick();
    });
}

void BoardSingleRoundScore::start() { startTask(showScore()); }

engine::Task BoardSingleRoundScore::showScore() {
  GameManager* gm = GameManager::current();
  BoardServices::playSoundEffect(Sound);
  const SingleCapMatchData* run = runInPlay();
  // Without a run the board shows score 0 and round 1 under the Undefined type. The values are
  // copied out here, so nothing after the wait below depends on the run still being there.
  const float score = run ? run->score : 0.f;
  const int round = run ? run->round : 1;
  const SingleRoundType type = run ? run->roundType : SingleRoundType::Undefined;
  SingleRankLayouts::setText(scoreTxt_, SingleRankLayouts::scoreText(score));
  SingleRankLayouts::setText(roundTxt_, std::to_string(round));
  if (engine::Text* mark = newScoreTxt_.get()) {
    // Tested before the run joins the list.
    const bool best = isMaxInRank(gm->playerData.get(), type, score);
    mark->object().setActive(best);
    // Only a new best starts the blinking, and okClick stops it again by looking at whether the
    // mark is active.
    if (best) TransformExtend::runAction(&mark->transform(), std::make_shared<NSBlink>(BlinkCount, BlinkSeconds));
  }
  // Without player data nothing joins a list, but the saves below are still called.
  if (PlayerData* player = gm->playerData.get())
    addToRank(*player, type, rankEntry(score, round, type, player->enterGameTime));
  // The local save comes before the wait, so it does not depend on how the upload goes.
  gm->saveSingleGameLocalRankData(type);
  // The task pauses here until the upload is over. OK stays hidden meanwhile, so the player cannot
  // leave through it too early.
  co_await gm->saveSingleRoundRankDataToServer(type);
  gm->saveAchieveDataToServer();
  uploaded_ = true;
  if (engine::Button* ok = okButton_.get()) ok->object().setActive(true);
}

void BoardSingleRoundScore::okClick() {
  // Lets the first tap through and ignores later ones, which would otherwise close the board and
  // load the scene again.
  if (done_) return;
  done_ = true;
  BoardServices::playSoundEffect(TapSound);
  if (engine::Text* mark = newScoreTxt_.get())
    if (mark->object().activeSelf()) TransformExtend::stopAllAction(&mark->transform());
  GameManager* gm = GameManager::current();
  gm->gameRound = 0;
  engine::Resources::shared().unloadUnused();
  NSUIExtend::CCClose(&transform());
  gm->LoadSceneLevel(NSSceneType::SingleCommunity);
}

// Works while the upload is still running, as the rank button is visible from the start. Without a
// canvas or a board to show, only the sound plays.
void BoardSingleRoundScore::rankClick() {
  BoardServices::playSoundEffect(TapSound);
  const SingleCapMatchData* run = runInPlay();
  NSUICanvas* ui = GameManager::current()->canvas();
  if (auto* board = ui ? ui->show<BoardSingleRoundScoreLocalRank>() : nullptr)
    board->LoadData(run ? run->roundType : SingleRoundType::Undefined);
}
