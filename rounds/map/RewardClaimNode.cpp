#include "rounds/map/RewardClaimNode.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/NSAsyncNetEntity.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "rounds/activity/TaskGuard.h"

namespace {

RewardClaimNode::Frames frames(const std::string& prefix) {
  RewardClaimNode::Frames out;
  for (int i = 0; i <= 10; ++i) out.push_back(engine::Resources::shared().loadSprite(prefix + std::to_string(i)));
  return out;
}

void setSprite(const engine::Handle<engine::Image>& img, std::shared_ptr<engine::Sprite> s) {
  if (auto* i = img.get()) i->setSprite(std::move(s));
}

}  // namespace

void RewardClaimNode::usePlaceholderFrames() {
  const Frames capFrames = frames("Images/RoundInfo/capFrame");
  sprites = capFrames;
  sprites100 = sprites101 = sprites102 = sprites103 = capFrames;
  sprites104 = sprites105 = sprites106 = sprites200 = capFrames;
  spritesShadow = frames("Images/RoundInfo/shadowFrame");
}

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
  if (!isStart) startTask(startAnimationIE());
}

engine::Task RewardClaimNode::startAnimationIE() {
  if (isExeCheck) co_return;
  isExeCheck = true;
  TaskGuard hold(isExeCheck, this);
  std::shared_ptr<NSAsyncNetEntity> request = newClaimRequest();
  co_await request->sync();
  if (!request->hasServerError()) {
    animTimer = 0.f;
    frameIndex = 0;
    isExe = false;
    isStart = true;
  }
}

void RewardClaimNode::fixedUpdate() {
  if (!isStart) return;
  if (!isExe) {
    const size_t frame = static_cast<size_t>(currentAnimationFrame[static_cast<size_t>(frameIndex)]);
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
  animTimer += GameManager::fixedDeltaTime();
}
