#include "rounds/map/RoundInfo.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "app/net/RoundRoutes.h"
#include "app/records/ClassicRound.h"
#include "app/records/RoundChapters.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/start/BoardRoundNewOrOld.h"

ENGINE_REGISTER_COMPONENT(RoundInfo);

namespace {

const engine::Color Ink = engine::Color::bytes(255, 250, 235);

engine::Image* picture(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at,
                       const std::string& sprite, bool hitTarget = false) {
  engine::Image* img = NSUIBuild::image(NSUIBuild::rect(name, parent, size, at), sprite);
  img->setRaycastTarget(hitTarget);
  return img;
}

// The node: a base that takes taps, the cap picture (also a tap area) with its shadow, stars above,
// the title below, the passed mark, the pulsing highlight behind, and the lock over everything: a
// locked node's taps land on the lock, which answers none, so only open nodes can be tapped.
const engine::TemplateRegistration nodeTemplate(
    std::string(NSUICanvas::BoardFolder) + RoundInfo::TemplateName, [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect(RoundInfo::TemplateName, parent, {120.f, 120.f});
      engine::Transform* t = &root->transform();
      engine::Image* highlight = picture("Highlight", t, {170.f, 170.f}, {0.f, 0.f}, "Images/RoundInfo/highlight");
      engine::SceneObject* base = NSUIBuild::rect("PassButton", t, {110.f, 110.f});
      NSUIBuild::image(base, "Images/RoundInfo/node");
      auto* passButton = base->addComponent<engine::Button>();
      engine::Image* shadow = picture("CapShadow", t, {84.f, 84.f}, {4.f, -6.f}, "Images/RoundInfo/shadowFrame10");
      engine::Image* cap = picture("CapImg", t, {80.f, 80.f}, {0.f, 0.f}, "Images/Cap/Cap1", true);
      auto* capButton = cap->object().addComponent<engine::Button>();
      engine::Image* passed = picture("PassedImg", t, {70.f, 70.f}, {0.f, 0.f}, "Images/RoundInfo/passed");
      engine::Image* s1 = picture("Star1", t, {34.f, 34.f}, {-36.f, 62.f}, "Images/UI/star");
      engine::Image* s2 = picture("Star2", t, {38.f, 38.f}, {0.f, 72.f}, "Images/UI/star");
      engine::Image* s3 = picture("Star3", t, {34.f, 34.f}, {36.f, 62.f}, "Images/UI/star");
      engine::Text* title = NSUIBuild::text(NSUIBuild::rect("Text", t, {136.f, 32.f}, {0.f, -70.f}), "", 22, Ink);
      title->setRaycastTarget(false);
      engine::Text* current = NSUIBuild::text(NSUIBuild::rect("RoundText", t, {136.f, 36.f}, {0.f, -72.f}), "", 26,
                                              engine::Color::bytes(255, 230, 90));
      current->setRaycastTarget(false);
      engine::Image* lock = picture("LockImg", t, {120.f, 120.f}, {0.f, 0.f}, "Images/RoundInfo/lock", true);
      auto* node = root->addComponent<RoundInfo>();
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
      node->roundText_ = current;
      node->lockImg_ = lock;
      node->usePlaceholderFrames();
      highlight->object().setActive(false);
      passed->object().setActive(false);
      current->setText("");
      node->bindButtons();
      return root;
    });

template <class T>
void show(const engine::Handle<T>& c, bool shown) {
  if (auto* i = c.get()) i->object().setActive(shown);
}

std::shared_ptr<engine::Sprite> capSprite(int number) {
  NSUICanvas* ui = GameManager::current()->canvas();
  return ui ? ui->createSpriteByPath("Images/Cap/Cap" + std::to_string(number)) : nullptr;
}

void setSprite(const engine::Handle<engine::Image>& img, std::shared_ptr<engine::Sprite> s) {
  if (auto* i = img.get()) i->setSprite(std::move(s));
}

}  // namespace

std::string RoundInfo::titleOf(int round) {
  std::string title = NSLocalize::localizeForCode("第{0}关");
  const auto at = title.find("{0}");
  if (at != std::string::npos) title.replace(at, 3, std::to_string(round));
  return title;
}

void RoundInfo::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<RoundInfo> self(this);
  for (engine::Button* b : {notPassBtn_.get(), passBtn_.get()})
    if (b)
      b->onClick.addListener([self] {
        if (self) self->enterGameClick();
      });
}

void RoundInfo::LoadData(std::shared_ptr<ClassicRound> roundRow, std::shared_ptr<ClassicRoundBig> chapter) {
  classicRound_ = std::move(roundRow);
  classicRoundBig_ = std::move(chapter);
  if (!classicRound_ || !classicRoundBig_) return;
  chooseFrames(static_cast<int>(classicRound_->capType));
  setSprite(CapImg_, capSprite(1));
  round = classicRound_->id();
  bigRound = classicRoundBig_->id();
  showLook();
  if (auto* t = text_.get()) t->setText(titleOf(round));

  GameManager* gm = GameManager::current();
  if (roundData && roundData->state == RoundState::PassedNotCollect) {
    isPlayAnim = true;
    startAnimation();
    gm->RequestStoreReview();
  }
  if (gm->isStartNewRound && gm->gameRound == round) {
    gm->isStartNewRound = false;
    engine::Handle<RoundInfo> self(this);
    TransformExtend::runActions(
        &transform(), {std::make_shared<NSDelayTime>(StartNewRoundDelay), std::make_shared<NSCallFunc>([self] {
                         if (self) self->reopenStartBoard();
                       })});
  }
  if (gm->isReStartRound && gm->gameRound == round) {
    gm->isReStartRound = false;
    reopenStartBoard();
  }
  markCurrent();
}

void RoundInfo::showLook() {
  auto player = GameManager::current()->playerData;
  roundData.reset();
  if (player) {
    auto it = player->serverRoundDatas.find(round);
    if (it != player->serverRoundDatas.end()) roundData = it->second;
  }
  const engine::Handle<engine::Image>* stars[] = {&star1_, &star2_, &star3_};
  if (roundData) {
    for (int k = 1; k <= 3; ++k) {
      show(*stars[k - 1], true);
      if (auto* s = stars[k - 1]->get())
        s->setColor(k <= roundData->star ? engine::Color::white() : engine::Color::black());
    }
    switch (roundData->state) {
      case RoundState::Collected:
        showCap(false);
        show(lockImg_, false);
        show(passedImg_, true);
        break;
      case RoundState::PassedNotCollect:
        setSprite(CapImg_, capSprite(static_cast<int>(classicRound_->capType)));
        showCap(true);
        show(passedImg_, false);
        show(lockImg_, false);
        break;
      default:
        show(lockImg_, true);
        showCap(true);
        show(passedImg_, false);
        break;
    }
    return;
  }
  for (const auto* s : stars) {
    if (auto* img = s->get()) img->setColor(engine::Color::black());
    show(*s, false);
  }
  show(lockImg_, true);
  showCap(true);
  show(passedImg_, false);
}

void RoundInfo::showCap(bool shown) {
  show(CapImg_, shown);
  show(CapShadow_, shown);
}

void RoundInfo::markCurrent() {
  GameManager* gm = GameManager::current();
  auto player = gm->playerData;
  const bool hasRound = player && player->round != NSObj::default_value;
  if (hasRound && player->round + 1 == round) {
    if (auto* h = highlight_.get()) {
      h->object().setActive(true);
      TransformExtend::stopAllAction(&h->transform());
      TransformExtend::runAction(
          &h->transform(), std::make_shared<NSRepeatForever>(
                               std::make_shared<NSSequence>(std::vector<std::shared_ptr<NSFiniteTimeAction>>{
                                   std::make_shared<NSFadeTo>(1.f, 0.8f), std::make_shared<NSDelayTime>(0.7f),
                                   std::make_shared<NSFadeTo>(0.58f, 0.8f), std::make_shared<NSDelayTime>(0.2f)})));
    }
    show(lockImg_, false);
    setSprite(CapImg_, capSprite(static_cast<int>(classicRound_->capType)));
    if (auto* t = roundText_.get()) t->setText(titleOf(round));
    if (auto* t = text_.get()) t->setText("");
    // The player card stands on the current node; without its layout the node goes on without it.
    if (NSUICanvas* ui = gm->canvas())
      if (engine::Component* card = ui->show(std::string_view("BoardBorderBadge"), &transform()))
        card->transform().setLocalPosition({-4.f, 80.f, 0.f});
    return;
  }
  show(text_, hasRound && player->round >= round);
  show(highlight_, false);
}

void RoundInfo::reopenStartBoard() {
  if (boardRoundNewOrOld) return;
  enterGameClick();
}

void RoundInfo::enterGameClick() {
  if (isPlayAnim) return;
  if (roundData && roundData->state == RoundState::PassedNotCollect) {
    isPlayAnim = true;
    startAnimation();
    return;
  }
  GameManager* gm = GameManager::current();
  if (round >= gm->minShowRound && round <= gm->maxShowRound && gm->lastShowBoard == "BoardStar")
    gm->resetLastShowBoard();
  gm->playSoundEffect("Audio/tap_button");
  NSUICanvas* ui = gm->canvas();
  BoardRoundNewOrOld* board = ui ? ui->show<BoardRoundNewOrOld>() : nullptr;
  boardRoundNewOrOld = board;
  if (board) board->loadData(classicRound_);
}

std::shared_ptr<NSAsyncNetEntity> RoundInfo::newClaimRequest() {
  auto request = std::make_shared<UpdateAdventureRoundStateWrapper>();
  request->roundId = round;
  request->bigRoundId = bigRound;
  updateAdventureRoundStateWrapper = request;
  return request;
}

void RoundInfo::clamRoundReward() {
  auto request = updateAdventureRoundStateWrapper;
  GameManager* gm = GameManager::current();
  if (request) gm->playAnimatorRewardItems(request->outputGroupItems, &transform());
  showCap(false);
  show(passedImg_, true);
  isPlayAnim = false;
  if (!request) return;
  request->syncToMemory();
  // The node reads the copied record, so a later tap opens the round instead of claiming again.
  if (auto player = gm->playerData) {
    auto it = player->serverRoundDatas.find(round);
    if (it != player->serverRoundDatas.end()) roundData = it->second;
  }
}
