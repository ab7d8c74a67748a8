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
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/activity/BoardActivityMemoryRoundStart.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardActivityMemoryRoundItem);

namespace {

using Node = BoardActivityMemoryRoundItem;

engine::Image* picture(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at,
                       const std::string& sprite, bool hitTarget = false) {
  engine::Image* img = NSUIBuild::image(NSUIBuild::rect(name, parent, size, at), sprite);
  img->setRaycastTarget(hitTarget);
  return img;
}

// The node: the highlight behind, a base, the cap (the enter button) with its shadow, the passed
// mark, the title below and the lock over everything, so a locked node's taps land on the lock.
const engine::TemplateRegistration nodeTemplate(
    std::string(NSUICanvas::BoardFolder) + Node::TemplateName, [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect(Node::TemplateName, parent, {110.f, 110.f});
      engine::Transform* t = &root->transform();
      engine::Image* highlight = picture("Highlight", t, {150.f, 150.f}, {0.f, 0.f}, "Images/RoundInfo/highlight");
      engine::SceneObject* base = NSUIBuild::rect("PassButton", t, {100.f, 100.f});
      NSUIBuild::image(base, "Images/RoundInfo/node");
      auto* passButton = base->addComponent<engine::Button>();
      engine::Image* shadow = picture("CapShadow", t, {76.f, 76.f}, {4.f, -6.f}, "Images/RoundInfo/shadowFrame10");
      engine::Image* cap = picture("CapImg", t, {72.f, 72.f}, {0.f, 0.f}, "Images/Cap/Cap1", true);
      auto* capButton = cap->object().addComponent<engine::Button>();
      engine::Image* passed = picture("PassedImg", t, {64.f, 64.f}, {0.f, 0.f}, "Images/RoundInfo/passed");
      engine::Image* s1 = picture("Star1", t, {30.f, 30.f}, {-32.f, 56.f}, "Images/UI/star");
      engine::Image* s2 = picture("Star2", t, {34.f, 34.f}, {0.f, 64.f}, "Images/UI/star");
      engine::Image* s3 = picture("Star3", t, {30.f, 30.f}, {32.f, 56.f}, "Images/UI/star");
      engine::Text* title = NSUIBuild::text(NSUIBuild::rect("Text", t, {150.f, 30.f}, {0.f, -66.f}), "", 22,
                                            engine::Color::bytes(255, 250, 235));
      title->setRaycastTarget(false);
      engine::Image* lock = picture("LockImg", t, {110.f, 110.f}, {0.f, 0.f}, "Images/RoundInfo/lock", true);
      auto* node = root->addComponent<Node>();
      node->highlight_ = highlight;
      node->passBtn_ = passButton;
      node->notPassBtn_ = capButton;
      node->CapShadow_ = shadow;
      node->CapImg_ = cap;
      node->passedImg_ = passed;
      node->star1_ = s1;
      node->star2_ = s2;
      node->star3_ = s3;
      node->text_ = title;
      node->lockImg_ = lock;
      node->usePlaceholderFrames();
      for (engine::Image* star : {s1, s2, s3}) star->object().setActive(false);
      highlight->object().setActive(false);
      passed->object().setActive(false);
      node->bindButtons();
      return root;
    });

template <class T>
void show(const engine::Handle<T>& c, bool shown) {
  if (auto* i = c.get()) i->object().setActive(shown);
}

void setSprite(const engine::Handle<engine::Image>& img, std::shared_ptr<engine::Sprite> s) {
  if (auto* i = img.get()) i->setSprite(std::move(s));
}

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

std::string BoardActivityMemoryRoundItem::titleOf(int roundId) {
  std::string title = NSLocalize::localizeForCode("第{0}关");
  const auto at = title.find("{0}");
  if (at != std::string::npos) title.replace(at, 3, std::to_string(roundId - FirstId));
  return title;
}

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
  if (!classicRound_) return;
  chooseFrames(static_cast<int>(classicRound_->capType));
  if (NSUICanvas* ui = RoundScreens::canvas())
    setSprite(CapImg_,
              ui->createSpriteByPath("Images/Cap/Cap" + std::to_string(static_cast<int>(classicRound_->capType))));
  if (auto* h = highlight_.get()) TransformExtend::stopAllAction(&h->transform());
  switch (state) {
    case ActivityMemoryRoundState::NotPass:
      show(CapImg_, true);
      show(lockImg_, true);
      show(passedImg_, false);
      show(highlight_, false);
      break;
    case ActivityMemoryRoundState::PassedNotCollect:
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
      if (auto* h = highlight_.get()) {
        h->object().setActive(true);
        TransformExtend::runAction(
            &h->transform(), std::make_shared<NSRepeatForever>(
                                 std::make_shared<NSSequence>(std::vector<std::shared_ptr<NSFiniteTimeAction>>{
                                     std::make_shared<NSFadeTo>(1.f, 0.8f), std::make_shared<NSDelayTime>(0.7f),
                                     std::make_shared<NSFadeTo>(0.58f, 0.8f), std::make_shared<NSDelayTime>(0.2f)})));
      }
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
  if (state_ != ActivityMemoryRoundState::New || isPlayAnim) return;
  RoundScreens::tapSound();
  NSUICanvas* ui = RoundScreens::canvas();
  if (auto* start = ui ? ui->show<BoardActivityMemoryRoundStart>() : nullptr) start->loadData(classicRound_);
}

std::shared_ptr<NSAsyncNetEntity> BoardActivityMemoryRoundItem::newClaimRequest() {
  auto request = std::make_shared<UpdateActivityMemoryRoundStateWrapper>();
  request->roundId = classicRound_ ? classicRound_->id() : 0;
  updateActivityMemoryRoundStateWrapper = request;
  return request;
}

void BoardActivityMemoryRoundItem::clamRoundReward() {
  GameManager* gm = GameManager::current();
  auto request = updateActivityMemoryRoundStateWrapper;
  NSUICanvas* ui = gm->canvas();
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
          gm->playAnimatorMoney(&transform(), item->itemNumber, lobby ? &lobby->transform() : nullptr);
          break;
        }
        case ClassType::Border:
          if (auto row = rowOf<Border>(item->itemId)) gm->playAnimatorBorder(row, &transform());
          break;
        default: break;
      }
    }
  show(CapImg_, false);
  show(CapShadow_, false);
  show(passedImg_, true);
  isPlayAnim = false;
  state_ = ActivityMemoryRoundState::Collected;
  if (request) request->syncToMemory();
}
