#pragma once
// What the reward icons of a list share (an achievement row's rewards, a mail's
// attachments): the picture, background and count they show, the table lookup
// that logs a missing row instead of failing, and the flight of the reward to
// the counters once the player data changes.
#include <exception>
#include <memory>

#include "app/net/ServerEnums.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSMaskBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ConsumeItem;

class RewardIcon : public NSMaskBehaviour {
 public:
  engine::Handle<engine::Image> itemImg_, bgImg_;
  engine::Handle<engine::Text> count_;

  // Where the picture of a reward comes from.
  enum class Picture { None, Currency, ConsumeItem, Border };

  // Flies what the icon shows to the counters; called whenever the player data changes.
  virtual void playAnimator() = 0;
  // The icon's parts on its own object of `width` square: the item background, the picture and
  // the count, `countHeight` high in `fontSize` and `countInset` above the bottom; none takes taps.
  void buildParts(float width, float countHeight, float countInset, int fontSize);

 protected:
  void start() override;
  void onDestroy() override;
  // The picture of a reward of `type` found as `picture` says; `item` is the consumable's row.
  void showPicture(Picture picture, ClassType type, int itemId, const ConsumeItem* item);
  static void scaleTo(engine::Component* c, float scale);
  // The flight of `number` of a reward of `type`; `itemId` names the consumable or the border.
  void flyReward(ClassType type, int itemId, int number);
  // The table's row `id` of T, or null (with a warning naming the icon) when the table has none.
  template <class T>
  std::shared_ptr<T> row(int id) const;
  // The icon's class name, for the log.
  virtual const char* iconName() const = 0;

 private:
  int listenerId_ = -1;
};

template <class T>
std::shared_ptr<T> RewardIcon::row(int id) const {
  try {
    return NSEntityFactory::create<T>(id);
  } catch (const std::exception& e) {
    engine::Log::warning("{}: no {} row {}: {}", iconName(), T::staticClassInfo().name(), id, e.what());
    return nullptr;
  }
}
