#include "rounds/activity/BoardActivityArcadeRoundScore.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityArcadeRoundScore);

namespace {

// OK and the new-best mark start hidden: the board shows them.
const engine::TemplateRegistration scoreTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardActivityArcadeRoundScore", [](engine::Transform* parent) {
      ActivityLayouts::Shell s =
          ActivityLayouts::shell("BoardActivityArcadeRoundScore", parent, {560.f, 360.f}, "本次得分");
      engine::Transform* p = &s.panel->transform();
      engine::Text* score = ActivityLayouts::line("ScoreTxt", p, "0", 56, {0.f, 55.f}, {480.f, 80.f});
      engine::Text* best = ActivityLayouts::line("NewScoreTxt", p, "新纪录!", 30, {0.f, -15.f}, {300.f, 44.f},
                                                 engine::Color::bytes(220, 60, 40));
      auto* ok = NSUIBuild::button("OkButton", p, {200.f, 70.f}, {-110.f, -105.f}, "Images/UI/buttonGreen", "确定");
      auto* rank = NSUIBuild::button("RankButton", p, {160.f, 70.f}, {120.f, -105.f}, "Images/UI/button", "排行", 24);
      auto* b = s.root->addComponent<BoardActivityArcadeRoundScore>();
      b->scoreTxt_ = score;
      b->newScoreTxt_ = best;
      b->okButton_ = ok;
      b->rankButton_ = rank;
      best->object().setActive(false);
      ok->object().setActive(false);
      b->bindButtons();
      return s.root;
    });

}  // namespace

void BoardActivityArcadeRoundScore::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardActivityArcadeRoundScore> self(this);
  if (auto* b = okButton_.get())
    b->onClick.addListener([self] {
      if (self) self->okClick();
    });
  if (auto* b = rankButton_.get())
    b->onClick.addListener([self] {
      if (self) self->rankClick();
    });
}

std::optional<float> BoardActivityArcadeRoundScore::storedBest(const std::string& text) {
  if (text.empty()) return std::nullopt;
  float value = 0.f;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || !std::isfinite(value)) {
    engine::Log::warning("BoardActivityArcadeRoundScore: the stored best \"{}\" is no number; it counts as none", text);
    return std::nullopt;
  }
  return value;
}

bool BoardActivityArcadeRoundScore::isNewBest(const std::string& stored, float score) {
  const std::optional<float> best = storedBest(stored);
  return !best || score > *best;
}

std::string BoardActivityArcadeRoundScore::scoreText(float score) {
  char buf[64];  // room for the largest float in fixed notation (39 digits)
  // Fixed notation: the shortest form alone would write 100000 as "1e+05".
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, score, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void BoardActivityArcadeRoundScore::start() { startTask(showScore()); }

engine::Task BoardActivityArcadeRoundScore::showScore() {
  RoundScreens::playSound("Audio/score_board");
  GameManager* gm = GameManager::current();
  CoreGameManager* round = RoundScreens::roundInPlay();
  std::shared_ptr<CapMatchData> data = round ? round->saveData : nullptr;
  const float score = data ? data->score : 0.f;
  if (auto* t = scoreTxt_.get()) t->setText(scoreText(score));
  if (isNewBest(gm->getLocalData(BestKey), score)) {
    if (auto* mark = newScoreTxt_.get()) {
      mark->object().setActive(true);
      TransformExtend::runAction(&mark->transform(), std::make_shared<NSBlink>(20, 10.f));
    }
    gm->saveLocalData(BestKey, scoreText(score));
  } else if (auto* mark = newScoreTxt_.get()) {
    mark->object().setActive(false);
  }
  if (auto player = gm->playerData) {
    auto entry = std::make_shared<ArcadeRankData>();
    entry->score = score;
    entry->round = data ? data->round : 0;
    entry->rank = 1;
    entry->sendArcadeState = SendArcadeState::No;
    entry->scoreTime = player->enterGameTime;
    player->activityArcadeRankDatas.push_back(entry);
    gm->saveActivityArcadeRankData();
  }
  co_await gm->saveActivityArcadeRankDataToServer();
  uploaded_ = true;
  RoundScreens::setShown(okButton_.get(), true);
}

void BoardActivityArcadeRoundScore::okClick() {
  RoundScreens::tapSound();
  if (auto* mark = newScoreTxt_.get())
    if (mark->object().activeSelf()) TransformExtend::stopAllAction(&mark->transform());
  RoundScreens::handOverReturn();
  RoundScreens::leaveForLobby();
  NSUIExtend::CCClose(&transform());
}

void BoardActivityArcadeRoundScore::rankClick() { RoundScreens::openByName("BoardActivityArcadeRoundRank", true); }
