/*
 * Builds the visual parts of a map node and plays the claim of its reward. startAnimation launches
 * a coroutine that sends the subclass's request; if the server reports no error, it resets the
 * animation state and sets isStart. From then on fixedUpdate steps the cap and its shadow through
 * the listed frames and finally calls the subclass's clamRoundReward. The coroutine and the fixed
 * step communicate only through the member flags, so their order matters.
 */
#include "rounds/map/RewardClaimNode.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/NSAsyncNetEntity.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "rounds/activity/TaskGuard.h"

namespace {

// Loads eleven sprites, prefix0 to prefix10, so a sprite's index equals the number in its name.
// The values in currentAnimationFrame rely on this.
RewardClaimNode::Frames frames(const std::string& prefix) {
  RewardClaimNode::Frames out;
  for (int i = 0; i <= 10; ++i) out.push_back(engine::Resources::shared().loadSprite(prefix + std::to_string(i)));
  return out;
}

void setSprite(const engine::Handle<engine::Image>& img, std::shared_ptr<engine::Sprite> s) {
  if (auto* i = img.get()) i->setSprite(std::move(s));
}

// Pictures ignore taps unless asked otherwise, so that those lying over a button do not block it.
engine::Image* picture(const char* name, engine::Transform* parent, float size, engine::Vector2 at,
                       const std::string& sprite, bool hitTarget = false) {
  engine::Image* img = NSUIBuild::image(NSUIBuild::rect(name, parent, {size, size}, at), sprite);
  img->setRaycastTarget(hitTarget);
  return img;
}

}  // namespace

void RewardClaimNode::buildParts(const Look& look) {
  engine::Transform* t = &transform();
  highlight_ = picture("Highlight", t, look.highlight, {0.f, 0.f}, "Images/RoundInfo/highlight");
  engine::SceneObject* base = NSUIBuild::rect("PassButton", t, {look.base, look.base});
  NSUIBuild::image(base, "Images/RoundInfo/node");
  passBtn_ = base->addComponent<engine::Button>();
  CapShadow_ = picture("CapShadow", t, look.shadow, {4.f, -6.f}, "Images/RoundInfo/shadowFrame10");
  // The cap is a hit target because it carries notPassBtn_; it lies over the base, which carries
  // passBtn_.
  engine::Image* cap = picture("CapImg", t, look.cap, {0.f, 0.f}, "Images/Cap/Cap1", true);
  CapImg_ = cap;
  notPassBtn_ = cap->object().addComponent<engine::Button>();
  passedImg_ = picture("PassedImg", t, look.passed, {0.f, 0.f}, "Images/RoundInfo/passed");
  const engine::Vector2 side = look.sideStarAt;
  // The left star mirrors the right one: with sideStarAt {60, 40} it lands at {-60, 40}.
  star1_ = picture("Star1", t, look.sideStar, {-side.x, side.y}, "Images/UI/star");
  star2_ = picture("Star2", t, look.middleStar, {0.f, look.middleStarY}, "Images/UI/star");
  star3_ = picture("Star3", t, look.sideStar, side, "Images/UI/star");
  engine::Text* title = NSUIBuild::text(NSUIBuild::rect("Text", t, look.titleSize, {0.f, look.titleY}), "", 22,
                                        engine::Color::bytes(255, 250, 235));
  title->setRaycastTarget(false);
  text_ = title;
  usePlaceholderFrames();
  show(highlight_, false);
  show(passedImg_, false);
}

void RewardClaimNode::buildLock(const Look& look) {
  lockImg_ = picture("LockImg", &transform(), look.node, {0.f, 0.f}, "Images/RoundInfo/lock", true);
}

// Replaces the first {0}, three characters long: 12 gives "第12关" when the text is not translated.
// A translation without the placeholder is returned as it is, without a number.
std::string RewardClaimNode::roundTitle(int number) {
  std::string title = NSLocalize::localizeForCode("第{0}关");
  const auto at = title.find("{0}");
  if (at != std::string::npos) title.replace(at, 3, std::to_string(number));
  return title;
}

void RewardClaimNode::pulseHighlight() {
  engine::Image* h = highlight_.get();
  if (!h) return;
  h->object().setActive(true);
  // Clears an earlier pulse first, so repeated calls do not stack. One cycle takes 0.8 + 0.7 + 0.8
  // + 0.2 = 2.5 s.
  TransformExtend::stopAllAction(&h->transform());
  TransformExtend::runAction(
      &h->transform(),
      std::make_shared<NSRepeatForever>(std::make_shared<NSSequence>(std::vector<std::shared_ptr<NSFiniteTimeAction>>{
          std::make_shared<NSFadeTo>(1.f, 0.8f), std::make_shared<NSDelayTime>(0.7f),
          std::make_shared<NSFadeTo>(0.58f, 0.8f), std::make_shared<NSDelayTime>(0.2f)})));
}

void RewardClaimNode::usePlaceholderFrames() {
  const Frames capFrames = frames("Images/RoundInfo/capFrame");
  sprites = capFrames;
  sprites100 = sprites101 = sprites102 = sprites103 = capFrames;
  sprites104 = sprites105 = sprites106 = sprites200 = capFrames;
  spritesShadow = frames("Images/RoundInfo/shadowFrame");
}

// Copies the chosen set into `sprites`, which fixedUpdate reads. For an unlisted type the set from
// an earlier call remains, not necessarily the placeholder.
void RewardClaimNode::chooseFrames(int capType) {
  switch (capType) {
    case 100: sprites = sprites100; break;
    case 101: sprites = sprites101; break;
    case 102: sprites = sprites102; break;
    case 103: sprites = sprites103; break;
    case 104: sprites = sprites104; break;
    case 105: sprites = sprites105; break;
    case 106: sprites = sprites106; break;
    case 200: sprites = sprites200; break;
    default: break;
  }
}

void RewardClaimNode::startAnimation() {
  // isStart covers only the running animation; while the request is still waiting, isExeCheck
  // turns a second claim away inside the coroutine.
  if (!isStart) startTask(startAnimationIE());
}

engine::Task RewardClaimNode::startAnimationIE() {
  if (isExeCheck) co_return;
  isExeCheck = true;
  TaskGuard hold(isExeCheck, this);
  std::shared_ptr<NSAsyncNetEntity> request = newClaimRequest();
  co_await request->sync();
  // On a server error isStart stays false, so neither the animation nor clamRoundReward runs.
  if (!request->hasServerError()) {
    animTimer = 0.f;
    frameIndex = 0;
    isExe = false;
    isStart = true;
  }
}

// Each frame takes two phases: show it once, then wait until the timer reaches currentDelayTime.
// frameIndex already points past the shown frame, so with six entries it equals 6 after the last
// one, and the claim ends only when that frame's time is up.
void RewardClaimNode::fixedUpdate() {
  if (!isStart) return;
  if (!isExe) {
    const size_t frame = static_cast<size_t>(currentAnimationFrame[static_cast<size_t>(frameIndex)]);
    // A frame number beyond the loaded set leaves the picture unchanged, but the sequence still
    // advances and the claim still ends.
    if (frame < sprites.size()) setSprite(CapImg_, sprites[frame]);
    if (frame < spritesShadow.size()) setSprite(CapShadow_, spritesShadow[frame]);
    frameIndex += 1;
    isExe = true;
  }
  if (animTimer >= currentDelayTime) {
    animTimer = 0.f;
    isExe = false;
    if (frameIndex == static_cast<int>(currentAnimationFrame.size())) {
      isStart = false;
      clamRoundReward();
    }
  }
  // Added after the test, also in the step that reset the timer. With a 0.02 s step and a 0.05 s
  // delay, the first frame lasts four steps and the following ones three.
  animTimer += GameManager::fixedDeltaTime();
}
