#pragma once
// The boards that sell one more play of an activity for diamonds: one class
// for the three activities, driven by the table of members (the bought-plays
// counter read and the request sent). The price, 10 diamonds and 10 more for
// each play already bought up to four, is fixed when the board opens.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/ui/NSMaskBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SyncToMemoryObject;

struct BuyPlaysMember {
  std::string board;
  // The bought-plays counter of the player totals.
  std::string counter;
  std::string route;
  std::function<std::shared_ptr<SyncToMemoryObject>()> makeRequest;
};

// Arcade, challenge, memory.
const std::vector<BuyPlaysMember>& buyPlaysMembers();
const BuyPlaysMember* buyPlaysMember(std::string_view board);

class BoardBuyActivityTimes : public NSMaskBehaviour {
 public:
  engine::Handle<engine::Button> closeButton_, buyItemButton_;
  engine::Handle<engine::Text> priceTxt_;
  int costDiamond = 10;
  int currentDiamond = 0;
  bool isBuyOK = false;
  // The member this board is (set by its layout).
  const BuyPlaysMember* member = nullptr;

  static constexpr const char* ShortageText = "钻石不足!";
  // Plays bought beyond this many cost no more.
  static constexpr int PriceSteps = 4;
  static constexpr int PriceStep = 10;

  // The price after `bought` plays bought (a counter not sent counts as none).
  static int priceFor(int costDiamond, int bought);
  // The plays the player has bought, as the board's counter reads.
  int boughtTimes() const;

  void buyItemClick();
  void closeClick();
  engine::Task buyItemClickIE();

  // The last request sent (kept for its reply).
  const std::shared_ptr<SyncToMemoryObject>& request() const { return request_; }
  // Binds the buttons (once; the layout calls it).
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
  std::shared_ptr<SyncToMemoryObject> request_;
};

class BoardBuyActivityArcadeTimes : public BoardBuyActivityTimes {};
class BoardBuyActivityChallengeTimes : public BoardBuyActivityTimes {};
class BoardBuyActivityMemoryTimes : public BoardBuyActivityTimes {};
