#pragma once
// What the rows of the shop lists share: the row's background and picture,
// the binding of its button once, and the request a row sends behind the busy
// mask, one at a time (`useItemDoing`).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}  // namespace engine
class BoardMaskUseItem;

class ShopRow : public engine::Component {
 public:
  engine::Handle<engine::Image> backgroundImg_, itemImg_;
  bool useItemDoing = false;

  void bindButtons();

 protected:
  void start() override { bindButtons(); }
  // Binds the row's button to its tap; called once.
  virtual void bindRow() = 0;
  // The busy mask opens over a request of the row, and closes when the reply or the error has come.
  void beginRequest();
  void endRequest();

 private:
  engine::Handle<BoardMaskUseItem> mask_;
  bool bound_ = false;
};
