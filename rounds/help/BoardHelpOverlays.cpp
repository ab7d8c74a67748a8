/*
 * Builds and runs the tutorial overlays that ignore taps until a timed gate opens. A template
 * creates the objects, stores them in the board's handles and binds the button; start() then
 * schedules the gate as a delayed action on the board's own transform. When the gate opens it sets
 * a flag and starts the blinking text, and the tap handlers test that flag before they play the
 * sound, stop the actions and close the board or move it to its second step. Stopping the board's
 * actions also drops a pending gate, so a new gate has to be scheduled after that.
 */
#include "rounds/help/BoardHelpOverlays.h"
#include "framework/data/NSLocalize.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "framework/actions/NSActions.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/help/HelpLayouts.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardHelp1);
ENGINE_REGISTER_COMPONENT(BoardHelp2);
ENGINE_REGISTER_COMPONENT(BoardHelpPuzzle);

namespace {
using Actions = std::vector<std::shared_ptr<NSFiniteTimeAction>>;

engine::TemplateRegistration help2Template(std::string(NSUICanvas::BoardFolder) + "BoardHelp2",
                                           [](engine::Transform* parent) {
                                             return HelpLayouts::overlay<BoardHelp2>(
                                                 "BoardHelp2", "新手引导", "交换两个相邻的棋子, 连成一线就能消除。",
                                                 parent);
                                           });

// The full-size backdrop is the button for both steps. It is created before the guides and tap
// texts, which therefore lie over it.
engine::TemplateRegistration help1Template(
    std::string(NSUICanvas::BoardFolder) + "BoardHelp1", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardHelp1", parent);
      auto* board = root->addComponent<BoardHelp1>();
      engine::SceneObject* black = NSUIBuild::fill("blackButton1_", &root->transform());
      NSUIBuild::image(black, "Images/UI/mask");
      board->blackButton1_ = black->addComponent<engine::Button>();
      // One row per step: column 0 is the title, column 1 the body.
      const char* steps[2][2] = {{"第一步", "拖动一个棋子到它旁边的格子,\n两个棋子就会交换位置。"},
                                 {"第二步", "三个同色的棋子连成一线,\n它们就会翻开消失, 上面的棋子落下来。"}};
      for (int i = 0; i < 2; ++i) {
        engine::SceneObject* guide =
            NSUIBuild::rect(i == 0 ? "guide1" : "guide2", &root->transform(), {540.f, 300.f}, {0.f, 30.f});
        NSUIBuild::image(guide, "Images/UI/panel");
        NSUIBuild::text(NSUIBuild::rect("Title", &guide->transform(), {480.f, 60.f}, {0.f, 100.f}),
                        NSLocalize::localizeForHelp(steps[i][0]), 36, engine::Color::bytes(70, 52, 30));
        NSUIBuild::text(NSUIBuild::rect("Text", &guide->transform(), {480.f, 160.f}, {0.f, -25.f}),
                        NSLocalize::localizeForHelp(steps[i][1]), 26, engine::Color::bytes(70, 52, 30));
        engine::SceneObject* tap = HelpLayouts::tapText(&root->transform(), i == 0 ? "myTxt1_" : "myTxt2_");
        if (i == 0) {
          board->guide1 = guide;
          board->myTxt1_ = tap;
        } else {
          // Both guides take the same place, so the second stays hidden until nextClick swaps
          // them.
          guide->setActive(false);
          board->guide2 = guide;
          board->myTxt2_ = tap;
        }
      }
      // Binding must follow the assignment of the button handle: bindButtons sets bound_ even when
      // it finds no button, and the later call from start() would then do nothing.
      board->bindButtons();
      return root;
    });

// Here the backdrop is a plain image on the root without a button, so only nextButton_ closes the
// board.
engine::TemplateRegistration helpPuzzleTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardHelpPuzzle", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardHelpPuzzle", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      auto* board = root->addComponent<BoardHelpPuzzle>();
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {540.f, 280.f}, {0.f, 55.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      NSUIBuild::text(NSUIBuild::rect("Title", &panel->transform(), {480.f, 60.f}, {0.f, 95.f}),
                      NSLocalize::localizeForHelp("拼图关卡"), 36, engine::Color::bytes(70, 52, 30));
      NSUIBuild::text(NSUIBuild::rect("Text", &panel->transform(), {480.f, 140.f}, {0.f, -20.f}),
                      NSLocalize::localizeForHelp("消除棋子, 让两个小伙伴走到一起。"), 26,
                      engine::Color::bytes(70, 52, 30));
      // Sits higher than the default -165 to clear the button. Taking positions as rect centres,
      // the 50-high text spans -135 to -85, while the 60-high button at -170 reaches up to -140.
      board->myTxt_ = HelpLayouts::tapText(&root->transform(), "myTxt_", -110.f);
      board->nextButton_ = NSUIBuild::button("nextButton_", &root->transform(), {220.f, 60.f}, {0.f, -170.f},
                                             "Images/UI/buttonGreen", "知道了");
      board->bindButtons();
      return root;
    });

// Connects a button to a member function of the board. The listener holds a handle instead of a
// raw pointer, so a tap that comes after the board is gone does nothing. A missing button is
// skipped silently.
template <class B>
void bindTap(engine::Handle<engine::Button>& button, B* board, void (B::*handler)()) {
  engine::Handle<B> self(board);
  if (engine::Button* b = button.get())
    b->onClick.addListener([self, handler] {
      if (self) (self.get()->*handler)();
    });
}
}  // namespace

// --- the shared gate ---

void BoardHelpOverlay::openGateAfter(float seconds, void (BoardHelpOverlay::*open)()) {
  // The delay and the call run on the board's transform, which is why stopActions can cancel a
  // gate that has not opened yet. The handle covers the case that the board is gone when the call
  // comes.
  engine::Handle<BoardHelpOverlay> self(this);
  TransformExtend::runActions(
      &transform(), Actions{std::make_shared<NSDelayTime>(seconds), std::make_shared<NSCallFunc>([self, open] {
                              if (self) (self.get()->*open)();
                            })});
}

// Twenty blinks in 10 s make half a second per blink. The gates set their flag before calling
// this, so a board without the text still accepts taps.
void BoardHelpOverlay::showBlinking(engine::SceneObject* text) {
  if (!text) return;
  text->setActive(true);
  TransformExtend::runAction(&text->transform(), std::make_shared<NSBlink>(BlinkCount, BlinkDuration));
}

// The board's own actions are stopped even when the text is missing.
void BoardHelpOverlay::stopActions(engine::SceneObject* text) {
  if (text) TransformExtend::stopAllAction(&text->transform());
  TransformExtend::stopAllAction(&transform());
}

// --- one step ---

void BoardHelp2::bindButtons() {
  // Called by the template and again by start(); the flag keeps a second listener off the button,
  // which would run the handler twice per tap.
  if (bound_) return;
  bound_ = true;
  bindTap(blackButton1_, this, &BoardHelp2::nextClick);
}

void BoardHelp2::start() {
  bindButtons();
  // The wait counts from start(), not from the building of the layout. The cast to a base-class
  // member pointer is valid because openGateAfter calls it on this same object, which really is a
  // BoardHelp2 or derived from it.
  openGateAfter(Gate, static_cast<void (BoardHelpOverlay::*)()>(&BoardHelp2::openGate));
}

void BoardHelp2::openGate() {
  isOK = true;
  showBlinking(myTxt1_.get());
}

void BoardHelp2::nextClick() {
  if (!isOK) return;
  RoundScreens::tapSound();
  stopActions(myTxt1_.get());
  NSUIExtend::CCClose(&transform());
}

// --- two steps ---

void BoardHelp1::bindButtons() {
  if (bound_) return;
  bound_ = true;
  bindTap(blackButton1_, this, &BoardHelp1::nextClick);
}

void BoardHelp1::start() {
  bindButtons();
  openGateAfter(Gate, static_cast<void (BoardHelpOverlay::*)()>(&BoardHelp1::openGate));
}

void BoardHelp1::openGate() {
  isOK = true;
  showBlinking(myTxt1_.get());
}

void BoardHelp1::nextClick() {
  // isOK stays true after the first step, so secondStep_ is what keeps the swap from running
  // twice.
  if (!isOK || secondStep_) return;
  secondStep_ = true;
  RoundScreens::tapSound();
  // Has to come before the second openGateAfter below, since it clears all actions on the board
  // and would remove the new gate as well.
  stopActions(myTxt1_.get());
  RoundScreens::setShown(myTxt1_.get(), false);
  // The same backdrop serves the second step. Dropping the old listener leaves closeClick as the
  // one handler; it is bound directly because bindButtons would return early on bound_.
  if (engine::Button* black = blackButton1_.get()) black->onClick.removeAllListeners();
  RoundScreens::setShown(guide1.get(), false);
  RoundScreens::setShown(guide2.get(), true);
  openGateAfter(Gate, static_cast<void (BoardHelpOverlay::*)()>(&BoardHelp1::openSecondGate));
  bindTap(blackButton1_, this, &BoardHelp1::closeClick);
}

void BoardHelp1::openSecondGate() {
  isOK2 = true;
  showBlinking(myTxt2_.get());
}

// Tests the second step's own flag, as isOK is already true by now; a quick double tap thus cannot
// skip the second guide.
void BoardHelp1::closeClick() {
  if (!isOK2) return;
  RoundScreens::tapSound();
  stopActions(myTxt2_.get());
  NSUIExtend::CCClose(&transform());
}

// --- the puzzle overlay ---

void BoardHelpPuzzle::bindButtons() {
  if (bound_) return;
  bound_ = true;
  bindTap(nextButton_, this, &BoardHelpPuzzle::nextClick);
}

void BoardHelpPuzzle::start() {
  bindButtons();
  openGateAfter(Gate, static_cast<void (BoardHelpOverlay::*)()>(&BoardHelpPuzzle::openGate));
}

void BoardHelpPuzzle::openGate() {
  isOK = true;
  showBlinking(myTxt_.get());
}

void BoardHelpPuzzle::nextClick() {
  if (!isOK) return;
  RoundScreens::tapSound();
  // Stops just the text's blinking. The gate action on the board has already fired at this point,
  // since nothing else sets isOK.
  if (engine::SceneObject* text = myTxt_.get()) TransformExtend::stopAllAction(&text->transform());
  NSUIExtend::CCClose(&transform());
}
