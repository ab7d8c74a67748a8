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
#include "framework/ui/NSUIExtend.h"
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
                                                   b->blackButton_ = l.black;
                                                   b->closeButton_ = l.close;
                                                   b->classicButton_ = l.classic;
                                                   b->survivalButton_ = l.survival;
                                                   b->arcadeButton_ = l.arcade;
                                                   b->classicButtonOpen_ = l.classicOpen;
                                                   b->survivalButtonOpen_ = l.survivalOpen;
                                                   b->arcadeButtonOpen_ = l.arcadeOpen;
                                                   b->gamecenterButton_ = l.gamecenter;
                                                   b->globalButton_ = l.global;
                                                   b->submitButton_ = l.submit;
                                                   b->context_ = l.context;
                                                   b->rows_ = l.rows;
                                                   b->bindButtons();
                                                   return l.root;
                                                 });

const engine::TemplateRegistration rowTemplate(Folder + "BoardSingleRoundScoreLocalRankItem",
                                               [](engine::Transform* parent) {
                                                 SingleRankLayouts::Row r = SingleRankLayouts::row(
                                                     "BoardSingleRoundScoreLocalRankItem", parent);
                                                 auto* row = r.root->addComponent<BoardSingleRoundScoreLocalRankItem>();
                                                 row->indexTxt_ = r.index;
                                                 row->playerNameTxt_ = r.name;
                                                 row->scoreTxt_ = r.score;
                                                 row->roundTxt_ = r.round;
                                                 row->borderImg_ = r.border;
                                                 row->badgeImg_ = r.badge;
                                                 return r.root;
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

void BoardSingleRoundScoreLocalRank::bindButtons() {
  if (bound_) return;
  bound_ = true;
  using B = BoardSingleRoundScoreLocalRank;
  NSButtonBind::onTap(closeButton_, this, &B::closeClick);
  NSButtonBind::onTap(blackButton_, this, &B::closeClick);
  NSButtonBind::onTap(classicButton_, this, &B::classicButtonClick);
  NSButtonBind::onTap(survivalButton_, this, &B::survivalButtonClick);
  NSButtonBind::onTap(arcadeButton_, this, &B::arcadeButtonClick);
  NSButtonBind::onTap(gamecenterButton_, this, &B::gamecenterButtonClick);
  NSButtonBind::onTap(globalButton_, this, &B::globalButtonClick);
  NSButtonBind::onTap(submitButton_, this, &B::submitButtonClick);
  engine::Handle<B> self(this);
  SingleRankLayouts::bindRows(rows_.get(), "BoardSingleRoundScoreLocalRankItem",
                              [self](engine::Component& row, int at) {
                                if (self) self->fillRow(row, at);
                              });
}

void BoardSingleRoundScoreLocalRank::doClick(SingleRoundType type) {
  singleRoundType_ = type;
  BoardServices::playSoundEffect(TapSound);
  SingleRankLayouts::showTab(type, classicButtonOpen_, survivalButtonOpen_, arcadeButtonOpen_);
  listed_.clear();
  if (const auto& player = GameManager::current()->playerData) {
    auto it = player->singleRankDatas.find(type);
    // The order kept, not sorted: row 1 is the oldest run kept.
    if (it != player->singleRankDatas.end())
      for (const auto& entry : it->second)
        if (entry) listed_.push_back(entry);
  }
  if (NSRecycledList* rows = rows_.get()) rows->setCount(static_cast<int>(listed_.size()));
}

void BoardSingleRoundScoreLocalRank::fillRow(engine::Component& row, int at) const {
  auto* item = dynamic_cast<BoardSingleRoundScoreLocalRankItem*>(&row);
  if (item && at >= 0 && at < static_cast<int>(listed_.size()))
    item->LoadData(listed_[static_cast<size_t>(at)], at + 1);
}

void BoardSingleRoundScoreLocalRank::globalButtonClick() {
  BoardServices::playSoundEffect(TapSound);
  NSUICanvas* ui = GameManager::current()->canvas();
  if (auto* board = ui ? ui->show<BoardSingleRoundScoreRank>() : nullptr)
    board->LoadData(singleRoundType_ == SingleRoundType::Undefined ? SingleRoundType::Classic : singleRoundType_);
}

void BoardSingleRoundScoreLocalRank::submitButtonClick() {
  BoardServices::playSoundEffect(TapSound);
  if (engine::Button* b = submitButton_.get()) b->setInteractable(false);
}

void BoardSingleRoundScoreLocalRank::closeClick() {
  BoardServices::playSoundEffect(TapSound);
  NSUIExtend::CCClose(&transform());
}

int BoardSingleRoundScoreLocalRank::rowCount() const { return static_cast<int>(listed_.size()); }

BoardSingleRoundScoreLocalRankItem* BoardSingleRoundScoreLocalRank::row(int index) const {
  NSRecycledList* rows = rows_.get();
  return rows ? dynamic_cast<BoardSingleRoundScoreLocalRankItem*>(rows->rowAt(index)) : nullptr;
}
