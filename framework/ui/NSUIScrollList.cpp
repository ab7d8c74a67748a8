/*
 * Builds the object tree of a scrolling list and does the arithmetic for its rows. The viewport
 * with the content and the track with its handle are siblings under the root, and the scroll view
 * is then given both the content and the bar. Rows belong under the content; placeRow and
 * setRowCount need the same row height, or the rows and the scrollable length disagree.
 */
#include "framework/ui/NSUIScrollList.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/NSAutoHideScrollbar.h"
#include "framework/ui/NSUIBuild.h"

NSUIScrollList::Parts NSUIScrollList::vertical(engine::Transform* parent, engine::Vector2 size,
                                               engine::Vector2 position, float contentWidth,
                                               const std::string& contentName) {
  Parts parts;
  parts.root = NSUIBuild::rect("ListView", parent, size, position);

  // The view: clips the rows and, through a clear picture, takes every press, drag and wheel turn
  // over it, also those between rows and on rows' texts.
  engine::SceneObject* view = parts.view = NSUIBuild::fill("Viewport", &parts.root->transform());
  view->addComponent<engine::RectMask>();
  NSUIBuild::image(view, "", engine::Color::clear());
  parts.scroll = view->addComponent<engine::ScrollRect>();
  parts.scroll->setHorizontal(false);

  // The height starts at 0 and is left to setRowCount, which keeps the width given here.
  parts.content = NSUIBuild::rect(contentName, &view->transform(), {contentWidth, 0.f});
  if (auto* content = engine::RectTransform::of(*parts.content)) {
    content->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    // The pivot has to match the anchor: with a centred pivot, a content 300 high would reach 150
    // above the view's top.
    content->setPivot({0.5f, 1.f});
    content->setAnchoredPosition({0.f, 0.f});
    parts.scroll->setContent(content);
  }

  // The bar: a dim track along the right edge with the handle over it.
  engine::SceneObject* track = NSUIBuild::rect("Scrollbar", &parts.root->transform(), {BarWidth, 0.f});
  if (auto* rt = engine::RectTransform::of(*track)) {
    // The anchors span the right edge from bottom to top, so the track follows the root's height
    // and its own height of 0 adds nothing. The pivot at x = 1 keeps the bar's width inside the
    // edge.
    rt->setAnchors({1.f, 0.f}, {1.f, 1.f});
    rt->setPivot({1.f, 0.5f});
    rt->setAnchoredPosition({0.f, 0.f});
  }
  NSUIBuild::image(track, "Images/UI/white", engine::Color::bytes(70, 52, 30, 60));
  engine::SceneObject* handle = NSUIBuild::fill("Handle", &track->transform());
  NSUIBuild::image(handle, "Images/UI/white", engine::Color::bytes(120, 60, 20, 220));
  parts.bar = track->addComponent<engine::Scrollbar>();
  parts.bar->setDirection(engine::Scrollbar::Direction::BottomToTop);
  parts.bar->setHandleRect(engine::RectTransform::of(*handle));
  parts.scroll->setVerticalScrollbar(parts.bar);

  parts.root->addComponent<NSAutoHideScrollbar>();
  return parts;
}

void NSUIScrollList::placeRow(engine::Transform& row, int index, float rowHeight) {
  auto* rt = engine::RectTransform::of(&row);
  if (!rt) return;
  rt->setAnchors({0.5f, 1.f}, {0.5f, 1.f});
  // The half row aims at the row's middle, which suits a centred pivot; the pivot itself is not
  // set here. With a row height of 80, rows 0, 1 and 2 go to -40, -120 and -200.
  rt->setAnchoredPosition({0.f, -(static_cast<float>(index) + 0.5f) * rowHeight});
}

// Five rows of 80 make the content 400 high, and a count of 0 brings it back to 0.
void NSUIScrollList::setRowCount(engine::SceneObject* content, int count, float rowHeight) {
  if (!content) return;
  if (auto* rt = engine::RectTransform::of(*content))
    rt->setSizeDelta({rt->sizeDelta().x, static_cast<float>(count) * rowHeight});
}
