#pragma once
// Reward flights: diamonds and coins that scatter from where a reward was
// shown and home in on their counter, consumable icons that drop to the bottom
// edge, a new border revealed until the player closes it, a star for the star
// counter, and the launch flights of a round start that fly from the energy
// or play counter and then load the game scene. Pieces are opened from their
// templates, move by actions on game time and destroy themselves when they land
// (the launch flights end with the scene change).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "framework/actions/NSBezier.h"
#include "framework/data/NSGameManager.h"

namespace engine {
class Transform;
class SceneObject;
class Image;
class Button;
}  // namespace engine

class ConsumeItem;
class Border;
class Item;

namespace RewardFlights {

// Pieces of a diamond reward: the count up to 20, then 35, 50 and 60; none for 0 or less.
int diamondPieces(int count);
// Pieces of a coin reward: 20 up to 100, 35 up to 1000, else 50; none for 0 or less.
int moneyPieces(int count);
// The counting step a reward sets for its counter.
int countingStep(int count);
// Seconds from the start of a scatter piece's flight to its landing.
float landingTime(int index, float perIndex);
// `target`'s world position as a local position under `parent` (null: the world), so a piece
// lands on its counter whatever the two hang under.
engine::Vector3 localTarget(const engine::Transform* parent, const engine::Transform& target);
// The launch curve from `start` to `end` (r the random lift, W and H the pad factors).
NSBezier launchCurve(engine::Vector3 start, engine::Vector3 end, int r, int W, int H);
// The template path of a flight type.
std::string templatePath(const std::string& typeName);

}  // namespace RewardFlights

// One diamond or coin of a reward flight.
class FlyScatterPiece : public engine::Component {
 public:
  // Scatters around where it was opened, waits, then flies to `end` (local position) and goes.
  void LoadData(engine::Vector3 end, int index);

 protected:
  virtual const char* landingSound() const = 0;
};

class FlyDiamond : public FlyScatterPiece {
 protected:
  const char* landingSound() const override { return "Audio/get_diamond"; }
};

class FlyMoney : public FlyScatterPiece {
 protected:
  const char* landingSound() const override { return "Audio/get_money"; }
};

// One consumable-item icon: scatters, then drops to the bottom edge of the screen.
class FlyConsumeItem : public engine::Component {
 public:
  engine::Handle<engine::Image> backgroundImg_;
  engine::Handle<engine::Image> itemImg_;
  std::shared_ptr<ConsumeItem> consumeItem_;
  void LoadData(std::shared_ptr<ConsumeItem> consumeItem, int index);
};

// A new border shown in the middle of the screen until its close button is tapped.
class FlyBorder : public engine::Component {
 public:
  engine::Handle<engine::Image> itemImg_;
  engine::Handle<engine::SceneObject> fx_;
  engine::Handle<engine::Button> closeButton_;
  std::shared_ptr<Border> border_;
  void LoadData(std::shared_ptr<Border> border);
  void closeClick();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};

// One star that flies to the star counter.
class FlyStar : public engine::Component {
 public:
  void LoadData(engine::Vector3 end);
};

// The energy icon of a round start: follows the launch curve, then loads the game scene.
class FlyEnergy : public engine::Component {
 public:
  int kPadRadioWidth = 1;
  int kPadRadioHeight = 1;
  void LoadData(engine::Vector3 end, int index);
};

// The play token of an activity start: follows the launch curve, then loads `scene`.
class FlyActivityTimes : public engine::Component {
 public:
  int kPadRadioWidth = 1;
  int kPadRadioHeight = 1;
  void LoadData(engine::Vector3 end, int index, NSSceneType scene);
};

// Starts the flights. `parent` is where the reward was shown; the pieces are made under it and
// then moved (keeping their world place) to `flyLayer`, the UI canvas.
namespace RewardFlightLauncher {
// Flies diamonds to the first diamond counter under `counterRoot` and sets the diamond step.
// Answers the number of pieces (none for a reward of 0 or less).
int playAnimatorDiamond(engine::Transform* parent, int count, engine::Transform* counterRoot,
                        engine::Transform* flyLayer);
// Flies coins to the first money counter under `counterRoot` (the pieces end up under it) and
// sets the money step.
int playAnimatorMoney(engine::Transform* parent, int count, engine::Transform* counterRoot);
// `count` icons of a consumable item (none for 0 or less).
int playAnimatorConsumeItem(std::shared_ptr<ConsumeItem> consumeItem, engine::Transform* parent, int count,
                            engine::Transform* flyLayer);
FlyBorder* playAnimatorBorder(std::shared_ptr<Border> border, engine::Transform* parent, engine::Transform* flyLayer);
// A star to the first star counter under `counterRoot` (the piece ends up under it).
FlyStar* playAnimatorStar(engine::Transform* parent, engine::Transform* counterRoot);
// The launch of an adventure round: flies from the first active energy counter under
// `counterRoot` to `parent`; with no counter to fly from the game scene loads at once.
FlyEnergy* playAnimatorEnergy(engine::Transform* counterRoot, engine::Transform* parent);
// The launch of an activity: the token starts on the first unlit play image of the counter.
FlyActivityTimes* playAnimatorActivityMemoryTimes(engine::Transform* counterRoot, engine::Transform* parent);
FlyActivityTimes* playAnimatorActivityArcadeTimes(engine::Transform* counterRoot, engine::Transform* parent);
FlyActivityTimes* playAnimatorActivityChallengeTimes(engine::Transform* counterRoot, engine::Transform* parent);
// The flights of a list of rewards by class type: consumable items, diamonds, coins, borders;
// other class types fly nothing. Answers the number of flights started.
int playRewardItems(const std::vector<std::shared_ptr<Item>>& items, engine::Transform* parent,
                    engine::Transform* flyLayer);
}  // namespace RewardFlightLauncher
