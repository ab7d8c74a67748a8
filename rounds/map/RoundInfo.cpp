/*
 * Drives one round's node on the map, from its layout to claiming its reward and opening its start
 * board. LoadData stores the records, then showLook draws the saved state and markCurrent corrects
 * it for the round that is next to play, so their order matters. Both buttons lead to
 * enterGameClick, which starts a claim or opens the board depending on roundData. A claim gets its
 * request from newClaimRequest and ends in clamRoundReward, and isPlayAnim blocks taps in between.
 */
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
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/start/BoardRoundNewOrOld.h"

ENGINE_REGISTER_COMPONENT(RoundInfo);

namespace {

// The node: the shared parts, the current round's title over the plain one, and the lock.
const RewardClaimNode::Look NodeLook{120.f, 170.f, 110.f,        84.f, 80.f,          70.f,
                                     34.f,  38.f,  {36.f, 62.f}, 72.f, {136.f, 32.f}, -70.f};

const engine::TemplateRegistration nodeTemplate(
    std::string(NSUICanvas::BoardFolder) + RoundInfo::TemplateName, [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect(RoundInfo::TemplateName, parent, {NodeLook.node, NodeLook.node});
      auto* node = root->addComponent<RoundInfo>();
      node->buildParts(NodeLook);
      engine::Text* current =
          NSUIBuild::text(NSUIBuild::rect("RoundText", &root->transform(), {136.f, 36.f}, {0.f, -72.f}), "", 26,
                          engine::Color::bytes(255, 230, 90));
      current->setRaycastTarget(false);
      node->roundText_ = current;
      node->buildLock(NodeLook);
      // This comes last because bindButtons marks the node as bound even when a button is missing:
      // called before the parts exist it would find no buttons, and a later call would return at
      // once.
      node->bindButtons();
      return root;
    });

std::shared_ptr<engine::Sprite> capSprite(int number) {
  NSUICanvas* ui = GameManager::current()->canvas();
  return ui ? ui->createSpriteByPath("Images/Cap/Cap" + std::to_string(number)) : nullptr;
}

void setSprite(const engine::Handle<engine::Image>& img, std::shared_ptr<engine::Sprite> s) {
  if (auto* i = img.get()) i->setSprite(std::move(s));
}

}  // namespace

std::string RoundInfo::titleOf(int round) { return roundTitle(round); }

void RoundInfo::bindButtons() {
  if (bound_) return;
  bound_ = true;
  // The listeners hold a handle instead of a bare pointer, so a click after the node is gone does
  // nothing.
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
  // Cap 1 stands for a round not yet reached; showLook and markCurrent replace it with the picture
  // for capType when the reward waits or the round is next to play.
  setSprite(CapImg_, capSprite(1));
  round = classicRound_->id();
  bigRound = classicRoundBig_->id();
  showLook();
  if (auto* t = text_.get()) t->setText(titleOf(round));

  GameManager* gm = GameManager::current();
  // A reward still waiting is claimed without a tap; isPlayAnim is set first so that taps are
  // ignored meanwhile.
  if (roundData && roundData->state == RoundState::PassedNotCollect) {
    isPlayAnim = true;
    startAnimation();
    gm->RequestStoreReview();
  }
  // The flag is cleared at once, so a node loaded later does not repeat the hand-over. The handle
  // covers a node that goes away with its panel during the 1.5 seconds of waiting.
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
  // The old record is dropped first, so a round without an entry in the player's data falls
  // through to the locked look at the end.
  roundData.reset();
  if (player) {
    auto it = player->serverRoundDatas.find(round);
    if (it != player->serverRoundDatas.end()) roundData = it->second;
  }
  const engine::Handle<engine::Image>* stars[] = {&star1_, &star2_, &star3_};
  if (roundData) {
    for (int k = 1; k <= 3; ++k) {
      show(*stars[k - 1], true);
      // With star at 2, stars 1 and 2 turn white and star 3 black.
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

// The round after player->round is the current one: with 5 stored there, node 6 pulses and loses
// its lock, nodes up to 5 show their plain title, and nodes from 7 on hide it.
void RoundInfo::markCurrent() {
  GameManager* gm = GameManager::current();
  auto player = gm->playerData;
  const bool hasRound = player && player->round != NSObj::default_value;
  if (hasRound && player->round + 1 == round) {
    pulseHighlight();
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
  // hasRound is tested first, because player may be null when it is false.
  show(text_, hasRound && player->round >= round);
  show(highlight_, false);
}

void RoundInfo::reopenStartBoard() {
  if (boardRoundNewOrOld) return;
  enterGameClick();
}

void RoundInfo::enterGameClick() {
  if (isPlayAnim) return;
  // A waiting reward goes before play: the tap starts the claim and no board opens.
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
  // clamRoundReward reads the answer through this pointer, since the base class receives the
  // request only as an NSAsyncNetEntity.
  updateAdventureRoundStateWrapper = request;
  return request;
}

void RoundInfo::clamRoundReward() {
  auto request = updateAdventureRoundStateWrapper;
  GameManager* gm = GameManager::current();
  if (request) gm->playAnimatorRewardItems(request->outputGroupItems, &transform());
  showCap(false);
  show(passedImg_, true);
  // Taps work again even when there is no request; only the reward flights and the copy into the
  // player's data depend on one.
  isPlayAnim = false;
  if (!request) return;
  request->syncToMemory();
  // The node reads the copied record, so a later tap opens the round instead of claiming again.
  if (auto player = gm->playerData) {
    auto it = player->serverRoundDatas.find(round);
    if (it != player->serverRoundDatas.end()) roundData = it->second;
  }
}
