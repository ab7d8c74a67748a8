#pragma once
// A round of a map as a node, whose passed round's reward may wait to be
// claimed. It holds the node's parts (the highlight, the tap areas, the cap
// with its shadow, the passed mark, three stars, the title and the lock) and
// the claim: the claim request, then the cap's claim animation in the fixed step (the frames named
// by `currentAnimationFrame`, each shown `currentDelayTime`, with the shadow's
// frames), then the node's own end of the claim (`clamRoundReward`: the
// reward flights, the passed mark, the reply copied). The adventure map's
// round node and the memory activity's node are such nodes; each makes its
// own claim request and hands out its reward its own way.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

class NSAsyncNetEntity;

class RewardClaimNode : public engine::Component {
 public:
  using Frames = std::vector<std::shared_ptr<engine::Sprite>>;

  // The sizes of a node's layout: the node, its highlight, base, shadow, cap and passed mark; the
  // two side stars (the right one at `sideStarAt`, the left one its mirror) and the middle one; the
  // title below.
  struct Look {
    float node, highlight, base, shadow, cap, passed;
    float sideStar, middleStar;
    engine::Vector2 sideStarAt;
    float middleStarY;
    engine::Vector2 titleSize;
    float titleY;
  };

  engine::Handle<engine::Button> notPassBtn_, passBtn_;
  engine::Handle<engine::Text> text_;
  engine::Handle<engine::Image> highlight_, passedImg_, lockImg_;
  engine::Handle<engine::Image> star1_, star2_, star3_;
  engine::Handle<engine::Image> CapImg_, CapShadow_;
  // The claim frames of the caps 100 to 106 and 200, the set in use and the shadow's frames.
  Frames sprites100, sprites101, sprites102, sprites103, sprites104, sprites105, sprites106, sprites200;
  Frames sprites, spritesShadow;
  std::array<int, 6> currentAnimationFrame{10, 9, 8, 7, 6, 5};
  float currentDelayTime = 0.05f;
  // The claim animation is running.
  bool isStart = false;
  // Time spent on the current frame.
  float animTimer = 0.f;
  // The next position of `currentAnimationFrame` to show.
  int frameIndex = 0;
  // The claim request is under way.
  bool isExeCheck = false;
  // The current frame has been shown.
  bool isExe = false;
  // A claim is pending or running: the node's taps are ignored.
  bool isPlayAnim = false;

  // Builds the node's parts on its object, back to front, up to the title: the highlight (hidden), a
  // base that takes taps, the cap (also a tap area) with its shadow, the passed mark (hidden), the
  // stars and the title; the claim frames are the placeholders.
  void buildParts(const Look& look);
  // The lock over everything, last: a locked node's taps land on it, and it answers none.
  void buildLock(const Look& look);
  // "第{0}关" with {0} = `number`, localised.
  static std::string roundTitle(int number);

  // The layout's placeholder frames: one set of claim frames for every cap, and the shadow's.
  void usePlaceholderFrames();
  // Starts the claim unless its animation is running.
  void startAnimation();
  // Ends the claim, once the animation has shown its last frame.
  virtual void clamRoundReward() = 0;

 protected:
  void fixedUpdate() override;

  // The highlight shown, pulsing for as long as the node lives.
  void pulseHighlight();
  template <class T>
  static void show(const engine::Handle<T>& c, bool shown) {
    if (auto* i = c.get()) i->object().setActive(shown);
  }

  // A new claim request of this node, kept by the node for `clamRoundReward`.
  virtual std::shared_ptr<NSAsyncNetEntity> newClaimRequest() = 0;
  // The frame set of a round with cap `capType`; a cap without a set of its own keeps the set in use.
  void chooseFrames(int capType);

 private:
  // The claim: the request, and the animation once the server has accepted it.
  engine::Task startAnimationIE();
};
