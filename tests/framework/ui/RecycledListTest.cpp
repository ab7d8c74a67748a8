// The scrolling list and its reused rows: only the entries in view and a
// margin have row objects, the same objects carry other entries as the list
// scrolls to any place and to its end, drags and wheel turns through the event
// system move it also when they start on a row's button, and a tap that does
// not move stays a tap.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/NSRecycledList.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUIScrollList.h"
#include "tests/support/ListScrolling.h"
#include "UiTestSupport.h"

namespace fwui::test {
namespace {

// A row that remembers the entry it was last filled with, with a button over its right end.
class IndexRow : public engine::Component {
 public:
  int index = -1;
  engine::Button* button = nullptr;
};

constexpr float RowHeight = 76.f;
constexpr float ViewHeight = 330.f;
constexpr float RowWidth = 400.f;

class RecycledListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    NSUIScrollList::Parts parts =
        NSUIScrollList::vertical(&canvasTransform(), {RowWidth + 20.f, ViewHeight}, {}, RowWidth, "Content");
    scroll_ = parts.scroll;
    list_ = parts.view->addComponent<NSRecycledList>();
    list_->setup(
        scroll_, RowHeight,
        [this](engine::Transform& content) -> engine::Component* {
          engine::SceneObject* o = NSUIBuild::rect("Row", &content, {RowWidth, RowHeight - 6.f});
          NSUIBuild::image(o, "")->setRaycastTarget(false);
          auto* row = o->addComponent<IndexRow>();
          row->button = NSUIBuild::button("Go", &o->transform(), {100.f, 50.f}, {140.f, 0.f}, "", "");
          row->button->onClick.addListener([this, row] { taps_.push_back(row->index); });
          ++made_;
          return row;
        },
        [](engine::Component& c, int index) { static_cast<IndexRow&>(c).index = index; });
    frames(1);
  }
  IndexRow* row(int index) const { return static_cast<IndexRow*>(list_->rowAt(index)); }
  // The entries whose rows are active, from the first to the last.
  std::vector<int> shownEntries() const {
    std::vector<int> out;
    for (int i = 0; i < list_->count(); ++i)
      if (IndexRow* r = row(i); r && r->object().activeInHierarchy()) out.push_back(r->index);
    return out;
  }
  std::set<IndexRow*> rowObjects() const {
    std::set<IndexRow*> out;
    for (IndexRow* r : canvasObject_->getComponentsInChildren<IndexRow>(true)) out.insert(r);
    return out;
  }
  // The entries whose rows lie wholly in the view.
  std::vector<int> wholeInView() const {
    std::vector<int> out;
    for (int i = 0; i < list_->count(); ++i)
      if (IndexRow* r = row(i); r && testsupport::shownWhole(*scroll_, *r)) out.push_back(i);
    return out;
  }

  engine::ScrollRect* scroll_ = nullptr;
  NSRecycledList* list_ = nullptr;
  std::vector<int> taps_;
  int made_ = 0;
};

// Rows the view holds at once, and the most row objects the list may keep.
constexpr int InView = static_cast<int>(ViewHeight / RowHeight) + 1;
constexpr int MostRows = InView + 1 + 2 * NSRecycledList::Margin;

TEST_F(RecycledListTest, TenThousandEntriesHaveRowsOnlyInViewAndAMargin) {
  list_->setCount(10000);
  frames(1);
  EXPECT_LE(list_->builtRows(), MostRows);
  EXPECT_EQ(made_, list_->builtRows());
  std::vector<int> first;
  for (int i = 0; i < InView + NSRecycledList::Margin; ++i) first.push_back(i);
  EXPECT_EQ(shownEntries(), first) << "the top of the list and the margin below it";
  EXPECT_EQ(row(InView + NSRecycledList::Margin + 1), nullptr);
  EXPECT_FLOAT_EQ(scroll_->content()->rect().height, 10000 * RowHeight) << "the content measures every entry";
}

TEST_F(RecycledListTest, AnyPlaceOfTheListShowsItsEntriesOnTheSameRowObjects) {
  list_->setCount(10000);
  scroll_->setVerticalNormalizedPosition(0.5f);
  frames(2);
  // Between two rows' edges the view needs its most rows.
  const std::set<IndexRow*> objects = rowObjects();
  EXPECT_LE(static_cast<int>(objects.size()), MostRows);
  struct Case {
    float normalized;  // 1 the top, 0 the end
    int firstWhole;    // the first entry wholly in view
    int lastWhole;
  };
  // 10,000 rows of 76 in a view of 330: half way down the view's top is at 379,835.
  const Case cases[] = {
      {1.f, 0, 3},
      {0.5f, 4998, 5001},
      {0.f, 9996, 9999},
      {1.f, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.normalized);
    scroll_->setVerticalNormalizedPosition(c.normalized);
    frames(2);
    const std::vector<int> whole = wholeInView();
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(whole.front(), c.firstWhole);
    EXPECT_EQ(whole.back(), c.lastWhole);
    for (int i : whole) EXPECT_EQ(row(i)->index, i) << "a row shows the entry of its place";
    EXPECT_EQ(rowObjects(), objects) << "no row object is made or lost as the list scrolls";
  }
  EXPECT_LE(list_->builtRows(), MostRows);
}

TEST_F(RecycledListTest, DragsAndTheWheelReachTheEndAlsoFromARowsButtonAndATapStaysATap) {
  list_->setCount(40);
  frames(1);
  using testsupport::Means;
  using testsupport::Toward;
  for (Means means : {Means::Drag, Means::Wheel}) {
    SCOPED_TRACE(means == Means::Drag ? "drag" : "wheel");
    ASSERT_TRUE(testsupport::scrollList(*scroll_, means, Toward::End, [&] { frames(1); }));
    EXPECT_EQ(wholeInView().back(), 39);
    ASSERT_TRUE(testsupport::scrollList(*scroll_, means, Toward::Top, [&] { frames(1); }));
    EXPECT_EQ(wholeInView().front(), 0);
  }
  // A drag that starts on a row's button moves the list and is no tap.
  engine::Button* go = row(1)->button;
  const engine::Vector2 on = testsupport::screenCentre(*go);
  engine::EventSystem::shared().drag(on, on + engine::Vector2{0.f, 2.f * RowHeight});
  frames(30);
  EXPECT_TRUE(taps_.empty());
  EXPECT_GT(scroll_->content()->anchoredPosition().y, RowHeight);
  // A press and release in one place over a button at the end of the list is a tap on its entry.
  ASSERT_TRUE(testsupport::scrollList(*scroll_, Means::Wheel, Toward::End, [&] { frames(1); }));
  engine::EventSystem::shared().click(testsupport::screenCentre(*row(39)->button));
  EXPECT_EQ(taps_, std::vector<int>{39});
}

TEST_F(RecycledListTest, AShorterListPutsItsSpareRowsAwayAndAnEmptyOneShowsNone) {
  list_->setCount(200);
  scroll_->setVerticalNormalizedPosition(0.f);
  frames(2);
  const int built = list_->builtRows();
  list_->setCount(3);
  frames(2);
  EXPECT_EQ(shownEntries(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list_->builtRows(), built) << "the spare rows are kept for later";
  EXPECT_NEAR(scroll_->content()->anchoredPosition().y, 0.f, 0.5f) << "a list that now fits its view shows its top";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(row(i)->index, i);
  list_->setCount(0);
  frames(1);
  EXPECT_TRUE(shownEntries().empty());
  for (IndexRow* r : rowObjects()) EXPECT_FALSE(r->object().activeSelf());
}

}  // namespace
}  // namespace fwui::test
