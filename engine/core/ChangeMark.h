#pragma once
// One counter for everything the screen shows: the setters of what is drawn (a
// transform's placement, parent or sibling order, a graphic's look, a text, a
// renderer, a canvas's sorting, a component going live or dead) bump it when
// they really change a value. The window draws a frame only when the counter
// moved since the frame it drew last, so an unchanged screen is not drawn again.
// Main thread only, like the scene it describes.
#include <cstdint>
#include <utility>

namespace engine {

class ChangeMark {
 public:
  static std::uint64_t value() { return value_; }
  static void bump() { ++value_; }
  // Sets `field` to `next`, bumping the counter when that changes it.
  template <typename T, typename U>
  static void assign(T& field, U&& next) {
    if (field == next) return;
    field = std::forward<U>(next);
    ++value_;
  }

 private:
  static std::uint64_t value_;
};

}  // namespace engine
