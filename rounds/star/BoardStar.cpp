/*
 * Shows the player's progress to the next star milestone, lets its reward be collected, and lists
 * rounds with few stars for replay. On start it fills the milestone part at once and then adds the
 * replay nodes over several frames. Collecting goes through the server: the reply is written to
 * memory first, then the reward flights play and the milestone is read again. The current
 * milestone row is the state that display, check and request share.
 */
#include "rounds/star/BoardStar.h"

#include <algorithm>
#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "app/net/RoundRoutes.h"
#include "app/records/ClassicRound.h"
#include "app/records/ConsumeItems.h"
#include "app/records/ItemGroup.h"
#include "app/records/RoundChapters.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/map/RoundInfo.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardStar);

namespace {

void setText(const engine::Handle<engine::Text>& t, const std::string& text) {
  if (auto* w = t.get()) w->setText(text);
}

// The consumable row of a reward, or null (logged) when the table has none.
std::shared_ptr<ConsumeItem> consumable(int id) {
  try {
    return NSEntityFactory::create<ConsumeItem>(id);
  } catch (const std::exception& e) {
    engine::Log::warning("BoardStar: reward item: {}", e.what());
    return nullptr;
  }
}

// The first well-formed reward of a group: a malformed entry leaves an empty place, which is skipped.
std::shared_ptr<ItemGroupItem> firstReward(int groupId) {
  std::shared_ptr<ItemGroup> group;
  try {
    group = NSEntityFactory::create<ItemGroup>(groupId);
  } catch (const std::exception& e) {
    engine::Log::warning("BoardStar: reward group: {}", e.what());
    return nullptr;
  }
  for (const auto& item : group->groupItems())
    if (item) return item;
  return nullptr;
}

bool hasEntry(const PlayerData& p, int milestone) { return p.roundStarDatas.count(milestone) > 0; }

}  // namespace

void BoardStar::bindButtons() {
  if (bound_) return;
  bound_ = true;
  // The listeners hold a handle and test it on each click, so a click that arrives after the board
  // is gone does nothing.
  engine::Handle<BoardStar> self(this);
  auto bind = [&self](engine::Button* b, void (BoardStar::*handler)()) {
    if (b)
      b->onClick.addListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  bind(closeButton_.get(), &BoardStar::closeClick);
  bind(blackButton_.get(), &BoardStar::closeClick);
  bind(collectButton_.get(), &BoardStar::collectClick);
  bind(cdiamondButton_.get(), &BoardStar::collectClick);
  bind(rankButton_.get(), &BoardStar::rankClick);
}

void BoardStar::start() {
  refreshRoundStar();
  startTask(loadDatas());
}

// Caps the bar at full, since the player may own more stars than the milestone asks: 50 of 40
// gives 1.25 and is shown as 1.
void BoardStar::setValue(float progress) {
  if (auto* bar = progress_.get()) bar->setFillAmount(std::min(progress, 1.f));
}

// Row 0 must have id 1, row 1 id 2 and so on. It stops at the first mismatch and logs it, with id
// 0 standing for an empty row.
bool BoardStar::checkMilestoneIds(const std::vector<std::shared_ptr<RoundStar>>& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (!rows[i] || rows[i]->id() != static_cast<int>(i) + 1) {
      engine::Log::error("BoardStar: the RoundStar table must number its milestones 1..n in order; row {} has id {}",
                         i + 1, rows[i] ? rows[i]->id() : 0);
      return false;
    }
  return true;
}

// Takes the first row not yet collected as the current milestone, so the table's order decides
// which comes next. With 30 stars and a starEnd of 40 the bar is set to 0.75 and the text to
// "30/40". If every row is collected, the bar, text and currentRoundStar keep their former values.
void BoardStar::refreshRoundStar() {
  const auto player = GameManager::current()->playerData;
  if (!player) return;
  const auto rows = NSEntityFactory::createBySource<RoundStar>();
  checkMilestoneIds(rows);
  for (const auto& row : rows) {
    auto it = player->roundStarDatas.find(row->id());
    if (it != player->roundStarDatas.end() && it->second == RoundStarState::Collected) continue;
    // The casts keep the fraction, which whole-number division would drop, and a starEnd of 0
    // counts as full instead of dividing by zero.
    setValue(row->starEnd > 0 ? static_cast<float>(player->stars) / static_cast<float>(row->starEnd) : 1.f);
    setText(progressTxt_, std::to_string(player->stars) + "/" + std::to_string(row->starEnd));
    currentRoundStar = row;
    break;
  }
  if (!currentRoundStar) return;
  const auto reward = firstReward(currentRoundStar->itemGroupId);
  if (!reward) return;
  // Stricter than the search above: that passes over collected rows only, while here an entry in
  // any state rules the reward out.
  const bool reached = player->stars >= currentRoundStar->starEnd && !hasEntry(*player, currentRoundStar->id());
  if (reward->classType == ClassType::ItemType) {
    if (auto row = consumable(reward->itemId); row && row->itemType != ItemType::None) {
      RoundScreens::setShown(itemBg_.get(), true);
      RoundScreens::setShown(diamond_.get(), false);
      setText(itemNumberTxt_, "X" + std::to_string(reward->itemNumber));
      if (engine::Image* img = item_.get()) {
        NSUICanvas* ui = RoundScreens::canvas();
        img->setSprite(ui ? ui->createSprite<ConsumeItem>(row->resId) : nullptr);
        // Set for every item, not just caps, because the same image serves the next milestone and
        // would otherwise keep the cap's scale.
        const float s = row->itemType == ItemType::Cap ? CapScale : 1.f;
        img->transform().setLocalScale({s, s, s});
      }
    }
    if (reached) {
      RoundScreens::setShown(itemFX_.get(), true);
      RoundScreens::setShown(diamondFX_.get(), false);
    }
  } else if (reward->classType == ClassType::Diamond) {
    RoundScreens::setShown(itemBg_.get(), false);
    RoundScreens::setShown(diamond_.get(), true);
    // The count is written whether or not the reward can be collected yet.
    setText(diamondNumberTxt_, "X" + std::to_string(reward->itemNumber));
    if (reached) {
      RoundScreens::setShown(itemFX_.get(), false);
      RoundScreens::setShown(diamondFX_.get(), true);
    }
  }
}

// Reads the player's data afresh at each click and uses the same test that lights the reward
// effect in refreshRoundStar.
bool BoardStar::canCollect() const {
  const auto player = GameManager::current()->playerData;
  return player && currentRoundStar && player->stars >= currentRoundStar->starEnd &&
         !hasEntry(*player, currentRoundStar->id());
}

void BoardStar::collectClick() {
  RoundScreens::tapSound();
  if (canCollect()) startTask(useItemToServer());
}

void BoardStar::openMask() {
  if (NSUICanvas* ui = RoundScreens::canvas()) mask_ = ui->show<BoardMaskUseItem>();
}

void BoardStar::closeMask() {
  if (BoardMaskUseItem* mask = mask_.get()) engine::SceneObject::destroyImmediate(&mask->object());
  mask_ = nullptr;
}

// Sends the collect request and applies its reply. The flag turns away a second run while one is
// waiting, and both outcomes reach the end, where mask and flag are cleared. After a server error
// memory is left alone, so the milestone stays as it was.
engine::Task BoardStar::useItemToServer() {
  if (useItemDoing) co_return;
  openMask();
  useItemDoing = true;
  auto request = std::make_shared<UpdateRoundStarDatasWrapper>();
  request->roundStarId = currentRoundStar ? currentRoundStar->id() : 0;
  request->state = static_cast<int>(RoundStarState::Collected);
  // Kept in the member because playRewardFlights reads the rewards from it after the reply.
  collectRequest_ = request;
  co_await request->sync();
  if (!request->hasServerError()) {
    request->syncToMemory();
    // Must come before the refresh: the flights hide the reward effects, and the refresh may light
    // one again when the next milestone is already reached. The other way round, that effect would
    // be lost.
    playRewardFlights();
    refreshRoundStar();
  }
  closeMask();
  useItemDoing = false;
}

// Plays one flight per reward in the reply, which may hold several, unlike the single reward shown
// on the board. Items and diamonds start at the collect button, or at the board if there is none;
// money starts at the board itself.
void BoardStar::playRewardFlights() {
  GameManager* gm = GameManager::current();
  NSUICanvas* ui = RoundScreens::canvas();
  engine::Transform* counters = ui ? &ui->transform() : nullptr;
  engine::Button* collect = collectButton_.get();
  engine::Transform* from = collect ? &collect->transform() : &transform();
  for (const auto& item : collectRequest_->outputGroupItems) {
    if (!item) continue;
    if (item->classType == ClassType::ItemType) {
      auto row = consumable(item->itemId);
      // An unknown item is passed over without a flight, and the remaining rewards still play.
      if (!row || row->itemType == ItemType::None) continue;
      gm->playAnimatorConsumeItem(row, from, item->itemNumber);
      RoundScreens::setShown(itemFX_.get(), false);
    } else if (item->classType == ClassType::Diamond) {
      gm->playAnimatorDiamond(from, item->itemNumber, counters);
      RoundScreens::setShown(diamondFX_.get(), false);
    } else if (item->classType == ClassType::Money) {
      gm->playAnimatorMoney(&transform(), item->itemNumber, counters);
    }
  }
}

void BoardStar::rankClick() {
  RoundScreens::tapSound();
  // This name is a key of the rank list table, so renaming the board there means changing it here
  // too.
  RoundScreens::openByName("BoardRoundStarRank", true);
}

void BoardStar::closeClick() {
  RoundScreens::tapSound();
  NSUIExtend::CCClose(&transform());
}

// Lists the rounds whose stars are at most ReplayMaxStars, the limit included, in the order the
// player's data holds them.
std::vector<int> BoardStar::replayRounds() {
  std::vector<int> out;
  const auto player = GameManager::current()->playerData;
  if (!player) return out;
  for (const auto& [round, data] : player->serverRoundDatas)
    if (data && data->star <= ReplayMaxStars) out.push_back(round);
  return out;
}

// Returns true only if a node was really added, which lets the caller give the same place to the
// next round after a failure.
bool BoardStar::addReplayNode(int round, int place) {
  const auto chapter = GameManager::current()->getClassicRoundBigByRound(round);
  std::shared_ptr<ClassicRound> row;
  if (chapter) {
    try {
      row = NSEntityFactory::create<ClassicRound>(round, "Data/Tables/" + chapter->roundPath);
    } catch (const std::exception& e) {
      engine::Log::warning("BoardStar::loadDatas: {}", e.what());
    }
  }
  if (!row) {
    engine::Log::warning("BoardStar::loadDatas: round {} has no chapter or row; it is left out", round);
    return false;
  }
  engine::SceneObject* list = context_.get();
  NSUICanvas* ui = RoundScreens::canvas();
  RoundInfo* node = list && ui ? ui->show<RoundInfo>(&list->transform()) : nullptr;
  if (!node) return false;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&node->transform())) {
    rt->setAnchors({0.f, 1.f}, {0.f, 1.f});
    // The remainder gives the column and the whole quotient the row, and the half cell centres the
    // node. Place 0 sits half a cell from the left and half a cell plus 20 from the top; place
    // ReplayColumns starts the second row.
    rt->setAnchoredPosition({(static_cast<float>(place % ReplayColumns) + 0.5f) * ReplayCell,
                             -(static_cast<float>(place / ReplayColumns) + 0.5f) * ReplayCell - 20.f});
  }
  if (auto* content = dynamic_cast<engine::RectTransform*>(&list->transform()))
    content->setSizeDelta({content->sizeDelta().x, static_cast<float>(place / ReplayColumns + 1) * ReplayCell + 20.f});
  node->LoadData(row, chapter);
  return true;
}

// Adds the replay nodes one round per frame, so a long list does not hold up a single frame. The
// flag keeps a second run from filling the same places while this one is under way.
engine::Task BoardStar::loadDatas() {
  if (isExe) co_return;
  isExe = true;
  int placed = 0;
  // The rounds are a separate list made up front, so changes to the player's data between frames
  // do not disturb the loop.
  for (int round : replayRounds()) {
    // The place moves on only after a success, so left-out rounds leave no gaps: if the second of
    // three fails, the third takes place 1.
    if (addReplayNode(round, placed)) ++placed;
    co_await engine::endOfFrame();
  }
  isExe = false;
}
