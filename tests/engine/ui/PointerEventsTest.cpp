/*
 * Sends presses, moves and releases through the shared EventSystem and checks which objects on the
 * fixture's canvas receive them. The tests lay rectangles over one another, turn canvas points
 * into screen points with screen(), and then read click counters, a Recorder's event list or the
 * result of raycastAll. Hits come back topmost first, in an order set by siblings, nesting and
 * canvas sorting. The event system outlives a single test, so the fixture resets it before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "UiFixture.h"

namespace engine::test {

using PointerEventsTest = UiFixture;

// Records every pointer event it gets.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  // Names are kept in order of arrival, because the tests compare the sequence and not just the
  // counts. The list of deltas grows only with "drag", so its first entry belongs to the first
  // drag event.
  std::vector<std::string> events;
  std::vector<Vector2> deltas;
  void onPointerDown(PointerEventData&) override { events.push_back("down"); }
  void onPointerUp(PointerEventData&) override { events.push_back("up"); }
  void onPointerClick(PointerEventData&) override { events.push_back("click"); }
  void onBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void onDrag(PointerEventData& e) override {
    events.push_back("drag");
    deltas.push_back(e.delta);
  }
  void onEndDrag(PointerEventData&) override { events.push_back("end"); }
};

TEST_F(PointerEventsTest, ClickReachesTheTopmostButton) {
  int back = 0, front = 0;
  button("Back", {0, 0}, {200, 200}, &back);
  button("Front", {50, 0}, {100, 100}, &front);
  // Front spans x from 0 to 100 and Back from -100 to 100, so 60 lies in both and -60 in Back
  // alone.
  EventSystem::shared().click(screen({60, 0}));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  EventSystem::shared().click(screen({-60, 0}));
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 1);
}

TEST_F(PointerEventsTest, SiblingOrderDecidesWhatIsOnTop) {
  int a = 0, b = 0;
  Button* first = button("A", {0, 0}, {100, 100}, &a);
  button("B", {0, 0}, {100, 100}, &b);
  EventSystem::shared().click(screen({0, 0}));
  EXPECT_EQ(b, 1);
  // Changing the sibling order alone brings A to the top. The count of B staying at 1 shows that
  // the covered button gets nothing.
  first->transform().setAsLastSibling();
  EventSystem::shared().click(screen({0, 0}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(PointerEventsTest, ChildrenLieOverTheirParentsGraphic) {
  // A panel whose image comes after other components: it still lies under every child.
  int panelClicks = 0, first = 0, second = 0;
  SceneObject* o = rect("Panel", {0, 0}, {300, 300});
  o->addComponent<CanvasGroup>();
  o->addComponent<RectMask>();
  o->addComponent<Image>();
  Button* panel = o->addComponent<Button>();
  panel->onClick.addListener([&panelClicks] { ++panelClicks; });
  button("First", {-60, 0}, {100, 100}, &first, &panel->transform());
  button("Second", {60, 0}, {100, 100}, &second, &panel->transform());
  EventSystem::shared().click(screen({-60, 0}));
  EventSystem::shared().click(screen({60, 0}));
  // The children reach only from -50 to 50 in height, while the panel reaches 150, so this point
  // meets the panel's own image.
  EventSystem::shared().click(screen({0, 120}));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(panelClicks, 1);
  // Second starts at x = 10 and is not under this point, which leaves the child and then the panel
  // behind it.
  auto hits = EventSystem::shared().raycastAll(screen({-60, 0}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits.front().object->name(), "First");
}

TEST_F(PointerEventsTest, OverrideSortingLiftsANestedCanvas) {
  int low = 0, high = 0;
  SceneObject* layer = rect("Layer", {0, 0}, {960, 640});
  auto* nested = layer->addComponent<Canvas>();
  // The sorting order is meant to count only with the override on. Without the lift, Later would
  // win as the later sibling.
  nested->setOverrideSorting(true);
  nested->setSortingOrder(5);
  button("Lifted", {0, 0}, {100, 100}, &high, &layer->transform());
  button("Later", {0, 0}, {100, 100}, &low);  // later sibling, but the lower sorting order
  EventSystem::shared().click(screen({0, 0}));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
  auto hits = EventSystem::shared().raycastAll(screen({0, 0}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->name(), "Lifted");
  EXPECT_EQ(hits[0].sortingOrder, 5);
}

// One way of switching the front button off, and who gets the click then. Both flags false means
// that the front button still catches the click but does not act on it, so the one behind gets
// nothing either.
struct BlockCase {
  const char* what;
  void (*apply)(Button& front);
  bool frontClicked;
  bool backClicked;
};

class PointerBlockTest : public UiFixture, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PointerBlockTest, OnlyLiveInteractableWidgetsTakeClicks) {
  int back = 0, front = 0;
  button("Back", {0, 0}, {200, 200}, &back);
  Button* f = button("Front", {0, 0}, {100, 100}, &front);
  GetParam().apply(*f);
  EventSystem::shared().click(screen({0, 0}));
  EXPECT_EQ(front, GetParam().frontClicked ? 1 : 0) << GetParam().what;
  EXPECT_EQ(back, GetParam().backClicked ? 1 : 0) << GetParam().what;
}

// The rows fall into two groups. Where the image can no longer be hit (inactive object, disabled
// image, no raycast target, group not blocking), the click passes through to Back. Where only the
// button is switched off, its image still stands in the way and neither counter moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerBlockTest,
    ::testing::Values(
        BlockCase{"plain", [](Button&) {}, true, false},
        BlockCase{"inactive object", [](Button& b) { b.object().setActive(false); }, false, true},
        BlockCase{"disabled button", [](Button& b) { b.setEnabled(false); }, false, false},
        BlockCase{"disabled image", [](Button& b) { b.object().getComponent<Image>()->setEnabled(false); }, false,
                  true},
        BlockCase{"not interactable", [](Button& b) { b.setInteractable(false); }, false, false},
        BlockCase{"image not a raycast target",
                  [](Button& b) { b.object().getComponent<Image>()->setRaycastTarget(false); }, false, true},
        BlockCase{"group not interactable",
                  [](Button& b) { b.object().addComponent<CanvasGroup>()->setInteractable(false); }, false, false},
        BlockCase{"group lets raycasts through",
                  [](Button& b) { b.object().addComponent<CanvasGroup>()->setBlocksRaycasts(false); }, false, true}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so "disabled
      // image" becomes "disabled_image". The texts must also stay distinct, since duplicate names
      // are refused.
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandler) {
  SceneObject* panel = rect("Panel", {0, 0}, {300, 300});
  auto* rec = panel->addComponent<Recorder>();
  image("Icon", {0, 0}, {50, 50}, &panel->transform());  // no handler of its own
  // The icon is the topmost hit here, but the search for a handler climbs from it to its parent,
  // so the panel's recorder gets the whole click.
  EventSystem::shared().click(screen({10, 10}));
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerEventsTest, DragSendsBeginDragEndWithDeltas) {
  Image* area = image("Area", {0, 0}, {400, 400});
  auto* rec = area->object().addComponent<Recorder>();
  auto& es = EventSystem::shared();
  es.pointerDown(screen({0, 0}));
  es.pointerMove(screen({4, 0}));   // under the drag threshold
  es.pointerMove(screen({30, 0}));  // becomes a drag
  es.pointerMove(screen({50, 10}));
  es.pointerUp(screen({50, 10}));
  // The 4 pixel move sends nothing. The next one sends both "begin" and the first "drag". The
  // click still arrives, since the pressed object is also the one being dragged, and "end" comes
  // after it.
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
  ASSERT_EQ(rec->deltas.size(), 2u);
  // Each delta is measured from the previous pointer position, not from the press: 30 - 4 = 26,
  // then 50 - 30 = 20 across and 10 up.
  EXPECT_EQ(rec->deltas[0], (Vector2{26, 0}));
  EXPECT_EQ(rec->deltas[1], (Vector2{20, 10}));
}

TEST_F(PointerEventsTest, DraggingAwayFromAButtonInsideADragAreaCancelsTheClick) {
  Image* area = image("Area", {0, 0}, {400, 400});
  auto* rec = area->object().addComponent<Recorder>();
  int clicks = 0;
  button("Inside", {0, 0}, {100, 100}, &clicks, &area->transform());
  // The release point is still inside the button, which reaches 50 up, so it is the drag taken
  // over by the area that cancels the click, not leaving the button. The button handles the press
  // itself, hence the recorder starts with "begin" and not "down".
  EventSystem::shared().drag(screen({0, 0}), screen({0, 40}), 4);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(rec->events.front(), "begin");
  EXPECT_EQ(rec->events.back(), "end");
  // The cancelled click must not linger: a fresh press and release counts again.
  EventSystem::shared().click(screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, ReleasingOutsideThePressedButtonIsNoClick) {
  int clicks = 0;
  button("B", {0, 0}, {100, 100}, &clicks);
  auto& es = EventSystem::shared();
  es.pointerDown(screen({0, 0}));
  // The button ends at x = 50. No move is sent in between, so the release position alone decides.
  es.pointerUp(screen({300, 0}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEventsTest, AButtonDestroyedByItsOwnClickIsSafe) {
  int clicks = 0;
  Button* b = button("B", {0, 0}, {100, 100}, &clicks);
  // The object goes away while its own click is still being delivered. From then on b dangles and
  // must not be used; the test reads only the counter, which lives on its own stack.
  b->onClick.addListener([b] { SceneObject::destroyImmediate(&b->object()); });
  EventSystem::shared().click(screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  engine_->step(0.016f);
  EventSystem::shared().click(screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, ScreenPointsMapIntoACameraCanvas) {
  // Nothing on the canvas: clicks land nowhere and nothing fails.
  EXPECT_TRUE(EventSystem::shared().raycastAll(screen({0, 0})).empty());
  EventSystem::shared().click(screen({0, 0}));
  // A click that met no target must still end with the pointer released.
  EXPECT_FALSE(EventSystem::shared().isPointerDown());
}

TEST_F(PointerEventsTest, TheCanvasKeepsTheGraphicsThePointerMayHit) {
  // The list is static and shared by all canvases, so the test compares against its starting size
  // instead of fixed numbers.
  const size_t before = Canvas::raycastTargets().size();
  Image* a = image("A", {0, 0}, {100, 100});
  Image* b = image("B", {0, 0}, {100, 100});
  Image* c = image("C", {0, 0}, {100, 100});
  EXPECT_EQ(Canvas::raycastTargets().size(), before + 3);
  b->setRaycastTarget(false);
  EXPECT_EQ(Canvas::raycastTargets().size(), before + 2);
  SceneObject::destroy(&c->object());
  // destroy(), unlike destroyImmediate(), is followed by an engine step here before the target
  // list is expected to shrink.
  engine_->step(0.016f);
  EXPECT_EQ(Canvas::raycastTargets().size(), before + 1);
  auto hits = EventSystem::shared().raycastAll(screen({0, 0}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].graphic, a);
  // Back in the list, B is again above A as the later sibling. What is drawn later has the greater
  // depth and comes first in the hits.
  b->setRaycastTarget(true);
  hits = EventSystem::shared().raycastAll(screen({0, 0}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic, b);
  EXPECT_GT(hits[0].depth, hits[1].depth);
}

TEST_F(PointerEventsTest, HitsFollowTheDrawingOrderOfCanvasesAndRoots) {
  // A second root canvas drawn after the fixture's, and a graphic under no canvas.
  SceneObject* second = SceneObject::create("Second");
  second->addComponent<Canvas>();
  SceneObject* top = SceneObject::create("Top", &second->transform());
  top->useTransform<RectTransform>().setSizeDelta({100, 100});
  top->addComponent<Image>();
  image("Under", {0, 0}, {100, 100});
  // Large enough to cover the tested point, yet it is expected in none of the lists below, because
  // no canvas lies above it.
  SceneObject* loose = SceneObject::create("Loose");
  loose->useTransform<RectTransform>().setSizeDelta({2000, 2000});
  loose->addComponent<Image>();
  // Casts anew on every call, so each comparison sees the scene as the preceding line left it.
  auto names = [&] {
    std::vector<std::string> out;
    for (auto& h : EventSystem::shared().raycastAll(screen({0, 0}))) out.push_back(h.object->name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Top", "Under"}));
  // Root objects are ordered among themselves too: moved before the fixture's canvas, the second
  // canvas is drawn first and its graphic falls behind.
  second->transform().setAsFirstSibling();
  EXPECT_EQ(names(), (std::vector<std::string>{"Under", "Top"}));
  // A disabled canvas takes its graphics out of the hits, although their objects stay active.
  canvas_->setEnabled(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"Top"}));
}

}  // namespace engine::test
