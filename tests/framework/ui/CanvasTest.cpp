/*
 * Tests the canvas that opens boards and keeps their stacking in order. Boards come from templates
 * found by type or by name, and are then placed among the canvas's children. A repeating pass
 * looks for the front-most hiding board and deactivates what lies behind it, so tests that change
 * the children run at least three frames before reading active flags. The remaining tests cover
 * the pop-in scaling, the registration of the canvas with app(), loading assets by path, and
 * conversion between screen and canvas points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Assets.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "framework/ui/BoardConfirmTemp.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "framework/ui/NSMaskBehaviour.h"
#include "framework/ui/NSUIBuild.h"
#include "UiTestSupport.h"

namespace fwui::test {

using CanvasTest = UiTest;

// One canvas child of a stacking case: what it carries.
enum class Kind { Plain, Hiding, NonHiding, DonotHideMe, DonotDisableMe, BelowTopLine, Marker };

// withMarker says whether the marker child is registered as the top line; without it that child is
// an ordinary one.
struct StackCase {
  const char* name;
  std::vector<Kind> children;
  bool withMarker;
  // After the pass: the children's names in sibling order and their active flags.
  std::vector<std::string> order;
  std::vector<bool> active;
};

class StackingTest : public UiTest, public ::testing::WithParamInterface<StackCase> {};

// Builds the children in order, lets a pass run, then compares sibling order and active flags
// together, because a pass can change both.
TEST_P(StackingTest, OnePassDeactivatesWhatLiesBehindTheFrontHidingBoard) {
  const StackCase& c = GetParam();
  for (size_t i = 0; i < c.children.size(); ++i) {
    engine::SceneObject* o = child("c" + std::to_string(i));
    switch (c.children[i]) {
      case Kind::Plain: break;
      case Kind::Hiding: o->addComponent<NSMaskBehaviour>(); break;
      case Kind::NonHiding: o->addComponent<NSMaskBehaviour>()->hideBackward = false; break;
      case Kind::DonotHideMe: o->addComponent<NSDonotHideMe>(); break;
      case Kind::DonotDisableMe: o->addComponent<NSDonotDisableMe>(); break;
      case Kind::BelowTopLine: {
        auto* m = o->addComponent<NSMaskBehaviour>();
        m->hideBackward = false;
        m->displayUponTopLine = false;
        break;
      }
      case Kind::Marker:
        // The child is renamed even when it is not registered, so its place can be recognised in
        // both kinds of case.
        o->setName("marker");
        if (c.withMarker) canvas_->lineTopTrans = o;
        break;
    }
  }
  // The loop waits 0.04 s between passes: three 0.02 s frames always hold one.
  frames(3);
  std::vector<std::string> order;
  std::vector<bool> active;
  for (engine::Transform* t : canvasTransform().children()) {
    order.push_back(t->object().name());
    active.push_back(t->object().activeSelf());
  }
  EXPECT_EQ(order, c.order) << c.name;
  EXPECT_EQ(active, c.active) << c.name;
}

using K = Kind;
// A hiding board counts from position 1 upwards. In the "markers" case the board at 3 turns off
// children 0 and 2 but spares the NSDonotHideMe at 1; NSDonotDisableMe gives no such protection.
// In "kept below the top line" the board at 3 moves to the marker's position 1, pushing the marker
// to 2 and c2 to 3.
INSTANTIATE_TEST_SUITE_P(
    Stacks, StackingTest,
    ::testing::Values(
        StackCase{
            "hiding board in front", {K::Plain, K::Plain, K::Hiding}, false, {"c0", "c1", "c2"}, {false, false, true}},
        StackCase{"hiding board at position 0 never counts", {K::Hiding, K::Plain}, false, {"c0", "c1"}, {true, true}},
        StackCase{"markers",
                  {K::Plain, K::DonotHideMe, K::DonotDisableMe, K::Hiding},
                  false,
                  {"c0", "c1", "c2", "c3"},
                  {false, true, false, true}},
        StackCase{"boards in front of the hiding one stay",
                  {K::Plain, K::Hiding, K::Plain, K::NonHiding},
                  false,
                  {"c0", "c1", "c2", "c3"},
                  {false, true, true, true}},
        StackCase{"the front-most hiding board counts",
                  {K::Plain, K::Hiding, K::Plain, K::Hiding},
                  false,
                  {"c0", "c1", "c2", "c3"},
                  {false, false, false, true}},
        StackCase{"no hiding board", {K::Plain, K::NonHiding, K::Plain}, false, {"c0", "c1", "c2"}, {true, true, true}},
        StackCase{"kept below the top line",
                  {K::Plain, K::Marker, K::Plain, K::BelowTopLine},
                  true,
                  {"c0", "c3", "marker", "c2"},
                  {true, true, true, true}},
        StackCase{"without a marker nothing moves",
                  {K::Plain, K::Marker, K::Plain, K::BelowTopLine},
                  false,
                  {"c0", "marker", "c2", "c3"},
                  {true, true, true, true}},
        StackCase{"below the marker already",
                  {K::Plain, K::BelowTopLine, K::Marker},
                  true,
                  {"c0", "c1", "marker"},
                  {true, true, true}}),
    [](const auto& info) {
      // Test names may hold letters, digits and underscores, so spaces and hyphens in the readable
      // names are replaced.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(CanvasTest, ClosingTheFrontHidingBoardReactivatesFromTheNextOne) {
  engine::SceneObject* a = child("a");
  engine::SceneObject* b = child("b");
  b->addComponent<NSMaskBehaviour>();
  engine::SceneObject* c = child("c");
  engine::SceneObject* d = child("d");
  d->addComponent<NSMaskBehaviour>();
  // Siblings are a, b, c, d, with b and d hiding. The board d at position 3 switches off the other
  // three, including the hiding board b.
  frames(3);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(c->activeSelf());
  EXPECT_TRUE(d->activeSelf());

  engine::SceneObject::destroyImmediate(d);
  // Now b at position 1 is the front hiding board. The pass must find it although it is inactive,
  // then wake b and c while a stays off.
  frames(3);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_TRUE(c->activeSelf());

  engine::SceneObject::destroyImmediate(b);
  frames(3);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(c->activeSelf());
  // -1 means that the last pass found no hiding board.
  EXPECT_EQ(canvas_->lastMaxMask(), -1);
}

TEST_F(CanvasTest, AHidingBoardOpenedByTypeHidesTheBoardsBehindIt) {
  engine::SceneObject* back = child("back");
  // show() by type looks for a template under this folder with the type's name, so the path has to
  // end in NSMaskBehaviour.
  engine::Templates::shared().add("Prefabs/UI/DynamicReading/NSMaskBehaviour", [](engine::Transform* parent) {
    engine::SceneObject* o = NSUIBuild::fill("Hiding", parent);
    o->addComponent<NSMaskBehaviour>();
    return o;
  });
  auto* board = canvas_->show<NSMaskBehaviour>();
  ASSERT_NE(board, nullptr);
  // The position matters: a hiding board at 0 would not count, so the plain child has to come
  // first.
  EXPECT_EQ(board->transform().siblingIndex(), 1);
  frames(3);
  EXPECT_FALSE(back->activeSelf());
  EXPECT_TRUE(board->object().activeSelf());
}

TEST_F(CanvasTest, TheStackingLoopStopsWhileDisabled) {
  engine::SceneObject* back = child("back");
  canvas_->setEnabled(false);
  EXPECT_FALSE(canvas_->isRunning());
  child("front")->addComponent<NSMaskBehaviour>();
  // Five frames are more than a running loop needs for a pass, so the child behind staying active
  // shows that the loop has stopped. Enabling the canvas again restarts it.
  frames(5);
  EXPECT_TRUE(back->activeSelf());
  canvas_->setEnabled(true);
  frames(3);
  EXPECT_FALSE(back->activeSelf());
}

TEST_F(CanvasTest, BoardsOpenByTypeNameFromData) {
  engine::Component* board = canvas_->show(std::string_view("BoardConfirmTemp"));
  ASSERT_NE(board, nullptr);
  EXPECT_NE(dynamic_cast<BoardConfirmTemp*>(board), nullptr);
  EXPECT_EQ(&board->transform().parent()->object(), canvasObject_);
  // Without a parent argument the board becomes the last child of the canvas, in front of the
  // others.
  EXPECT_EQ(board->transform().siblingIndex(), canvasTransform().childCount() - 1);

  // Under a parent of the caller's choosing.
  engine::SceneObject* holder = child("holder");
  engine::Component* mask = canvas_->show(std::string_view("BoardMaskUseItem"), &holder->transform());
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->transform().parent(), &holder->transform());
}

TEST_F(CanvasTest, AMissingTemplateOpensNothingAndNamesTheTemplate) {
  // The capture has to exist before the calls whose messages it collects.
  engine::LogCapture log;
  int before = canvasTransform().childCount();
  EXPECT_EQ(canvas_->show(std::string_view("BoardThatIsNotThere")), nullptr);
  EXPECT_EQ(canvas_->show<NSDonotHideMe>(), nullptr);
  EXPECT_EQ(canvasTransform().childCount(), before);
  EXPECT_TRUE(log.contains("Prefabs/UI/DynamicReading/BoardThatIsNotThere"));
  EXPECT_TRUE(log.contains("Prefabs/UI/DynamicReading/NSDonotHideMe"));
}

TEST_F(CanvasTest, ATemplateWithoutTheBoardsComponentIsTakenAwayAgain) {
  engine::LogCapture log;
  // This template loads but yields an object without the requested component. The child count is
  // compared straight after the call, so the object must be removed before show() returns.
  engine::Templates::shared().add("Prefabs/UI/DynamicReading/NSDonotDisableMe",
                                  [](engine::Transform* parent) { return NSUIBuild::fill("NotABoard", parent); });
  int before = canvasTransform().childCount();
  EXPECT_EQ(canvas_->show<NSDonotDisableMe>(), nullptr);
  EXPECT_EQ(canvasTransform().childCount(), before);
  EXPECT_TRUE(log.contains("NSDonotDisableMe"));
}

TEST_F(CanvasTest, ShowWithResetPositionPutsTheBoardFirstOrLast) {
  child("a");
  child("b");
  // The second argument asks for the position to be reset and the third chooses last over first.
  // When the second is false the third has no effect, and the board stays last, where it was
  // created.
  auto* first = canvas_->show<BoardMaskUseItem>(&canvasTransform(), true, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().siblingIndex(), 0);
  auto* last = canvas_->show<BoardMaskUseItem>(&canvasTransform(), true, true);
  EXPECT_EQ(last->transform().siblingIndex(), canvasTransform().childCount() - 1);
  auto* kept = canvas_->show<BoardMaskUseItem>(&canvasTransform(), false, false);
  EXPECT_EQ(kept->transform().siblingIndex(), canvasTransform().childCount() - 1);
}

TEST_F(CanvasTest, ShowWithAMessageAsksTheBoardForItsText) {
  auto* board = canvas_->show<BoardConfirmTemp>(std::string("真的吗?"), std::string());
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->text_);
  EXPECT_EQ(board->text_->text(), "真的吗?");
}

TEST_F(CanvasTest, PopInScalesFromHalfToOneInTenFixedSteps) {
  auto* board = canvas_->showScale<BoardConfirmTemp>();
  ASSERT_NE(board, nullptr);
  EXPECT_FLOAT_EQ(board->transform().localScale().x, 0.5f);
  float peak = 0.f;
  // One 0.02 s frame holds one fixed step.
  for (int i = 0; i < 9; ++i) {
    frames(1);
    peak = std::max(peak, board->transform().localScale().x);
  }
  EXPECT_LT(board->transform().localScale().x, 1.f + 0.2f);
  EXPECT_NE(board->transform().localScale().x, 1.f);
  EXPECT_GT(peak, 1.f);  // the back-out ease overshoots before it settles
  frames(3);
  EXPECT_FLOAT_EQ(board->transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(board->transform().localScale().y, 1.f);
}

TEST_F(CanvasTest, TheCanvasRegistersItselfAndOnlyTheRegisteredOneClearsTheRegistration) {
  EXPECT_EQ(app().ui(), canvas_);
  // A scene loaded in the background brings its own canvas, which registers itself.
  engine::SceneObject* next = engine::SceneObject::create("NextCanvas");
  next->addComponent<engine::Canvas>();
  // The newest canvas takes over the registration. When the older one is destroyed it must leave
  // that entry alone, or app() would lose a canvas that is still alive; destroying the registered
  // one sets it to null.
  auto* nextCanvas = next->addComponent<NSUICanvas>();
  EXPECT_EQ(app().ui(), nextCanvas);
  // The old scene's canvas goes afterwards: the new registration stays.
  engine::SceneObject::destroyImmediate(canvasObject_);
  EXPECT_EQ(app().ui(), nextCanvas);
  engine::SceneObject::destroyImmediate(next);
  EXPECT_EQ(app().ui(), nullptr);
}

TEST_F(CanvasTest, SpritesAndTexturesByPath) {
  class Badge : public engine::Component {};
  engine::LogCapture log;
  // The path is built from the type's name and the number, here Images/Badge/Badge7. A missing
  // sprite gives null and a log message.
  EXPECT_EQ(canvas_->createSprite<Badge>(7), nullptr);
  EXPECT_TRUE(log.contains("Images/Badge/Badge7 is not found!"));
  EXPECT_NE(canvas_->createSprite("UI/star"), nullptr);
  // A missing texture is replaced by a placeholder and not by null, so callers get something to
  // draw. A missing material likewise yields an object.
  auto texture = canvas_->createTexture2DByPath("Images/NoSuchTexture");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->path, "Images/empty64");
  auto sprite = canvas_->createSpriteTexture2DByPath("Images/UI/panel");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect.width, 128.f);
  EXPECT_EQ(sprite->pivot.x, 0.5f);
  EXPECT_NE(canvas_->createMaterial("NoSuchMaterial"), nullptr);
  EXPECT_NE(canvas_->createAudio("Audio/closeBoard"), nullptr);
}

TEST_F(CanvasTest, ScreenPointsConvertThroughTheCanvasRectangle) {
  canvas_->rootRectTrans();
  frames(1);
  // The middle of a 960 by 640 screen maps to the canvas origin, and the lower left corner to
  // (-480, -320).
  engine::Vector3 local = canvas_->getLocalPosFromScreen({480.f, 320.f});
  EXPECT_NEAR(local.x, 0.f, 1e-3f);
  EXPECT_NEAR(local.y, 0.f, 1e-3f);
  engine::Vector3 corner = canvas_->getLocalLeftBottomPosFromScreen();
  EXPECT_NEAR(corner.x, -480.f, 1e-3f);
  EXPECT_NEAR(corner.y, -320.f, 1e-3f);
  // Converting a screen point to world space and back must return the same point, within a small
  // rounding error.
  engine::Vector3 world = canvas_->getWoldPosFromScreen({100.f, 50.f});
  engine::Vector2 back = canvas_->getScreenPosFromWorldPos(world);
  EXPECT_NEAR(back.x, 100.f, 1e-2f);
  EXPECT_NEAR(back.y, 50.f, 1e-2f);
}

}  // namespace fwui::test
