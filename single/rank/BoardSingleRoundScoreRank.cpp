#include "single/rank/BoardSingleRoundScoreRank.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/RankRoutes.h"
#include "app/net/ReplyRecords.h"
#include "board/BoardServices.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSRecycledList.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/rank/RankListMembers.h"
#include "single/rank/SingleRankLayouts.h"

ENGINE_REGISTER_COMPONENT(BoardSingleRoundScoreRank);
ENGINE_REGISTER_COMPONENT(BoardSingleRoundScoreRankItem);

namespace {
constexpr const char* TapSound = "Audio/tap_button";
const std::string Folder = NSUICanvas::BoardFolder;

const engine::TemplateRegistration boardTemplate(Folder + "BoardSingleRoundScoreRank", [](engine::Transform* parent) {
  SingleRankLayouts::TabbedBoard l =
      SingleRankLayouts::tabbedBoard("BoardSingleRoundScoreRank", parent, "全球排行", false, true);
  auto* b = l.root->addComponent<BoardSingleRoundScoreRank>();
  b->blackButton_ = l.black;
  b->closeButton_ = l.close;
  b->classicButton_ = l.classic;
  b->survivalButton_ = l.survival;
  b->arcadeButton_ = l.arcade;
  b->classicButtonOpen_ = l.classicOpen;
  b->survivalButtonOpen_ = l.survivalOpen;
  b->arcadeButtonOpen_ = l.arcadeOpen;
  b->gamecenterButton_ = l.gamecenter;
  b->submitButton_ = l.submit;
  b->context_ = l.context;
  b->noRankDataText_ = l.noRank;
  b->rows_ = l.rows;
  b->bindButtons();
  return l.root;
});

const engine::TemplateRegistration rowTemplate(Folder + "BoardSingleRoundScoreRankItem", [](engine::Transform* parent) {
  SingleRankLayouts::Row r = SingleRankLayouts::row("BoardSingleRoundScoreRankItem", parent);
  auto* row = r.root->addComponent<BoardSingleRoundScoreRankItem>();
  row->member = &BoardSingleRoundScoreRank::member();
  row->indexTxt_ = r.index;
  row->playerNameTxt_ = r.name;
  row->scoreTxt_ = r.score;
  row->roundTxt_ = r.round;
  row->borderImg_ = r.border;
  row->badgeImg_ = r.badge;
  return r.root;
});

}  // namespace

const RankListMember& BoardSingleRoundScoreRank::member() {
  static const RankListMember m = [] {
    RankListMember r;
    r.board = "BoardSingleRoundScoreRank";
    r.row = "BoardSingleRoundScoreRankItem";
    r.route = GetSingleRoundPlayersWrapper().route;
    r.requestMember = "roundType";
    r.nameMember = "playerName";
    r.columns = {{"scoreTxt_", "score"}, {"roundTxt_", "round"}};
    r.ownRow = RankOwnRowTest::PlayerId;
    r.makeRequest = [] { return std::make_shared<GetSingleRoundPlayersWrapper>(); };
    r.entries = [](SyncToMemoryObject& reply) {
      auto& w = static_cast<GetSingleRoundPlayersWrapper&>(reply);
      return RankListMember::Entries(w.roundPlayers.begin(), w.roundPlayers.end());
    };
    return r;
  }();
  return m;
}

void BoardSingleRoundScoreRank::bindButtons() {
  if (bound_) return;
  bound_ = true;
  using B = BoardSingleRoundScoreRank;
  NSButtonBind::onTap(closeButton_, this, &B::closeClick);
  NSButtonBind::onTap(blackButton_, this, &B::closeClick);
  NSButtonBind::onTap(classicButton_, this, &B::classicButtonClick);
  NSButtonBind::onTap(survivalButton_, this, &B::survivalButtonClick);
  NSButtonBind::onTap(arcadeButton_, this, &B::arcadeButtonClick);
  NSButtonBind::onTap(gamecenterButton_, this, &B::gamecenterButtonClick);
  NSButtonBind::onTap(submitButton_, this, &B::submitButtonClick);
  engine::Handle<B> self(this);
  SingleRankLayouts::bindRows(rows_.get(), "BoardSingleRoundScoreRankItem", [self](engine::Component& row, int at) {
    if (self) self->fillRow(row, at);
  });
}

void BoardSingleRoundScoreRank::doClick(SingleRoundType type) {
  BoardServices::playSoundEffect(TapSound);
  SingleRankLayouts::showTab(type, classicButtonOpen_, survivalButtonOpen_, arcadeButtonOpen_);
  clearRows();
  startTask(onLoadData(type));
}

engine::Task BoardSingleRoundScoreRank::onLoadData(SingleRoundType type) {
  const int serial = ++loadSerial_;
  found_ = false;
  auto request = std::make_shared<GetSingleRoundPlayersWrapper>();
  request->roundType = static_cast<int>(type);
  request_ = request;
  co_await request->sync();
  // A later tap has emptied the list for another load: this reply belongs to a tab left behind.
  if (serial != loadSerial_) co_return;
  showReply(*request);
}

void BoardSingleRoundScoreRank::showReply(GetSingleRoundPlayersWrapper& reply) {
  found_ = false;
  listed_.clear();
  if (!reply.hasServerError() && reply.received("roundPlayers")) {
    const auto& player = GameManager::current()->playerData;
    listed_.reserve(reply.roundPlayers.size());
    for (const auto& entry : reply.roundPlayers) {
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

void BoardSingleRoundScoreRank::submitButtonClick() {
  BoardServices::playSoundEffect(TapSound);
  if (engine::Button* b = submitButton_.get()) b->setInteractable(false);
}

void BoardSingleRoundScoreRank::closeClick() {
  BoardServices::playSoundEffect(TapSound);
  NSUIExtend::CCClose(&transform());
}

int BoardSingleRoundScoreRank::rowCount() const { return static_cast<int>(listed_.size()); }

BoardSingleRoundScoreRankItem* BoardSingleRoundScoreRank::row(int index) const {
  NSRecycledList* rows = rows_.get();
  return rows ? dynamic_cast<BoardSingleRoundScoreRankItem*>(rows->rowAt(index)) : nullptr;
}
