/*
 * Checks clickable UI pieces: guarded buttons, board closers, a key that repeats presses, tabs, a
 * child switcher and a star panel. Tests build a small hierarchy under the canvas, press a button
 * directly or send a click through the event system, and then read the objects and the sounds and
 * music recorded by app(). Handles show whether a close destroyed its object, and whether that
 * happened within the press or a frame later. Two parameterised fixtures cover how deep a closer
 * looks for its board and how stored switch indices are parsed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSBoardCloseControllers.h"
#include "framework/ui/NSClickAndKeyshotBehaviour.h"
#include "framework/ui/NSMaskBehaviour.h"
#include "framework/ui/NSStarPanel.h"
#include "framework/ui/NSSwitchEnableObject.h"
#include "framework/ui/NSTabs.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUIMask.h"
#include "UiTestSupport.h"

namespace fwui::test {

using ButtonsTest = UiTest;

namespace {
// A guarded behaviour whose guard and click tasks the test controls.
class GuardedClick : public NSButtonClickBehaviour {
 public:
  bool allow = true;
  int tasks = 0;
  bool CanClick() override { return allow; }
  // The count goes up before the first co_await, so it can be read right after a click without
  // running a frame.
  engine::Task SyncClick() override {
    ++tasks;
    co_await engine::nextFrame();
  }
};

// Its click task finishes at once, which leaves the button's own click count as the thing to
// observe.
class KeyButton : public NSClickAndKeyshotBehaviour {
 public:
  engine::Task SyncClick() override { co_return; }
};
}  // namespace

TEST_F(ButtonsTest, APointerClickOnARealButtonReachesTheGuardedHandlerWithItsSound) {
  engine::Button* button =
      NSUIBuild::button("Go", &canvasTransform(), {160.f, 64.f}, {100.f, 50.f}, "Images/UI/button", "Go");
  auto* guarded = button->object().addComponent<GuardedClick>();
  frames(1);
  engine::EventSystem::shared().click(screen({100.f, 50.f}));
  EXPECT_EQ(guarded->tasks, 1);
  // Comparing the whole list also catches a sound that is played twice.
  EXPECT_EQ(app().soundEffects, std::vector<std::string>{"Audio/hitButton"});
  // The sound went to an effect channel of the services.
  EXPECT_EQ(engine::AudioLog::clips(), std::vector<std::string>{"Audio/hitButton"});

  // With the guard closed the click still gets an answer, but it is the warning sound and no task
  // starts, so tasks stays at 1. The list is cleared first so that it holds this click alone.
  guarded->allow = false;
  app().soundEffects.clear();
  engine::EventSystem::shared().click(screen({100.f, 50.f}));
  EXPECT_EQ(guarded->tasks, 1);
  EXPECT_EQ(app().soundEffects, std::vector<std::string>{"Audio/waringEffect"});

  // Outside the button nothing happens.
  app().soundEffects.clear();
  engine::EventSystem::shared().click(screen({-300.f, -200.f}));
  EXPECT_TRUE(app().soundEffects.empty());
}

TEST_F(ButtonsTest, TwoQuickTapsOnATapToCloseMaskStartTwoTasks) {
  engine::Button* button = NSUIBuild::button("Mask", &canvasTransform(), {960.f, 640.f}, {}, "Images/UI/mask", "");
  button->object().addComponent<NSUIMask>();
  engine::Handle<engine::SceneObject> mask(&button->object());
  frames(1);
  // No frame runs between the two clicks, so both reach the button and both play the hit sound.
  // The mask outlives them and is gone after the next frame, which means the second task must cope
  // with the first one closing the same object.
  engine::EventSystem::shared().click(screen({0.f, 0.f}));
  engine::EventSystem::shared().click(screen({0.f, 0.f}));
  EXPECT_EQ(count(app().soundEffects, "Audio/hitButton"), 2);
  EXPECT_TRUE(mask);
  frames(1);
  EXPECT_FALSE(mask);
}

// One placement of a close button below its board, with the object expected to close.
struct CloseCase {
  const char* name;
  int depth;  // levels from the board down to the button's object
  bool closeSelf;
  bool closesBoard;  // else the button's direct parent closes
};

class CloseControllerTest : public UiTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseControllerTest, TheCloseButtonFindsItsBoard) {
  const CloseCase& c = GetParam();
  engine::SceneObject* board = child("Board");
  // The mask component marks the object the closer looks for. Switching hideBackward off keeps
  // this board from hiding what lies behind it.
  board->addComponent<NSMaskBehaviour>()->hideBackward = false;
  engine::SceneObject* level = board;
  // Starting at 1 adds depth - 1 levels, since the button itself is the last one. Depth 3 gives
  // Board, Level1, Level2, Close.
  for (int i = 1; i < c.depth; ++i) level = NSUIBuild::fill("Level" + std::to_string(i), &level->transform());
  engine::Button* button = NSUIBuild::button("Close", &level->transform(), {60.f, 60.f}, {}, "Images/UI/close", "");
  button->object().addComponent<NSBoardCloseController>()->closeSelf_ = c.closeSelf;
  // At depth 1 the parent is the board, so both handles follow the same object. In the deeper
  // cases the parent is lost either with its board or on its own, hence the parent handle is
  // expected to be false in every case.
  engine::Handle<engine::SceneObject> boardHandle(board), parentHandle(&button->transform().parent()->object());
  frames(1);
  button->press();
  EXPECT_EQ(!boardHandle, c.closesBoard) << c.name;
  EXPECT_FALSE(parentHandle) << c.name;
  EXPECT_EQ(app().soundEffects, std::vector<std::string>{"Audio/closeBoard"});
}

// The board is found up to three levels above the button. At depth 4 the search falls short and
// the direct parent closes instead, leaving the board open. With closeSelf set the direct parent
// closes too, even at depth 3 where the board is within reach.
INSTANTIATE_TEST_SUITE_P(Depths, CloseControllerTest,
                         ::testing::Values(CloseCase{"child", 1, false, true}, CloseCase{"grandchild", 2, false, true},
                                           CloseCase{"greatgrandchild", 3, false, true},
                                           CloseCase{"deeper", 4, false, false},
                                           CloseCase{"closeSelf", 3, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonsTest, TheVoiceCloseButtonPlaysALineOnceAsMusic) {
  engine::SceneObject* board = child("Board");
  board->addComponent<NSMaskBehaviour>();
  engine::Button* button = NSUIBuild::button("Close", &board->transform(), {60.f, 60.f}, {}, "Images/UI/close", "");
  button->object().addComponent<NSBoardCloseUseForVoice>();
  engine::Handle<engine::SceneObject> handle(board);
  frames(1);
  button->press();
  EXPECT_FALSE(handle);
  // An assertion that ends the test, because reading music[0] from an empty list is undefined
  // behaviour.
  ASSERT_EQ(app().music.size(), 1u);
  // Any of three lines may be played, so the check accepts each of them.
  EXPECT_TRUE(app().music[0] == "Audio/community01" || app().music[0] == "Audio/community02" ||
              app().music[0] == "Audio/community03")
      << app().music[0];
  ASSERT_NE(app().backgroudMusic(), nullptr);
  EXPECT_FALSE(app().backgroudMusic()->loop());
}

TEST_F(ButtonsTest, SelfAndParentClosersAddAButtonWhenThereIsNone) {
  engine::SceneObject* parent = child("Parent");
  engine::SceneObject* closer = NSUIBuild::rect("Closer", &parent->transform(), {50.f, 50.f});
  NSUIBuild::image(closer, "");
  auto* c = closer->addComponent<NSClickCloseParentController>();
  engine::SceneObject* self = NSUIBuild::rect("Self", &canvasTransform(), {50.f, 50.f}, {200.f, 0.f});
  auto* s = self->addComponent<NSClickCloseSelfController>();
  // Neither object was built with a button. After one frame both closers must hold one in
  // backBtn_.
  frames(1);
  ASSERT_TRUE(c->backBtn_);
  ASSERT_TRUE(s->backBtn_);
  engine::Handle<engine::SceneObject> p(parent), o(self);
  // The first press destroys the parent together with the closer inside it. The other closer hangs
  // directly under the canvas, so its button is still valid for the second press.
  c->backBtn_->press();
  s->backBtn_->press();
  EXPECT_FALSE(p);
  EXPECT_FALSE(o);
}

TEST_F(ButtonsTest, CloseSelfBaseClosesItsOwnObject) {
  engine::Button* button = NSUIBuild::button("Base", &canvasTransform(), {50.f, 50.f}, {}, "", "");
  button->object().addComponent<NSCloseSelfBase>();
  engine::Handle<engine::SceneObject> handle(&button->object());
  frames(1);
  // The object is gone as soon as press() returns, unlike the tap-to-close mask, which lasts until
  // the next frame.
  button->press();
  EXPECT_FALSE(handle);
}

TEST_F(ButtonsTest, AHeldKeyPressesEveryFourteenthFrame) {
  std::vector<int> held;
  // The static hook stands in for the keyboard and reports key 32 as held down in every frame.
  NSClickAndKeyshotBehaviour::keyHeld = [](int key) { return key == 32; };
  engine::Button* button = NSUIBuild::button("Key", &canvasTransform(), {50.f, 50.f}, {}, "", "");
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  auto* key = button->object().addComponent<KeyButton>();
  key->keyCode = 32;
  for (int frame = 1; frame <= 28; ++frame) {
    frames(1);
    // held[i] is the click total after frame i + 1, so held[13] belongs to frame 14. Presses fall
    // on frames 1, 14 and 27.
    held.push_back(clicks);
  }
  // The hook is static and outlives this test, so it is cleared before the checks; otherwise later
  // tests would still see the key held.
  NSClickAndKeyshotBehaviour::keyHeld = nullptr;
  EXPECT_EQ(held[0], 1);
  EXPECT_EQ(held[12], 1);  // latched for 13 frames
  EXPECT_EQ(held[13], 2);  // the 14th frame presses again
  EXPECT_EQ(held[25], 2);
  EXPECT_EQ(held[26], 3);  // frame 27: the second latch also held 13 frames
}

TEST_F(ButtonsTest, TabsRestyleTheChosenAndTheLastTab) {
  engine::SceneObject* bar = child("Tabs");
  engine::SceneObject* list = NSUIBuild::rect("List", &bar->transform(), {400.f, 300.f});
  std::vector<NSTabButton*> tabs;
  for (int i = 0; i < 2; ++i) {
    engine::Button* b = NSUIBuild::button("Tab" + std::to_string(i), &bar->transform(), {134.f, 84.f},
                                          {-100.f + 200.f * i, 200.f}, "Images/UI/tabUnselected", "T");
    tabs.push_back(b->object().addComponent<NSTabButton>());
  }
  // The selection effect sits below the last tab, as templates show it selected.
  engine::SceneObject* fx = NSUIBuild::rect("Fx", &tabs[1]->transform(), {10.f, 10.f});
  NSUIBuild::rect("Particles", &fx->transform(), {1.f, 1.f})->addComponent<engine::ParticleSystem>();
  // Tabs and the effect have to exist before this line: the tab list and the last selected tab are
  // read below without a frame in between. The last selected tab is the one that holds the effect,
  // here the second.
  auto* tabsComponent = bar->addComponent<NSTabs>();
  tabsComponent->listTrans_ = list;
  tabsComponent->selectedImg = engine::Resources::shared().loadSprite("Images/UI/tabSelected");
  tabsComponent->unselectedImg = engine::Resources::shared().loadSprite("Images/UI/tabUnselected");
  ASSERT_EQ(tabsComponent->tabButtons_.size(), 2u);
  EXPECT_EQ(tabsComponent->lastSelectedBtn_.get(), tabs[1]);
  ASSERT_TRUE(tabsComponent->fx_);

  // Children start as List, Tab0, Tab1. The press must leave Tab1, List, Tab0, since later
  // siblings are drawn on top. The chosen tab grows to width 148, and the other takes 134 and the
  // unselected sprite and text colour.
  tabs[0]->button->press();
  auto* rt0 = engine::RectTransform::of(tabs[0]->object());
  auto* rt1 = engine::RectTransform::of(tabs[1]->object());
  EXPECT_EQ(rt0->sizeDelta().x, 148.f);
  EXPECT_EQ(rt1->sizeDelta().x, 134.f);
  EXPECT_EQ(tabs[0]->object().getComponent<engine::Image>()->sprite(), tabsComponent->selectedImg);
  EXPECT_EQ(tabs[1]->object().getComponent<engine::Image>()->sprite(), tabsComponent->unselectedImg);
  EXPECT_EQ(tabs[0]->object().getComponentInChildren<engine::Text>()->color(), engine::Color::white());
  EXPECT_EQ(tabs[1]->object().getComponentInChildren<engine::Text>()->color(), tabsComponent->unselectedColor);
  // There is a single effect object, which moves to the chosen tab.
  EXPECT_EQ(fx->transform().parent(), &tabs[0]->transform());
  // The chosen tab is drawn above the list, the list above the other tab.
  EXPECT_EQ(tabs[0]->transform().siblingIndex(), 2);
  EXPECT_EQ(list->transform().siblingIndex(), 1);
  EXPECT_EQ(app().soundEffects, std::vector<std::string>{"Audio/tap_button"});
}

// A stored index as text, the active flags of the three children it should give, and the index the
// component should report.
struct SwitchCase {
  const char* stored;
  std::vector<bool> shown;
  int current;
};

class SwitchTest : public UiTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, TheStoredIndexChoosesTheChildShown) {
  const SwitchCase& c = GetParam();
  // A case with no text skips saving, so the component finds no entry and starts from its default.
  if (*c.stored) app().saveLocalData("switchCameras", c.stored);
  engine::SceneObject* root = child("Switch");
  for (int i = 0; i < 3; ++i) NSUIBuild::rect("c" + std::to_string(i), &root->transform(), {1.f, 1.f});
  auto* sw = root->addComponent<NSSwitchEnableObject>();
  frames(1);
  std::vector<bool> shown;
  for (int i = 0; i < 3; ++i) shown.push_back(sw->getObjectByIndex(i)->activeSelf());
  EXPECT_EQ(shown, c.shown) << c.stored;
  EXPECT_EQ(sw->currentIndex(), c.current) << c.stored;
  // When nothing was stored, the component writes its default index back as "0".
  if (!*c.stored) {
    EXPECT_EQ(app().getLocalData("switchCameras"), "0");
  }
}

// "3" is one past the last of three children: it is kept as the index and no child is shown. Text
// that is not wholly a number, such as "1x", and a number too large for a 32-bit int both fall
// back to 0.
INSTANTIATE_TEST_SUITE_P(
    Stored, SwitchTest,
    ::testing::Values(SwitchCase{"", {true, false, false}, 0}, SwitchCase{"2", {false, false, true}, 2},
                      SwitchCase{"3", {false, false, false}, 3}, SwitchCase{"abc", {true, false, false}, 0},
                      SwitchCase{"1x", {true, false, false}, 0}, SwitchCase{"99999999999999", {true, false, false}, 0}),
    [](const auto& info) { return *info.param.stored ? "stored_" + std::string(info.param.stored) : "nothingStored"; });

TEST_F(ButtonsTest, SwitchingWrapsAndDoesNotStore) {
  app().saveLocalData("switchCameras", "2");
  engine::SceneObject* root = child("Switch");
  for (int i = 0; i < 3; ++i) NSUIBuild::rect("c" + std::to_string(i), &root->transform(), {1.f, 1.f});
  auto* sw = root->addComponent<NSSwitchEnableObject>();
  frames(1);
  // From index 2 of three children the next one wraps to 0, and 2 becomes the last index. Neither
  // this nor Switch(1) changes the saved value, which remains "2".
  sw->OnSwitching();
  EXPECT_EQ(sw->currentIndex(), 0);
  EXPECT_EQ(sw->lastIndex(), 2);
  EXPECT_TRUE(sw->getObjectByIndex(0)->activeSelf());
  EXPECT_FALSE(sw->getObjectByIndex(2)->activeSelf());
  sw->Switch(1);
  EXPECT_TRUE(sw->getObjectByIndex(1)->activeSelf());
  EXPECT_EQ(app().getLocalData("switchCameras"), "2");
}

TEST_F(ButtonsTest, StarsColourTheFirstThreeChildren) {
  engine::SceneObject* panel = child("Stars");
  for (int i = 0; i < 3; ++i)
    NSUIBuild::image(NSUIBuild::rect("s" + std::to_string(i), &panel->transform(), {10, 10}), "");
  auto* stars = panel->addComponent<NSStarPanel>();
  // Two stars colour children 0 and 1 white and child 2 black.
  stars->setStar(2);
  EXPECT_EQ(panel->transform().child(0)->object().getComponent<engine::Image>()->color(), engine::Color::white());
  EXPECT_EQ(panel->transform().child(1)->object().getComponent<engine::Image>()->color(), engine::Color::white());
  EXPECT_EQ(panel->transform().child(2)->object().getComponent<engine::Image>()->color(), engine::Color::black());
  engine::SceneObject* small = child("Small");
  // A panel without the star children is a setup mistake, reported by an exception instead of
  // being ignored.
  EXPECT_THROW(small->addComponent<NSStarPanel>()->setStar(1), std::logic_error);
}

}  // namespace fwui::test
