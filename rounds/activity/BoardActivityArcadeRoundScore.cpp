/*
 * Shows the score of the finished arcade round, compares it with the best stored on the device and
 * uploads it. showScore does this in one pass: it reads the score from the round in play, updates
 * the text and the new-best mark, queues a rank entry for the player and waits for the upload
 * before calling endUpload. The best is kept as text, so storedBest and scoreText have to stay a
 * matching pair of reader and writer.
 */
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
#include "engine/ui/Text.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/ActivityLayouts.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityArcadeRoundScore);

namespace {

const engine::TemplateRegistration scoreTemplate(std::string(NSUICanvas::BoardFolder) + "BoardActivityArcadeRoundScore",
                                                 [](engine::Transform* parent) {
                                                   ActivityLayouts::Shell s =
                                                       ActivityLayouts::shell("BoardActivityArcadeRoundScore", parent,
                                                                              {560.f, 360.f}, "本次得分");
                                                   engine::Transform* p = &s.panel->transform();
                                                   auto* b = s.root->addComponent<BoardActivityArcadeRoundScore>();
                                                   // The score part, the end part and then the button
                                                   // binding: bindButtons comes last, when the parts it
                                                   // may bind exist.
                                                   b->buildScore(p, 55.f);
                                                   b->buildEnd(p, -15.f, -105.f);
                                                   b->bindButtons();
                                                   return s.root;
                                                 });

}  // namespace

std::optional<float> BoardActivityArcadeRoundScore::storedBest(const std::string& text) {
  if (text.empty()) return std::nullopt;
  float value = 0.f;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  // Three checks, as from_chars alone accepts too much: it stops at the first odd character, so
  // "12abc" would read as 12 without the end check, and it parses "inf" and "nan", which isfinite
  // turns away.
  if (ec != std::errc() || at != end || !std::isfinite(value)) {
    engine::Log::warning("BoardActivityArcadeRoundScore: the stored best \"{}\" is no number; it counts as none", text);
    return std::nullopt;
  }
  return value;
}

bool BoardActivityArcadeRoundScore::isNewBest(const std::string& stored, float score) {
  const std::optional<float> best = storedBest(stored);
  // With "1500" stored, 1500 is no new best and 1500.5 is one. With nothing readable stored, even
  // a score of 0 counts as a new best.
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
  // Without a round in play or without its data the board shows 0, and a known player still gets
  // an entry with score 0 and round 0.
  std::shared_ptr<CapMatchData> data = round ? round->saveData : nullptr;
  const float score = data ? data->score : 0.f;
  if (auto* t = scoreTxt_.get()) t->setText(scoreText(score));
  // The comparison must come before the save below. Once the new score is stored it would only
  // equal the best, and the mark would not show.
  const bool best = isNewBest(gm->getLocalData(BestKey), score);
  showNewBest(best);
  if (best) gm->saveLocalData(BestKey, scoreText(score));
  if (auto player = gm->playerData) {
    auto entry = std::make_shared<ArcadeRankData>();
    entry->score = score;
    entry->round = data ? data->round : 0;
    entry->rank = 1;
    entry->sendArcadeState = SendArcadeState::No;
    entry->scoreTime = player->enterGameTime;
    // The entry joins the list, marked as not sent, and the list is saved before the upload below
    // begins, so the upload can include this score.
    player->activityArcadeRankDatas.push_back(entry);
    gm->saveActivityArcadeRankData();
  }
  co_await gm->saveActivityArcadeRankDataToServer();
  // Reached once the upload task finishes, with no look at whether the server took the score.
  endUpload();
}

void BoardActivityArcadeRoundScore::rankClick() { RoundScreens::openByName("BoardActivityArcadeRoundRank", true); }
