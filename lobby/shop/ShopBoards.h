#pragma once
// What the shop boards share: the player's totals as held on the device, the
// shortage toasts, the purchase question, the busy mask over a request, and
// the binding of a board's buttons to its handlers.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class BoardMaskUseItem;
namespace engine {
class Image;
}  // namespace engine

namespace ShopBoards {

constexpr const char* DiamondShortText = "钻石不足!";
constexpr const char* RechargeBoard = "BoardRecharge";

// The totals held on the device; 0 without player data.
int diamonds();
int money();
int energy();
// The toast of a localised Chinese text.
void toast(const std::string& text);
// "钻石不足!" and the recharge board with the scaling open.
void diamondShortage();
// The purchase question with the scaling open and an empty tip; `ok` runs on its OK only.
void confirm(const std::string& question, std::function<void()> ok);
// The busy mask over the screen (plain open), and its immediate removal.
engine::Handle<BoardMaskUseItem> openMask();
void closeMask(engine::Handle<BoardMaskUseItem>& mask);
// Alpha 0.5 when `dim`, else 1; the colour stays.
void dimImage(engine::Image* image, bool dim);

template <class B>
void bind(engine::Handle<engine::Button>& button, B* board, void (B::*handler)()) {
  engine::Button* b = button.get();
  if (!b) return;
  engine::Handle<B> self(board);
  b->onClick.addListener([self, handler] {
    if (self) (self.get()->*handler)();
  });
}

}  // namespace ShopBoards
