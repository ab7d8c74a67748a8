// The help boards: the pages of the paged help, the gates of the overlays in
// fixed steps (a tap before does nothing and plays nothing), the two steps of
// the two-step tutorial, and every feature board opened by its type name.
#include <gtest/gtest.h>

#include <set>

#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/help/BoardHelp.h"
#include "rounds/help/BoardHelpFeatures.h"
#include "rounds/help/BoardHelpOverlays.h"
#include "tests/rounds/roundend/RoundEndFixture.h"

namespace roundstest {
namespace {

bool active(const engine::Handle<engine::SceneObject>& o) { return o && o->activeSelf(); }

using HelpBoardsTest = RoundEndTest;

TEST_F(HelpBoardsTest, PagedHelpShowsItsThreePagesInTurnAndThenCloses) {
  auto* help = canvas()->show<BoardHelp>();
  ASSERT_NE(help, nullptr);
  steps(1);
  ASSERT_EQ(help->helps_.size(), 3u);
  for (int page = 0; page < 3; ++page) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(active(help->helps_[i]), i == page) << "page " << page;
    engine::AudioLog::clear();
    help->nextButton_->press();
    EXPECT_EQ(played("Audio/tap_button"), 1);
  }
  steps(1);
  EXPECT_EQ(find<BoardHelp>(), nullptr);
}

struct GateCase {
  const char* board;
  float gate;
};

class HelpGateTest : public RoundEndTest, public ::testing::WithParamInterface<GateCase> {};

// The button that takes the overlay's tap.
engine::Button* tapButton(engine::Component* board) {
  if (auto* b = dynamic_cast<BoardHelp2*>(board)) return b->blackButton1_.get();
  if (auto* b = dynamic_cast<BoardHelp1*>(board)) return b->blackButton1_.get();
  if (auto* b = dynamic_cast<BoardHelpPuzzle*>(board)) return b->nextButton_.get();
  return nullptr;
}

TEST_P(HelpGateTest, ATapBeforeTheGateDoesNothingAndOneAfterItIsTaken) {
  const GateCase& c = GetParam();
  engine::Component* board = canvas()->show(std::string_view(c.board));
  ASSERT_NE(board, nullptr);
  engine::Handle<engine::Component> held(board);
  steps(1);
  // Up to the step before the gate opens, every tap is ignored without a sound.
  for (int i = 1; i < stepsOf(c.gate); ++i) {
    engine::AudioLog::clear();
    tapButton(board)->press();
    ASSERT_EQ(played("Audio/tap_button"), 0) << "step " << i;
    ASSERT_TRUE(held) << "step " << i;
    steps(1);
  }
  steps(2);
  engine::AudioLog::clear();
  tapButton(board)->press();
  EXPECT_EQ(played("Audio/tap_button"), 1);
  steps(1);
  // The one-step overlays close; the two-step tutorial is on its second step.
  EXPECT_EQ(static_cast<bool>(held), std::string(c.board) == "BoardHelp1");
}

INSTANTIATE_TEST_SUITE_P(Gates, HelpGateTest,
                         ::testing::Values(GateCase{"BoardHelp2", 1.f}, GateCase{"BoardHelp1", 1.f},
                                           GateCase{"BoardHelpPuzzle", 3.f}, GateCase{"BoardHelpIce", 1.f}),
                         [](const auto& info) { return std::string(info.param.board); });

TEST_F(HelpBoardsTest, TheTwoStepTutorialHasAGateForEachStep) {
  auto* help = canvas()->show<BoardHelp1>();
  ASSERT_NE(help, nullptr);
  seconds(1.1f);
  ASSERT_TRUE(help->isOK);
  EXPECT_TRUE(active(help->myTxt1_));
  help->blackButton1_->press();
  EXPECT_FALSE(active(help->guide1));
  EXPECT_TRUE(active(help->guide2));
  // Within the next second the backdrop takes no tap.
  for (int i = 0; i < stepsOf(0.9f); ++i) {
    engine::AudioLog::clear();
    help->blackButton1_->press();
    ASSERT_EQ(played("Audio/tap_button"), 0);
    steps(1);
  }
  ASSERT_NE(find<BoardHelp1>(), nullptr);
  seconds(0.2f);
  EXPECT_TRUE(help->isOK2);
  EXPECT_TRUE(active(help->myTxt2_));
  help->blackButton1_->press();
  steps(1);
  EXPECT_EQ(find<BoardHelp1>(), nullptr);
}

TEST_F(HelpBoardsTest, TheTapTextBlinksOnceTheGateIsOpen) {
  auto* help = canvas()->show<BoardHelp2>();
  steps(1);
  EXPECT_FALSE(active(help->myTxt1_));
  seconds(1.1f);
  EXPECT_TRUE(active(help->myTxt1_));
  EXPECT_GT(TransformExtend::numberOfRunningActions(&help->myTxt1_->transform()), 0);
}

TEST_F(HelpBoardsTest, EveryFeatureBoardOpensByItsNameWithALayoutOfItsOwn) {
  const auto& names = BoardHelpFeatures::names();
  EXPECT_EQ(names.size(), 28u);
  std::set<std::string> titles;
  for (const std::string& name : names) {
    EXPECT_TRUE(engine::Templates::shared().has(std::string(NSUICanvas::BoardFolder) + name)) << name;
    engine::Component* board = canvas()->show(std::string_view(name));
    ASSERT_NE(board, nullptr) << name;
    EXPECT_EQ(board->typeName(), name);
    EXPECT_NE(dynamic_cast<BoardHelp2*>(board), nullptr) << name;
    if (auto* title = NSUIExtend::GetComponentInChildren<engine::Text>(board, "Title")) titles.insert(title->text());
    engine::SceneObject::destroyImmediate(&board->object());
  }
  EXPECT_EQ(titles.size(), names.size()) << "each board says what it explains";
}

}  // namespace
}  // namespace roundstest
