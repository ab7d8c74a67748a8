#pragma once
// The target layer of an armed item: a dim mask over the board and a close
// button. While an item is armed, the caps it may be used on (colour caps on
// cells without board items) are lifted above the mask, so only they can be
// tapped; closing puts them back on the pieces layer and disarms the item.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class UseItemController : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_;
  engine::Handle<engine::Image> mask_;

  void showMask();
  void closeMask();
  void closeClick();
  // Adds the mask and the close button to the layer (both hidden) and binds the button.
  void buildParts();

 private:
  bool bound_ = false;
};
