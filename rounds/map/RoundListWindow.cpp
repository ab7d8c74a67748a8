/*
 * Tracks which chapters have a panel and at what y, and asks Panels to make or drop them as the
 * stack moves. build fills the first window and must come before rotate, which shifts the
 * positions and then lets the current index follow. An empty entry in ys_ means that the chapter
 * has no panel.
 */
#include "rounds/map/RoundListWindow.h"

#include <algorithm>

RoundListWindow::RoundListWindow(int chapters, int lastIndex, float height)
    : ys_(static_cast<size_t>(std::max(chapters, 0))), lastIndex_(lastIndex), height_(height) {}

bool RoundListWindow::exists(int index) const { return inside(index) && ys_[static_cast<size_t>(index)].has_value(); }

float RoundListWindow::y(int index) const { return exists(index) ? *ys_[static_cast<size_t>(index)] : 0.f; }

int RoundListWindow::panelCount() const {
  return static_cast<int>(std::count_if(ys_.begin(), ys_.end(), [](const auto& v) { return v.has_value(); }));
}

void RoundListWindow::create(int index, float y, Panels& panels) {
  // Stored first, so the model already counts the panel when createPanel runs.
  ys_[static_cast<size_t>(index)] = y;
  panels.createPanel(index, y);
}

void RoundListWindow::destroy(int index, Panels& panels) {
  ys_[static_cast<size_t>(index)].reset();
  panels.destroyPanel(index);
}

void RoundListWindow::build(int index, Panels& panels) {
  currentIndex = index;
  lowIndex = index - 1;
  maxIndex = index + 1;
  if (index == 0 || index == 1) {
    lowIndex = 0;
    maxIndex = 2;
  }
  // At height 2000, chapter 5 gives panels 4 to 6 at -2000, 0 and 2000; chapter 0 gives 0 to 2 at
  // 0, 2000 and 4000.
  for (int i = std::max(lowIndex, 0); i <= maxIndex; ++i)
    if (inside(i)) create(i, height_ * static_cast<float>(i - currentIndex), panels);
}

void RoundListWindow::shiftDown(float a) {
  if (a <= 0.f) return;
  for (auto& v : ys_)
    if (v) *v -= a;
}

void RoundListWindow::rotate(float stepY, Panels& panels) {
  if (stepY == 0.f) return;
  // The first chapter never rises above its resting place: the window snaps back to it.
  if (stepY > 0.f && currentIndex == 0 && exists(0) && stepY + y(0) >= 0.f) {
    for (int i = 0; i < chapters(); ++i)
      if (exists(i)) ys_[static_cast<size_t>(i)] = height_ * static_cast<float>(i);
    return;
  }
  // On the last chapter a step that would carry the panel too far down is dropped whole.
  if (stepY < 0.f && currentIndex == lastIndex_ && exists(currentIndex) && stepY + y(currentIndex) < LastChapterFloor)
    return;
  for (auto& v : ys_)
    if (v) *v += stepY;

  // With height 2000, current panel 1 at -2010 makes panel 2 at -10 current, creates 3 at 1990 and
  // drops 0.
  if (exists(currentIndex) && y(currentIndex) < -height_) {
    currentIndex += 1;
    maxIndex = currentIndex + 1;
    // Past the last row the index moves on, but there is no panel to make or drop.
    if (inside(maxIndex) && !exists(maxIndex) && exists(maxIndex - 1)) {
      create(maxIndex, y(maxIndex - 1) + height_, panels);
      for (int i = 0; i < currentIndex - 1; ++i)
        if (exists(i)) destroy(i, panels);
    }
  }
  // The mirror case: panel 2 at 2010 hands over to panel 1 at 10, creates 0 at -1990 and drops 3.
  if (exists(currentIndex) && y(currentIndex) > height_) {
    currentIndex = std::max(currentIndex - 1, 0);
    lowIndex = std::max(currentIndex - 1, 0);
    if (!exists(lowIndex) && exists(lowIndex + 1)) {
      create(lowIndex, y(lowIndex + 1) - height_, panels);
      for (int i = currentIndex + 2; inside(i) && exists(i); ++i) destroy(i, panels);
    }
  }
}
