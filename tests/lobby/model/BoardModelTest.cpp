// The mode choice: each mode stores its lobby's scene number as
// "DefaultCommunity" and loads that lobby; the next login opens it; close
// removes the board; the mode button of a lobby opens the choice.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "lobby/model/BoardModel.h"
#include "lobby/model/BtnModel.h"
#include "tests/rounds/support/RoundsTestSupport.h"

namespace roundstest {
namespace {

// Needs nothing beyond the shared fixture; the name groups the tests of the choice board.
class BoardModelTest : public RoundsTest {};

TEST_F(BoardModelTest, EachModeStoresItsLobbyAndLoadsIt) {
  struct Case {
    // A member pointer names the button without needing a board, because each round of the loop
    // opens a new one.
    engine::Handle<engine::Button> BoardModel::*button;
    const char* stored;
    NSSceneType scene;
  };
  // The test starts in the single-player lobby, so this order changes the scene in each round:
  // single to adventure, back to single, then to puzzle. A load that did nothing would be noticed
  // each time.
  const Case cases[] = {
      {&BoardModel::adventureModelButton_, "2", NSSceneType::Community},
      {&BoardModel::singleModelButton_, "5", NSSceneType::SingleCommunity},
      {&BoardModel::puzzleModelButton_, "6", NSSceneType::PuzzleCommunity},
  };
  EXPECT_EQ(GameManager::defaultCommunityScene(""), NSSceneType::SingleCommunity) << "never chosen: single-player";
  player(3);
  gm_->LoadSceneLevel(NSSceneType::SingleCommunity);
  frame();
  frame();
  for (const Case& c : cases) {
    BtnModel* mode = gm_->canvas()->object().getComponentInChildren<BtnModel>(true);
    ASSERT_NE(mode, nullptr) << "every lobby has the mode button";
    ASSERT_TRUE(mode->button) << "bound to its own button once started";
    mode->button->onClick.invoke();
    BoardModel* choice = board<BoardModel>();
    ASSERT_NE(choice, nullptr);
    (choice->*c.button)->onClick.invoke();
    // Checked before any frame is stepped: the choice is stored within the tap, while the scene
    // change is awaited over the two frames below.
    EXPECT_EQ(gm_->getLocalData("DefaultCommunity"), c.stored);
    EXPECT_EQ(GameManager::defaultCommunityScene(gm_->getLocalData("DefaultCommunity")), c.scene)
        << "the next login opens it";
    frame();
    frame();
    EXPECT_EQ(gm_->CurrentSceneLevel(), c.scene);
  }
}

TEST_F(BoardModelTest, CloseAndTheBackdropRemoveTheBoard) {
  player(3);
  gm_->LoadSceneLevel(NSSceneType::Community);
  frame();
  // Both ways of closing get the same checks: the board goes, the scene stays, and no mode is
  // stored.
  for (auto button : {&BoardModel::closeButton_, &BoardModel::blackButton_}) {
    BoardModel* choice = gm_->canvas()->show<BoardModel>();
    ASSERT_NE(choice, nullptr);
    (choice->*button)->onClick.invoke();
    frame();
    EXPECT_EQ(board<BoardModel>(), nullptr);
    EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community);
    EXPECT_EQ(gm_->getLocalData("DefaultCommunity"), "");
  }
}

}  // namespace
}  // namespace roundstest
