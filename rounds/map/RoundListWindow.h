#pragma once
// The window of chapter panels of the adventure map as a plain model: which
// chapter indexes have a panel, where each panel stands (local y under the
// map's context), and the current, lowest and highest index. The map's
// component turns the model's create and destroy calls into panels; the
// model itself holds no scene objects, so the window rules can be checked
// on their own.
#include <optional>
#include <vector>

class RoundListWindow {
 public:
  // What the window asks of the panels it governs.
  class Panels {
   public:
    virtual ~Panels() = default;
    // A panel for chapter `index` is made (its local y is the model's).
    virtual void createPanel(int index, float y) = 0;
    // The panel of chapter `index` goes at once, with its nodes and their actions.
    virtual void destroyPanel(int index) = 0;
  };

  static constexpr float DefaultHeight = 2000.f;
  // A current panel on the last chapter stays above this y.
  static constexpr float LastChapterFloor = -900.f;

  // `chapters` map chapters; `lastIndex` is the index of the last chapter the map scrolls to.
  RoundListWindow(int chapters, int lastIndex, float height = DefaultHeight);

  // The first window around chapter `index`: index - 1 .. index + 1, or 0 .. 2 for index 0 or 1.
  // Panels are created in index order at height * (i - index).
  void build(int index, Panels& panels);
  // Every existing panel moves down by `a` when `a` is above 0.
  void shiftDown(float a);
  // One step of the drag or the coasting (only its y counts).
  void rotate(float stepY, Panels& panels);

  bool exists(int index) const;
  // The panel's y; 0 for a missing one.
  float y(int index) const;
  int panelCount() const;
  int chapters() const { return static_cast<int>(ys_.size()); }
  int lastIndex() const { return lastIndex_; }
  float height() const { return height_; }

  int currentIndex = 0;
  int lowIndex = 0;
  int maxIndex = 0;

 private:
  bool inside(int index) const { return index >= 0 && index < chapters(); }
  void create(int index, float y, Panels& panels);
  void destroy(int index, Panels& panels);

  std::vector<std::optional<float>> ys_;
  int lastIndex_;
  float height_;
};
