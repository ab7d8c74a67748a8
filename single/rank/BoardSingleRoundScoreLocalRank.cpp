/*
 * Turns the player's kept runs of one kind into list rows. A tab tap or LoadData ends in doClick,
 * which copies the kind's entries into listed_ and tells the recycled list how many there are; the
 * list then has its rows filled through fillRow, which hands each entry to the row object's
 * LoadData. listed_ holds the entries as they were at the last doClick, so a run added afterwards
 * shows up with the next one. The board and row templates are registered under the canvas's board
 * folder.
 */
#include "single/rank/BoardSingleRoundScoreLocalRank.h"

#include <string>
#include <utility>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "board/BoardServices.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSBlink.h"
#include "framework/actions/TransformExtend.h"
#include "framework/ui/NSButtonBind.h"
#include "framework/ui/NSRecycledList.h"
#include "framework/ui/NSUICanvas.h"
#include "single/rank/BoardSingleRoundScoreRank.h"
#include "single/rank/SingleRankLayouts.h"

ENGINE_REGISTER_COMPONENT(BoardSingleRoundScoreLocalRank);
ENGINE_REGISTER_COMPONENT(BoardSingleRoundScoreLocalRankItem);

namespace {
constexpr const char* TapSound = "Audio/tap_button";
const std::string Folder = NSUICanvas::BoardFolder;

const engine::TemplateRegistration boardTemplate(Folder + "BoardSingleRoundScoreLocalRank",
                                                 [](engine::Transform* parent) {
                                                   SingleRankLayouts::TabbedBoard l =
                                                       SingleRankLayouts::tabbedBoard("BoardSingleRoundScoreLocalRank",
                                                                                      parent, "本地排行", true, false);
                                                   auto* b = l.root->addComponent<BoardSingleRoundScoreLocalRank>();
                                                   b->takeLayout(l);
                                                   // takeLayout does not copy this widget, and it must
                                                   // be set before bindButtons, whose bindMore hook
                                                   // binds it. bindButtons does its work once, so a
                                                   // button assigned later would get no handler.
                                                   b->globalButton_ = l.global;
                                                   b->bindButtons();
                                                   return l.root;
                                                 });

const engine::TemplateRegistration rowTemplate(Folder + "BoardSingleRoundScoreLocalRankItem",
                                               [](engine::Transform* parent) {
                                                 return &SingleRankLayouts::rowOf<BoardSingleRoundScoreLocalRankItem>(
                                                             "BoardSingleRoundScoreLocalRankItem", parent)
                                                             ->object();
                                               });

}  // namespace

// ------------------------------------------------------------------ row

void BoardSingleRoundScoreLocalRankItem::LoadData(std::shared_ptr<SingleRoundRankData> entry, int index) {
  singleRoundRankData_ = std::move(entry);
  SingleRankLayouts::setText(indexTxt_, std::to_string(index));
  // Every row is the current player's own run.
  GameManager* gm = GameManager::current();
  const std::string name = gm->getLocalData("LocalPlayerName");
  SingleRankLayouts::setText(playerNameTxt_, name.empty() ? DefaultName : name);
  // The board passes no null entries, as doClick drops them. Called with null, the row still shows
  // number, name and pictures, while score and round keep their former text.
  if (singleRoundRankData_) {
    SingleRankLayouts::setText(scoreTxt_, SingleRankLayouts::scoreText(singleRoundRankData_->score));
    SingleRankLayouts::setText(roundTxt_, std::to_string(singleRoundRankData_->round));
  }
  if (const auto& player = gm->playerData) {
    SingleRankLayouts::showBorder(borderImg_, player->borderId);
    SingleRankLayouts::showBadge(badgeImg_, player->badgeId);
  }
}

void BoardSingleRoundScoreLocalRankItem::startAnimator() {
  // Each widget gets an NSBlink of its own, and an empty handle is skipped.
  auto blink = [](engine::Component* c) {
    if (c) TransformExtend::runAction(&c->transform(), std::make_shared<NSBlink>(BlinkCount, BlinkSeconds));
  };
  blink(indexTxt_.get());
  blink(playerNameTxt_.get());
  blink(scoreTxt_.get());
  blink(roundTxt_.get());
  blink(borderImg_.get());
  blink(badgeImg_.get());
}

// ---------------------------------------------------------------- board

void BoardSingleRoundScoreLocalRank::bindMore() {
  NSButtonBind::onTap(globalButton_, this, &BoardSingleRoundScoreLocalRank::globalButtonClick);
}

void BoardSingleRoundScoreLocalRank::doClick(SingleRoundType type) {
  // Kept for globalButtonClick, which opens the server's list on the same kind.
  singleRoundType_ = type;
  showTab(type);
  // Emptied before the lookup, so a kind without runs, or a missing player, gives no rows instead
  // of those of the tab before.
  listed_.clear();
  if (const auto& player = GameManager::current()->playerData) {
    auto it = player->singleRankDatas.find(type);
    // The order kept, not sorted: row 1 is the oldest run kept.
    if (it != player->singleRankDatas.end())
      for (const auto& entry : it->second)
        if (entry) listed_.push_back(entry);
  }
  // Comes last because fillRow reads listed_ by place: the count must match the entries already
  // there.
  if (NSRecycledList* rows = rows_.get()) rows->setCount(static_cast<int>(listed_.size()));
}

void BoardSingleRoundScoreLocalRank::fillRow(engine::Component& row, int at) const {
  auto* item = dynamic_cast<BoardSingleRoundScoreLocalRankItem*>(&row);
  // Places run from 0 and row numbers from 1: with three runs, place 2 shows number 3 and place 3
  // is ignored.
  if (item && at >= 0 && at < static_cast<int>(listed_.size()))
    item->LoadData(listed_[static_cast<size_t>(at)], at + 1);
}

void BoardSingleRoundScoreLocalRank::globalButtonClick() {
  BoardServices::playSoundEffect(TapSound);
  NSUICanvas* ui = GameManager::current()->canvas();
  // LoadData marks the tab and sends the request at once. Undefined is replaced because showTab
  // marks no tab for it.
  if (auto* board = ui ? ui->show<BoardSingleRoundScoreRank>() : nullptr)
    board->LoadData(singleRoundType_ == SingleRoundType::Undefined ? SingleRoundType::Classic : singleRoundType_);
}
