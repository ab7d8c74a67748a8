#pragma once
// What the energy, exchange and recharge boards share: the dimmed screen and
// the close button that both close the board, the panel with its title, the
// list `context_` that takes one row per table entry, and the second button
// `adButton_`, which each board answers its own way.
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/RoundScreens.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

class ShopListBoard : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::SceneObject> context_;
  engine::Handle<engine::Button> adButton_;

  void closeClick();
  virtual void adClick() = 0;
  void bindButtons();

  // Layout pieces: the dimmed screen and the panel of `size` with `title` at `titleY` (the panel is
  // returned); the list of `size` at `y`; the second button reading `adText` and close, side by
  // side `x` left and right of the middle at `y`.
  engine::Transform* buildFrame(engine::Vector2 size, const char* title, float titleY);
  void buildList(engine::Transform* panel, engine::Vector2 size, float y);
  void buildButtons(engine::Transform* panel, const char* adText, float x, float y);

 protected:
  // The buttons a board adds to the frame's, bound once with them.
  virtual void bindMore() {}

  // The entries of table T in table order; none, with the error logged under `board`, when the
  // table cannot be read.
  template <class T>
  static std::vector<std::shared_ptr<T>> readTable(const char* board);
  // Creates a row of type R under `context_` for each entry of `entries`, `rowHeight` apart from the
  // first at `topY`, and hands it its entry; nothing without a canvas or a list.
  template <class R, class T, class Load>
  void fillRows(const std::vector<std::shared_ptr<T>>& entries, float topY, float rowHeight, Load load);

 private:
  static void placeRow(engine::Component* row, int index, float topY, float rowHeight);
  bool bound_ = false;
};

template <class R, class T, class Load>
void ShopListBoard::fillRows(const std::vector<std::shared_ptr<T>>& entries, float topY, float rowHeight, Load load) {
  NSUICanvas* ui = RoundScreens::canvas();
  engine::SceneObject* context = context_.get();
  if (!ui || !context) return;
  int index = 0;
  for (const auto& entry : entries) {
    if (!entry) continue;
    R* row = ui->show<R>(&context->transform());
    if (!row) continue;
    placeRow(row, index++, topY, rowHeight);
    load(*row, entry);
  }
}

template <class T>
std::vector<std::shared_ptr<T>> ShopListBoard::readTable(const char* board) {
  try {
    return NSEntityFactory::createBySource<T>();
  } catch (const std::exception& e) {
    engine::Log::error("{}::start: the table {} could not be read: {}", board, T::staticClassInfo().name(), e.what());
    return {};
  }
}
