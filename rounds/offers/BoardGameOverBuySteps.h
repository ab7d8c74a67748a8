#pragma once
// The out-of-steps offer: use an owned steps item, or buy steps for diamonds,
// and play on; or give up, which ends the round as lost. Each request runs
// under the busy mask; a request the server refused leaves the tapped button
// inert, so the player can still give up or take the other way.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/ui/NSMaskBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class BoardMaskUseItem;
class ConsumeItem;

class BoardGameOverBuySteps : public NSMaskBehaviour {
 public:
  static constexpr const char* ShortageText = "钻石不足!";

  engine::Handle<engine::Button> useItemButton_, buyItemButton_, closeButton_;
  engine::Handle<engine::Text> priceTxt_;
  std::shared_ptr<ConsumeItem> consumeItem_;
  bool isOK = false;
  bool useItemDoing = false;
  bool isBuyOK = false;
  bool buyStepsDoing = false;

  // The first consumable row of item type Steps, in table order; null (and an error naming the
  // table) when there is none.
  static std::shared_ptr<ConsumeItem> stepsItem();

  void useItemClick();
  void buyItemClick();
  void closeClick();
  engine::Task useItemToServer();
  engine::Task buyStepsToServer();

  void bindButtons();

 protected:
  void start() override;

 private:
  void openMask();
  void closeMask();
  // The steps of the item go to the round in play, which is saved; then the board closes.
  void addStepsAndClose();
  engine::Handle<BoardMaskUseItem> mask_;
  bool bound_ = false;
};
