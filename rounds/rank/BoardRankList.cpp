/*
 * Loads a ranking from the server and shows it in a recycled list, with the player's own entry
 * repeated in a separate row. The RankListMember behind member describes each kind of ranking: its
 * request, reply entries, columns, row template and test for the own entry. LoadData or loadData
 * stores the parameter first; start then sends the request, and showReply turns the reply into
 * listed_. The list asks fillRow for each row it needs, so listed_ must match the count given to
 * it. Members that cannot be read are logged and shown as empty or 0.
 */
#include "rounds/rank/BoardRankList.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/NSAsyncNetEntity.h"
#include "app/net/PlayerData.h"
#include "app/net/SyncToMemoryObject.h"
#include "app/records/Collection.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSRecycledList.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/rank/RankListMembers.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardRoundRank);
ENGINE_REGISTER_COMPONENT(BoardRoundStarRank);
ENGINE_REGISTER_COMPONENT(BoardActivityArcadeRoundRank);
ENGINE_REGISTER_COMPONENT(BoardActivityChallengeRoundRank);
ENGINE_REGISTER_COMPONENT(BoardActivityMemoryRoundRank);
ENGINE_REGISTER_COMPONENT(BoardRoundRankItem);
ENGINE_REGISTER_COMPONENT(BoardRoundStarRankItem);
ENGINE_REGISTER_COMPONENT(BoardActivityArcadeRoundRankItem);
ENGINE_REGISTER_COMPONENT(BoardActivityChallengeRoundRankItem);
ENGINE_REGISTER_COMPONENT(BoardActivityMemoryRoundRankItem);

namespace {

void setText(const engine::Handle<engine::Text>& t, const std::string& text) {
  if (auto* w = t.get()) w->setText(text);
}

// The picture of a border or badge row. A row id the table does not hold is logged, and the
// picture stays empty, so the rest of the row and of the list is still shown.
template <class Row>
void showPicture(const engine::Handle<engine::Image>& image, int id) {
  engine::Image* img = image.get();
  if (!img) return;
  std::shared_ptr<Row> row;
  try {
    row = NSEntityFactory::create<Row>(id);
  } catch (const CCNotfoundException& e) {
    engine::Log::warning("BoardRankListItem::LoadData: {}", e.what());
  }
  NSUICanvas* ui = RoundScreens::canvas();
  // A sprite needs both the table row and a canvas; if either is missing it stays null.
  std::shared_ptr<engine::Sprite> sprite = row && ui ? ui->createSprite<Row>(row->resId) : nullptr;
  // Set even when null, because a reused row would otherwise keep the previous player's picture.
  // The clear colour hides an image that has no sprite.
  img->setSprite(sprite);
  img->setColor(sprite ? engine::Color::white() : engine::Color::clear());
}

// One unreadable member counts as 0 and is logged, so it does not stop the rest of the row from
// loading.
int intMember(const NSAsyncNetEntity& entry, const std::string& name) {
  try {
    return entry.getValue<int>(name);
  } catch (const std::exception& e) {
    engine::Log::warning("BoardRankListItem::LoadData: {}", e.what());
    return 0;
  }
}

}  // namespace

// ------------------------------------------------------------------ row

engine::Text* BoardRankListItem::column(const std::string& widget) const {
  // Translates the widget names in a RankColumn to this row's texts. An unknown name gives null,
  // which LoadData and widgets both leave out.
  if (widget == "scoreTxt_") return scoreTxt_.get();
  if (widget == "starsTxt_") return starsTxt_.get();
  if (widget == "roundTxt_") return roundTxt_.get();
  if (widget == "starTxt_") return starTxt_.get();
  return nullptr;
}

void BoardRankListItem::LoadData(std::shared_ptr<NSAsyncNetEntity> entry, int index) {
  roundPlayer_ = std::move(entry);
  // Without an entry or a description nothing is written, and the texts keep what they had.
  if (!roundPlayer_ || !member) return;
  setText(indexTxt_, std::to_string(index));
  // Stays empty if the name cannot be read, which also wipes the name of the entry the row showed
  // before.
  std::string name;
  try {
    name = roundPlayer_->getValue<std::string>(member->nameMember);
  } catch (const std::exception& e) {
    engine::Log::warning("BoardRankListItem::LoadData: {}", e.what());
  }
  setText(playerNameTxt_, name);
  for (const RankColumn& c : member->columns)
    if (engine::Text* t = column(c.widget)) t->setText(std::to_string(intMember(*roundPlayer_, c.member) - c.subtract));
  showPicture<Border>(borderImg_, intMember(*roundPlayer_, "borderId"));
  showPicture<Badge>(badgeImg_, intMember(*roundPlayer_, "badgeId"));
}

std::vector<engine::Component*> BoardRankListItem::widgets() const {
  std::vector<engine::Component*> all = {indexTxt_.get(), playerNameTxt_.get()};
  if (member)
    for (const RankColumn& c : member->columns) all.push_back(column(c.widget));
  all.push_back(borderImg_.get());
  all.push_back(badgeImg_.get());
  // Handles that are not set and unknown columns are removed, so the animator methods can use each
  // pointer unchecked.
  std::erase(all, nullptr);
  return all;
}

void BoardRankListItem::startAnimator() {
  blinking_ = true;
  for (engine::Component* c : widgets())
    TransformExtend::runAction(&c->transform(), std::make_shared<NSBlink>(BlinkCount, BlinkSeconds));
}

void BoardRankListItem::stopAnimator() {
  // A row that is not blinking is left alone, so fillRow can call this for every row.
  if (!blinking_) return;
  blinking_ = false;
  for (engine::Component* c : widgets()) {
    TransformExtend::stopAllAction(&c->transform());
    // A blink may be stopped during its hidden phase, so each widget is made visible again.
    TransformExtend::setTransformVisible(&c->transform(), true);
  }
}

// ---------------------------------------------------------------- board

void BoardRankList::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardRankList> self(this);
  auto close = [self] {
    if (self) self->closeClick();
  };
  if (auto* b = closeButton_.get()) b->onClick.addListener(close);
  if (auto* b = blackButton_.get()) b->onClick.addListener(close);
  NSRecycledList* rows = rows_.get();
  engine::ScrollRect* scroll = rows ? rows->object().getComponent<engine::ScrollRect>() : nullptr;
  // The list needs a ScrollRect on its own object. Without it the close buttons still work, but no
  // rows are set up.
  if (!rows || !scroll) return;
  rows->setup(
      scroll, RowHeight,
      [self](engine::Transform& content) -> engine::Component* {
        NSUICanvas* ui = RoundScreens::canvas();
        // Rows are created from the template named in the description, so member must be set
        // before the list asks for its first row.
        if (!self || !self->member || !ui) return nullptr;
        return dynamic_cast<BoardRankListItem*>(ui->show(self->member->row, &content));
      },
      [self](engine::Component& row, int at) {
        if (self) self->fillRow(row, at);
      });
}

// Only stores the id; onLoadData reads it when the request is built, so the call has to come
// before start.
void BoardRankList::LoadData(int roundId) { roundId_ = roundId; }

std::string BoardRankList::challengeTitle(SingleRoundType kind) {
  switch (kind) {
    case SingleRoundType::Classic: return "经典关卡挑战排行";
    case SingleRoundType::Survival: return "生存关卡挑战排行";
    case SingleRoundType::Arcade: return "限时关卡挑战排行";
    // A kind without a title gives an empty string, and loadData then leaves the title text as it
    // is.
    default: return {};
  }
}

void BoardRankList::loadData(SingleRoundType kind) {
  singleRoundType_ = kind;
  const std::string title = challengeTitle(kind);
  if (!title.empty()) setText(titleText_, NSLocalize::localizeForCode(title));
}

bool BoardRankList::isOwnEntry(const RankListMember& member, const NSAsyncNetEntity& entry, int playerId) {
  // Depending on the ranking, the player is recognised by the entry's own id or by its playerId
  // member. Both branches check that the value is present before comparing it.
  if (member.ownRow == RankOwnRowTest::EntryId) return entry.received("id") && entry.id() == playerId;
  return entry.existMember("playerId") && entry.getValue<int>("playerId") == playerId;
}

void BoardRankList::start() { startTask(onLoadData()); }

engine::Task BoardRankList::onLoadData() {
  ownRow_ = false;
  if (!member) co_return;
  if (member->tapSound) RoundScreens::tapSound();
  auto request = member->makeRequest();
  // A ranking takes the round id, the round type or neither, according to requestMember; the type
  // is sent as its integer value.
  if (member->requestMember == "roundId") request->setValue(member->requestMember, NSValue(roundId_));
  if (member->requestMember == "roundType")
    request->setValue(member->requestMember, NSValue(static_cast<int>(singleRoundType_)));
  // The member keeps a reference to the request beside the local one that is used across the wait.
  request_ = request;
  co_await request->sync();
  showReply(*request);
}

void BoardRankList::showReply(SyncToMemoryObject& reply) {
  ownRow_ = false;
  // The old rows go first, so a refused reply, or one without roundPlayers, ends with an empty
  // list and the not-ranked text.
  listed_.clear();
  if (member && !reply.hasServerError() && reply.received("roundPlayers")) {
    const auto player = GameManager::current()->playerData;
    const RankListMember::Entries entries = member->entries(reply);
    listed_.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      if (!entries[i]) continue;
      // The rank is the place in the reply, and null entries count too: for A, null, C the list
      // has two rows, with ranks 1 and 3.
      const int index = static_cast<int>(i) + 1;
      const bool own = player && isOwnEntry(*member, *entries[i], player->id());
      listed_.push_back({entries[i], index, own});
      if (!own) continue;
      ownRow_ = true;
      setText(noRankDataText_, "");
      // The separate row shows the same entry and rank as the one in the list.
      if (BoardRankListItem* mine = myRankItem_.get()) {
        mine->LoadData(entries[i], index);
        mine->object().setActive(true);
      }
    }
  }
  // Comes after listed_ is complete, because the rows are filled from it.
  if (NSRecycledList* rows = rows_.get()) rows->setCount(static_cast<int>(listed_.size()));
  if (!ownRow_) setText(noRankDataText_, NSLocalize::localizeForCode(NotRankedText));
}

void BoardRankList::fillRow(engine::Component& row, int at) const {
  auto* item = dynamic_cast<BoardRankListItem*>(&row);
  // A row of another type or a position outside the list is ignored.
  if (!item || at < 0 || at >= static_cast<int>(listed_.size())) return;
  const Listed& l = listed_[static_cast<size_t>(at)];
  // Rows are reused, so a blink left from the player's own entry is ended before new data goes in;
  // only the own entry starts it again.
  item->stopAnimator();
  item->LoadData(l.entry, l.index);
  if (l.own) item->startAnimator();
}

int BoardRankList::rowCount() const { return static_cast<int>(listed_.size()); }

BoardRankListItem* BoardRankList::row(int index) const {
  NSRecycledList* rows = rows_.get();
  // Null when there is no list or when the list has no rank row to give at that position.
  return rows ? dynamic_cast<BoardRankListItem*>(rows->rowAt(index)) : nullptr;
}

void BoardRankList::closeClick() {
  RoundScreens::tapSound();
  NSUIExtend::CCClose(&transform());
}
