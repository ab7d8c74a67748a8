/*
 * Asks the server for the runs of one kind and lists the reply. doClick marks the tab, empties the
 * list and starts onLoadData, which waits for the request and passes the reply to showReply unless
 * a later load has begun meanwhile. showReply stores the entries in listed_, each with a flag for
 * the player's own, and fillRow writes them into rows as the list needs them. loadSerial_ is what
 * tells a late reply from the current one.
 */
#include "single/rank/BoardSingleRoundScoreRank.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/RankRoutes.h"
#include "app/net/ReplyRecords.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSRecycledList.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/rank/RankListMembers.h"
#include "single/rank/SingleRankLayouts.h"

ENGINE_REGISTER_COMPONENT(BoardSingleRoundScoreRank);
ENGINE_REGISTER_COMPONENT(BoardSingleRoundScoreRankItem);

namespace {
const std::string Folder = NSUICanvas::BoardFolder;

const engine::TemplateRegistration boardTemplate(Folder + "BoardSingleRoundScoreRank", [](engine::Transform* parent) {
  SingleRankLayouts::TabbedBoard l =
      SingleRankLayouts::tabbedBoard("BoardSingleRoundScoreRank", parent, "全球排行", false, true);
  auto* b = l.root->addComponent<BoardSingleRoundScoreRank>();
  b->takeLayout(l);
  // Set here because takeLayout copies just the widgets both list boards have.
  b->noRankDataText_ = l.noRank;
  b->bindButtons();
  return l.root;
});

const engine::TemplateRegistration rowTemplate(Folder + "BoardSingleRoundScoreRankItem", [](engine::Transform* parent) {
  auto* row = SingleRankLayouts::rowOf<BoardSingleRoundScoreRankItem>("BoardSingleRoundScoreRankItem", parent);
  // Points at the one static description, so the rows share it and need not own it.
  row->member = &BoardSingleRoundScoreRank::member();
  return &row->object();
});

}  // namespace

const RankListMember& BoardSingleRoundScoreRank::member() {
  static const RankListMember m = [] {
    RankListMember r;
    r.board = "BoardSingleRoundScoreRank";
    r.row = "BoardSingleRoundScoreRankItem";
    // Read from a wrapper built for the purpose, so the description and the request sent cannot
    // name different routes.
    r.route = GetSingleRoundPlayersWrapper().route;
    r.requestMember = "roundType";
    r.nameMember = "playerName";
    r.columns = {{"scoreTxt_", "score"}, {"roundTxt_", "round"}};
    r.ownRow = RankOwnRowTest::PlayerId;
    r.makeRequest = [] { return std::make_shared<GetSingleRoundPlayersWrapper>(); };
    r.entries = [](SyncToMemoryObject& reply) {
      // The cast holds because makeRequest above creates this very type; the two must be changed
      // together.
      auto& w = static_cast<GetSingleRoundPlayersWrapper&>(reply);
      return RankListMember::Entries(w.roundPlayers.begin(), w.roundPlayers.end());
    };
    return r;
  }();
  return m;
}

void BoardSingleRoundScoreRank::doClick(SingleRoundType type) {
  showTab(type);
  clearRows();
  startTask(onLoadData(type));
}

engine::Task BoardSingleRoundScoreRank::onLoadData(SingleRoundType type) {
  // Tapping Classic and then Survival gives the loads serials 1 and 2. When the Classic reply
  // arrives, 1 no longer equals 2 and it is dropped, whichever reply comes first.
  const int serial = ++loadSerial_;
  found_ = false;
  auto request = std::make_shared<GetSingleRoundPlayersWrapper>();
  request->roundType = static_cast<int>(type);
  // request_ is replaced by the next tap; the local pointer keeps this load's wrapper alive across
  // the wait.
  request_ = request;
  co_await request->sync();
  // A later tap has emptied the list for another load: this reply belongs to a tab left behind.
  if (serial != loadSerial_) co_return;
  showReply(*request);
}

void BoardSingleRoundScoreRank::showReply(GetSingleRoundPlayersWrapper& reply) {
  found_ = false;
  listed_.clear();
  // After an error, or a reply without the list, listed_ stays empty and found_ false, so the
  // board ends with no rows and the not-ranked text, just as for an empty list.
  if (!reply.hasServerError() && reply.received("roundPlayers")) {
    const auto& player = GameManager::current()->playerData;
    listed_.reserve(reply.roundPlayers.size());
    for (const auto& entry : reply.roundPlayers) {
      // Skipped entries leave no gap in the numbering: for A, null, B the rows show A as 1 and B
      // as 2.
      if (!entry) continue;
      const bool own = player && BoardRankList::isOwnEntry(member(), *entry, player->id());
      listed_.push_back({entry, own});
      if (!own) continue;
      found_ = true;
      SingleRankLayouts::setText(noRankDataText_, "");
    }
  }
  if (NSRecycledList* rows = rows_.get()) rows->setCount(static_cast<int>(listed_.size()));
  if (!found_) SingleRankLayouts::setText(noRankDataText_, NSLocalize::localizeForCode(NotRankedText));
}

void BoardSingleRoundScoreRank::fillRow(engine::Component& row, int at) const {
  auto* item = dynamic_cast<BoardSingleRoundScoreRankItem*>(&row);
  if (!item || at < 0 || at >= static_cast<int>(listed_.size())) return;
  const Listed& l = listed_[static_cast<size_t>(at)];
  // Row objects are reused, so this one may still be blinking for the own entry it showed before.
  item->stopAnimator();
  item->LoadData(l.entry, at + 1);
  if (!l.own) return;
  // No fixed own row: the list row itself is filled again, shown and blinks.
  item->LoadData(l.entry, at + 1);
  item->object().setActive(true);
  item->startAnimator();
}

void BoardSingleRoundScoreRank::clearRows() {
  listed_.clear();
  if (NSRecycledList* rows = rows_.get()) rows->setCount(0);
}
