/*
 * Builds the widgets of the tabbed boards and their rows in code, and writes texts, marks and
 * pictures into them. tabbedBoard and row return plain pointers in a struct; the boards and rowOf
 * copy them into handles, and the functions that later write to those handles skip an empty one.
 * bindRows joins a board to its recycled list: one callback makes a row through the canvas, the
 * other fills it. Nothing here keeps state between calls, so what is shown depends on the
 * arguments and on the current GameManager.
 */
#include "single/rank/SingleRankLayouts.h"

#include <charconv>
#include <memory>
#include <utility>

#include "app/GameManager.h"
#include "app/records/Collection.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSRecycledList.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIScrollList.h"
#include "rounds/rank/RankLayoutParts.h"

namespace SingleRankLayouts {
namespace {

using RankLayoutParts::label;

const RankLayoutParts::Names LayoutNames{"blackButton_", "closeButton_", "indexTxt_",
                                         "borderImg_",   "badgeImg_",    "playerNameTxt_"};
constexpr float RowWidth = RankLayoutParts::RowWidth;
// The same x serves a column's head in tabbedBoard and its cell in row, so a change here moves
// both together.
constexpr float ScoreX = 130.f;
constexpr float RoundX = 240.f;

// A kind's tab: the plain tab button and, over it, the chosen mark (hidden until a kind is chosen).
engine::Button* tab(const char* name, engine::Transform* panel, float x, const char* caption,
                    engine::SceneObject** open) {
  engine::Button* b = NSUIBuild::button(name, panel, {170.f, 56.f}, {x, 205.f}, "Images/UI/tabUnselected", caption, 26);
  engine::SceneObject* mark = NSUIBuild::rect(std::string(name) + "Open", &b->transform(), {170.f, 56.f});
  // The mark lies over the button, so its image must let taps through for the tab to keep
  // reacting.
  NSUIBuild::image(mark, "Images/UI/tabSelected")->setRaycastTarget(false);
  // The caption is written again because the mark covers the button's own.
  label("Text", &mark->transform(), caption, 26, {170.f, 56.f}, {});
  mark->setActive(false);
  *open = mark;
  return b;
}

template <class Row>
void showPicture(const engine::Handle<engine::Image>& image, int id, const char* what) {
  engine::Image* img = image.get();
  if (!img) return;
  std::shared_ptr<Row> row;
  // An id without a row makes the factory throw. Catching it here lets the caller go on filling
  // the rest of the row.
  try {
    row = NSEntityFactory::create<Row>(id);
  } catch (const std::exception& e) {
    engine::Log::warning("SingleRankLayouts: the {} {} names no row: {}", what, id, e.what());
  }
  NSUICanvas* ui = GameManager::current()->canvas();
  std::shared_ptr<engine::Sprite> sprite = row && ui ? ui->createSprite<Row>(row->resId) : nullptr;
  img->setSprite(sprite);
  // Both cases set the colour because rows are reused: an image made transparent for one entry has
  // to turn white again for the next one that has a sprite.
  img->setColor(sprite ? engine::Color::white() : engine::Color::clear());
}

}  // namespace

TabbedBoard tabbedBoard(const std::string& name, engine::Transform* parent, const std::string& title, bool withGlobal,
                        bool withNoRankText) {
  TabbedBoard b;
  // Assigns just the Frame part; the other members keep their null defaults until they are filled
  // below, and global and noRank stay null on a board without them.
  static_cast<RankLayoutParts::Frame&>(b) = RankLayoutParts::frame(name, parent, {640.f, 620.f}, title, LayoutNames);
  engine::Transform* p = b.panel;
  b.classic = tab("classicButton_", p, -190.f, "经典", &b.classicOpen);
  b.survival = tab("survivalButton_", p, 0.f, "生存", &b.survivalOpen);
  b.arcade = tab("arcadeButton_", p, 190.f, "限时", &b.arcadeOpen);
  RankLayoutParts::heads(p, 160.f);
  label("ScoreHead", p, "分数", 20, {120.f, 30.f}, {ScoreX, 160.f});
  label("RoundHead", p, "关卡", 20, {100.f, 30.f}, {RoundX, 160.f});
  // The list: a masked view over the rows, which scroll when there are more than it shows.
  NSUIScrollList::Parts list = NSUIScrollList::vertical(p, {RowWidth + 2.f * NSUIScrollList::BarWidth, 300.f},
                                                        {0.f, -5.f}, RowWidth, "context_");
  b.context = list.content;
  // Has to sit on the view object, since bindRows looks for the ScrollRect on the same object as
  // the list.
  b.rows = list.view->addComponent<NSRecycledList>();
  // Under the list, clear of its rows and of the buttons at the foot.
  if (withNoRankText) b.noRank = label("noRankDataText_", p, "", 24, {400.f, 36.f}, {0.f, -178.f});
  const float footY = -235.f;
  b.gamecenter =
      NSUIBuild::button("gamecenterButton_", p, {170.f, 64.f}, {-190.f, footY}, "Images/UI/button", "游戏中心", 24);
  // With the global button the foot holds three buttons at -190, 0 and 190; without it, submit
  // moves to 190 and the middle stays free. At 170 wide, neighbours 190 apart leave a gap of 20.
  b.submit = NSUIBuild::button("submitButton_", p, {170.f, 64.f}, {withGlobal ? 0.f : 190.f, footY},
                               "Images/UI/buttonGreen", "提交", 24);
  if (withGlobal)
    b.global =
        NSUIBuild::button("globalButton_", p, {170.f, 64.f}, {190.f, footY}, "Images/UI/buttonYellow", "全球排行", 24);
  return b;
}

Row row(const std::string& name, engine::Transform* parent) {
  Row r;
  static_cast<RankLayoutParts::Row&>(r) = RankLayoutParts::row(name, parent, LayoutNames);
  engine::Transform* t = &r.root->transform();
  r.score = label("scoreTxt_", t, "", 26, {120.f, 60.f}, {ScoreX, 0.f});
  r.round = label("roundTxt_", t, "", 26, {100.f, 60.f}, {RoundX, 0.f});
  return r;
}

void showTab(SingleRoundType type, const engine::Handle<engine::SceneObject>& classicOpen,
             const engine::Handle<engine::SceneObject>& survivalOpen,
             const engine::Handle<engine::SceneObject>& arcadeOpen) {
  // Without this check Undefined would fail all three comparisons below and hide every mark; with
  // it, a marked Survival tab stays marked.
  if (type != SingleRoundType::Classic && type != SingleRoundType::Survival && type != SingleRoundType::Arcade) return;
  if (auto* o = classicOpen.get()) o->setActive(type == SingleRoundType::Classic);
  if (auto* o = survivalOpen.get()) o->setActive(type == SingleRoundType::Survival);
  if (auto* o = arcadeOpen.get()) o->setActive(type == SingleRoundType::Arcade);
}

void bindRows(NSRecycledList* rows, const std::string& rowType,
              std::function<void(engine::Component& row, int index)> fill) {
  engine::ScrollRect* scroll = rows ? rows->object().getComponent<engine::ScrollRect>() : nullptr;
  if (!scroll) return;
  // The list keeps both callbacks and calls them later, so rowType is captured by value: the
  // reference may be to a temporary string that is gone by then. The canvas is looked up anew for
  // each row made.
  rows->setup(
      scroll, RowHeight,
      [rowType](engine::Transform& content) -> engine::Component* {
        NSUICanvas* ui = GameManager::current()->canvas();
        return ui ? ui->show(rowType, &content) : nullptr;
      },
      std::move(fill));
}

void showBorder(const engine::Handle<engine::Image>& image, int id) { showPicture<Border>(image, id, "border"); }
void showBadge(const engine::Handle<engine::Image>& image, int id) { showPicture<Badge>(image, id, "badge"); }

void setText(const engine::Handle<engine::Text>& text, const std::string& value) {
  engine::Text* t = text.get();
  if (!t) return;
  t->setText(value);
  if (auto font = GameManager::current()->defaultFont) t->setFont(font);
}

std::string scoreText(float score) {
  char buf[32];
  // Without a precision, to_chars writes the shortest digits that read back as the same float, and
  // fixed rules out an exponent: 12.5 gives "12.5" and 2000000 gives "2000000", not "2e+06". It
  // adds no terminating zero, hence the string built from buf to end. A text longer than the
  // buffer gives "0".
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, score, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace SingleRankLayouts
