/*
 * Shows one round of the memory map and carries its reward from claim to collected look. LoadData
 * picks the parts to show by state; for a passed round it also starts the animation of the claim.
 * newClaimRequest keeps the request it returns in a member, and clamRoundReward later reads the
 * rewards from that same object. isPlayAnim is set when the claim starts and cleared when the
 * reward has been handed out, and blocks entering the game in between.
 */
#include "rounds/activity/BoardActivityMemoryRoundItem.h"

#include <exception>
#include <string>

#include "app/GameManager.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/ReplyRecords.h"
#include "app/records/ClassicRound.h"
#include "app/records/Collection.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/BoardActivityMemoryRoundStart.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityMemoryRoundItem);

namespace {

using Node = BoardActivityMemoryRoundItem;

// The node: the shared parts with its stars hidden, and the lock.
const RewardClaimNode::Look NodeLook{110.f, 150.f, 100.f,        76.f, 72.f,          64.f,
                                     30.f,  34.f,  {32.f, 56.f}, 64.f, {150.f, 30.f}, -66.f};

const engine::TemplateRegistration nodeTemplate(
    std::string(NSUICanvas::BoardFolder) + Node::TemplateName, [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect(Node::TemplateName, parent, {NodeLook.node, NodeLook.node});
      auto* node = root->addComponent<Node>();
      // The parts have to exist before the stars are hidden and before bindButtons, which skips
      // missing buttons and does nothing on a second call.
      node->buildParts(NodeLook);
      node->buildLock(NodeLook);
      for (auto* star : {&node->star1_, &node->star2_, &node->star3_}) (*star)->object().setActive(false);
      node->bindButtons();
      return root;
    });

void setSprite(const engine::Handle<engine::Image>& img, std::shared_ptr<engine::Sprite> s) {
  if (auto* i = img.get()) i->setSprite(std::move(s));
}

// A row that cannot be created costs just its own flight: the error is logged, null comes back,
// and the caller goes on with the next item.
template <class Row>
std::shared_ptr<Row> rowOf(int id) {
  try {
    return NSEntityFactory::create<Row>(id);
  } catch (const std::exception& e) {
    engine::Log::error("BoardActivityMemoryRoundItem::clamRoundReward: {}; no flight", e.what());
    return nullptr;
  }
}

}  // namespace

// Id 20007 becomes number 7, since FirstId is 20000.
std::string BoardActivityMemoryRoundItem::titleOf(int roundId) { return roundTitle(roundId - FirstId); }

void BoardActivityMemoryRoundItem::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<Node> self(this);
  if (auto* b = notPassBtn_.get())
    b->onClick.addListener([self] {
      if (self) self->enterGameClick();
    });
  if (auto* b = passBtn_.get())
    b->onClick.addListener([self] {
      if (self) self->passClick();
    });
}

void BoardActivityMemoryRoundItem::LoadData(std::shared_ptr<ClassicRound> row, ActivityMemoryRoundState state) {
  classicRound_ = std::move(row);
  state_ = state;
  // Without a row there is no cap type or title to show, so the look stays unchanged.
  if (!classicRound_) return;
  // The cap type selects both the animation frames and the still image; type 3, for example, loads
  // Images/Cap/Cap3.
  chooseFrames(static_cast<int>(classicRound_->capType));
  if (NSUICanvas* ui = RoundScreens::canvas())
    setSprite(CapImg_,
              ui->createSpriteByPath("Images/Cap/Cap" + std::to_string(static_cast<int>(classicRound_->capType))));
  // A node can be loaded again, so a pulse left from an earlier state is stopped first; only the
  // New case starts one again.
  if (auto* h = highlight_.get()) TransformExtend::stopAllAction(&h->transform());
  switch (state) {
    case ActivityMemoryRoundState::NotPass:
      show(CapImg_, true);
      show(lockImg_, true);
      show(passedImg_, false);
      show(highlight_, false);
      break;
    case ActivityMemoryRoundState::PassedNotCollect:
      // Set before the animation starts, so the node already counts as busy; clamRoundReward
      // clears it.
      isPlayAnim = true;
      show(CapImg_, true);
      show(lockImg_, false);
      show(passedImg_, false);
      show(highlight_, false);
      startAnimation();
      break;
    case ActivityMemoryRoundState::Collected:
      show(CapImg_, false);
      show(lockImg_, false);
      show(passedImg_, true);
      show(highlight_, false);
      break;
    case ActivityMemoryRoundState::New:
      pulseHighlight();
      show(CapImg_, true);
      show(lockImg_, false);
      show(passedImg_, false);
      break;
  }
  // The shadow goes with its cap.
  if (auto* cap = CapImg_.get()) show(CapShadow_, cap->object().activeSelf());
  if (auto* t = text_.get()) t->setText(titleOf(classicRound_->id()));
}

void BoardActivityMemoryRoundItem::enterGameClick() {
  // Locked, passed and collected rounds ignore the tap; the flag also rules out a tap while a
  // claim is running.
  if (state_ != ActivityMemoryRoundState::New || isPlayAnim) return;
  RoundScreens::tapSound();
  NSUICanvas* ui = RoundScreens::canvas();
  if (auto* start = ui ? ui->show<BoardActivityMemoryRoundStart>() : nullptr) start->loadData(classicRound_);
}

std::shared_ptr<NSAsyncNetEntity> BoardActivityMemoryRoundItem::newClaimRequest() {
  auto request = std::make_shared<UpdateActivityMemoryRoundStateWrapper>();
  // Without a row the request carries round id 0.
  request->roundId = classicRound_ ? classicRound_->id() : 0;
  // The caller gets the base type, while this member keeps the full type, whose outputGroupItems
  // and syncToMemory clamRoundReward needs.
  updateActivityMemoryRoundStateWrapper = request;
  return request;
}

void BoardActivityMemoryRoundItem::clamRoundReward() {
  GameManager* gm = GameManager::current();
  auto request = updateActivityMemoryRoundStateWrapper;
  NSUICanvas* ui = gm->canvas();
  // Without a request there are no flights, but the node still changes to its collected look
  // below.
  if (request)
    for (const auto& item : request->outputGroupItems) {
      if (!item) continue;
      switch (item->classType) {
        case ClassType::ItemType:
          if (auto row = rowOf<ConsumeItem>(item->itemId))
            if (row->itemType != ItemType::None) gm->playAnimatorConsumeItem(row, &transform(), item->itemNumber);
          break;
        case ClassType::Diamond:
          gm->playAnimatorDiamond(&transform(), item->itemNumber, ui ? &ui->transform() : nullptr);
          break;
        case ClassType::Money: {
          engine::SceneObject* lobby = parentMoneyTrans.get();
          // The coins get the lobby board as their target, or null if it is gone by then; diamonds
          // use the canvas instead.
          gm->playAnimatorMoney(&transform(), item->itemNumber, lobby ? &lobby->transform() : nullptr);
          break;
        }
        case ClassType::Border:
          if (auto row = rowOf<Border>(item->itemId)) gm->playAnimatorBorder(row, &transform());
          break;
        // Other reward types have no flight, which does not hold up the steps after the loop.
        default: break;
      }
    }
  show(CapImg_, false);
  show(CapShadow_, false);
  show(passedImg_, true);
  // Ends the busy time that LoadData began. The state moves to Collected along with it, so the
  // node does not become enterable.
  isPlayAnim = false;
  state_ = ActivityMemoryRoundState::Collected;
  // Runs once for the whole request, after the flights have been started from its items.
  if (request) request->syncToMemory();
}
