/*
 * Drives the ready-made widgets through the event system or their setters and checks value, look
 * and notices together. ScrollRectTest builds a 200 x 400 view over content 1000 high, which
 * leaves 600 to scroll; most of its numbers come from that. The other tests build one widget each
 * on the plain fixture, with an image that the pointer can hit. Listeners collect what is
 * reported, so that the number and order of changes can be checked as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "UiFixture.h"

namespace engine::test {

class ScrollRectTest : public UiFixture {
 protected:
  void SetUp() override {
    // Must come first: it creates the engine and the canvas on which image() and rect() build.
    UiFixture::SetUp();
    view = image("View", {0, 0}, {200, 400});
    view->object().addComponent<RectMask>();
    scroll = view->object().addComponent<ScrollRect>();
    scroll->setHorizontal(false);
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    SceneObject* c = rect("Content", {0, 0}, {200, 1000}, &view->transform());
    content = RectTransform::of(*c);
    // Anchors and pivot on the view's top edge make the anchored y the distance scrolled, from 0
    // at the top to 600 at the end.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    // Across stretched anchors the size is an addition to the parent's width. The 200 given to
    // rect() would now make the content 400 wide, so it is set to 0.
    content->setSizeDelta({0, 1000});
    content->setAnchoredPosition({0, 0});
    scroll->setContent(content);
    scroll->onValueChanged.addListener([this](Vector2 v) { changes.push_back(v); });
  }
  Image* view = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vector2> changes;
};

TEST_F(ScrollRectTest, TopOfTheContentIsNormalizedOne) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
  scroll->setVerticalNormalizedPosition(0.f);
  // The offset is (1 - position) * 600, so 0 gives 600 and 0.5 gives 300.
  EXPECT_NEAR(content->anchoredPosition().y, 600.f, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 300.f, 0.01f);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBounds) {
  EventSystem::shared().drag(screen({0, 0}), screen({0, 150}), 5);
  // Pulling up by 150 moves the content by the full 150, with nothing lost to the drag threshold.
  // That leaves 1 - 150 / 600 = 0.75.
  EXPECT_NEAR(content->anchoredPosition().y, 150.f, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-3f);
  EventSystem::shared().drag(screen({0, 0}), screen({0, -300}), 5);  // past the top: clamped
  EXPECT_NEAR(content->anchoredPosition().y, 0.f, 0.01f);
  EXPECT_FALSE(changes.empty());
}

TEST_F(ScrollRectTest, ScrollBarFollowsAndDrives) {
  SceneObject* barObj = rect("Bar", {110, 0}, {20, 400});
  auto* bar = barObj->addComponent<Scrollbar>();
  bar->setDirection(Scrollbar::Direction::BottomToTop);
  SceneObject* handle = rect("Handle", {0, 0}, {0, 0}, &barObj->transform());
  bar->setHandleRect(RectTransform::of(*handle));
  scroll->setVerticalScrollbar(bar);
  // The handle shows the visible share, 400 / 1000. Attaching the bar is enough to give it size
  // and value, with no step or scroll needed.
  EXPECT_NEAR(bar->size(), 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(bar->value(), 1.f);
  // The link works both ways: the bar moves the content here, and scrolling moves the bar below.
  // Both use the same scale, with 1 at the top.
  bar->setValue(0.25f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3f);
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
}

TEST_F(ScrollRectTest, TheMaskHidesWhatLiesOutsideTheView) {
  int clicks = 0;
  button("Far", {0, -200}, {100, 100}, &clicks, content);
  // The button lies 700 below the content's top (200 below its centre), outside the 400-high view.
  EventSystem::shared().click(screen({0, -500}));
  EXPECT_EQ(clicks, 0);
  scroll->setVerticalNormalizedPosition(0.f);  // the content moves up by 600
  // The button's centre has gone from -500 to 100, inside the view's range of -200 to 200, so the
  // mask lets the click through.
  EventSystem::shared().click(screen({0, 100}));
  EXPECT_EQ(clicks, 1);
}

using WidgetsTest = UiFixture;

TEST_F(WidgetsTest, SliderFollowsThePointer) {
  SceneObject* s = rect("Slider", {0, 0}, {200, 20});
  s->addComponent<Image>();
  auto* slider = s->addComponent<Slider>();
  SceneObject* fill = rect("Fill", {0, 0}, {0, 0}, &s->transform());
  slider->setFillRect(RectTransform::of(*fill));
  slider->setRange(0, 10);
  std::vector<float> values;
  slider->onValueChanged.addListener([&](float v) { values.push_back(v); });
  EventSystem::shared().click(screen({50, 0}));
  // The slider runs from -100 to 100, so x = 50 is 150 / 200 = 0.75 of the way, or 7.5 in the
  // range 0 to 10. The fill shows the same share through its anchor.
  EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
  EXPECT_NEAR(RectTransform::of(*fill)->anchorMax().x, 0.75f, 1e-4f);
  // Applies to the present value at once: 7.5 is rounded to 8 and reported as a change.
  slider->setWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 8.f);
  slider->setValue(99);
  EXPECT_FLOAT_EQ(slider->value(), 10.f);
  // The three are 7.5, 8 and the clamped 10. The range was set before the listener was added.
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsCheck) {
  Image* box = image("Toggle", {0, 0}, {40, 40});
  auto* toggle = box->object().addComponent<Toggle>();
  Image* check = image("Check", {0, 0}, {30, 30}, &box->transform());
  check->setRaycastTarget(false);
  toggle->setGraphic(check);
  std::vector<bool> seen;
  toggle->onValueChanged.addListener([&](bool on) { seen.push_back(on); });
  EventSystem::shared().click(screen({0, 0}));
  // A new toggle starts switched on, so the first click turns it off.
  EXPECT_FALSE(toggle->isOn());
  // The check is hidden by its alpha; its object stays active.
  EXPECT_FLOAT_EQ(check->drawColor().a, 0.f);
  EventSystem::shared().click(screen({0, 0}));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  toggle->setInteractable(false);
  EventSystem::shared().click(screen({0, 0}));
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhenClicked) {
  Image* box = image("Input", {0, 0}, {200, 40});
  auto* field = box->object().addComponent<InputField>();
  SceneObject* label = rect("Text", {0, 0}, {190, 40}, &box->transform());
  auto* text = label->addComponent<Text>();
  text->setRaycastTarget(false);
  field->setTextComponent(text);
  field->setCharacterLimit(6);
  std::vector<std::string> ended;
  field->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
  auto& es = EventSystem::shared();
  // Typed text goes to the focused field only, and nothing has the focus yet.
  es.textInput("ignored");
  EXPECT_EQ(field->text(), "");
  es.click(screen({0, 0}));
  EXPECT_TRUE(field->isFocused());
  es.textInput("名字abcdef");
  // The limit counts characters, not bytes: two Chinese ones and four letters make six, and the
  // last two letters are dropped.
  EXPECT_EQ(field->text(), "名字abcd");
  es.key(Key::Backspace);
  EXPECT_EQ(field->text(), "名字abc");
  EXPECT_EQ(text->text(), "名字abc");
  field->setContentType(InputField::ContentType::Password);
  // Only the label is masked, one star for each of the five characters. The field keeps the real
  // text, and that is what the end of editing reports.
  EXPECT_EQ(text->text(), "*****");
  es.key(Key::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"名字abc"}));
}

TEST_F(WidgetsTest, PressedButtonIsTintedAndDisabledOneGreyed) {
  int clicks = 0;
  Button* b = button("B", {0, 0}, {100, 40}, &clicks);
  Image* img = b->object().getComponent<Image>();
  EventSystem::shared().pointerDown(screen({0, 0}));
  // Read with no engine step after the press, so the tint has to be in place at once.
  EXPECT_EQ(img->drawColor(), b->colors().pressedColor);
  EventSystem::shared().pointerUp(screen({0, 0}));
  b->setInteractable(false);
  EXPECT_EQ(img->drawColor(), b->colors().disabledColor);
  // A press from code obeys the same rule as the pointer: a button that is not interactable does
  // not call its listeners.
  b->press();
  EXPECT_EQ(clicks, 1);  // only the pointer click counted
}

}  // namespace engine::test
