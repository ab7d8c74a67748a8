/*
 * Keeps named callbacks for a board and closes the board when one of them is answered. The opener
 * registers them with setAnswer; later a call to answer, or the timer of closeAfter, picks one.
 * The map is then emptied, the scene object destroyed and the callback run, in that order. Apart
 * from that, a fixed list of type names, built on first use, decides which names count as known
 * boards.
 */
#include "app/boards/PlaceholderBoard.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PlaceholderBoard);

const std::vector<std::string>& PlaceholderBoard::knownBoards() {
  static const std::vector<std::string> names = {
      // Round screens and activities.
      "BoardActivityRoundStartMemory", "BoardHelpCollectCoin", "BoardHelpIce", "BoardHelpLock", "BoardHelpLockCap",
      "BoardHelpLockLayer3", "BoardHelpGrey201", "BoardHelpBlackHacker202", "BoardHelpBlackStar203",
      "BoardHelpGrey2Grey204", "BoardHelpBlack2Black205", "BoardHelpBlack2Lock206", "BoardHelpBlack2LockCap207",
      "BoardHelpBlack2LockLayer208", "BoardHelpBlack2LockSnow209", "BoardHelpSixBomb210", "BoardHelpFiveRocket211",
      "BoardHelpFourAtomic212", "BoardGameOverBuySteps", "BoardNoMoveConfirm", "BoardRoundGoal", "BoardRoundGameOver",
      "BoardRoundNoMove", "BoardActivityArcadeRoundTimeup", "BoardRoundPause", "BoardHelp", "BoardStar",
      "BoardBuyActivityArcadeTimes", "BoardBuyActivityChallengeTimes", "BoardBuyActivityMemoryTimes",
      "BoardRoundNewOrOld", "BoardActivityArcadeRoundStart", "BoardActivityMemoryRoundStart",
      "BoardActivityArcadeRound", "BoardActivityChallengeRound", "BoardActivityMemoryRound", "BoardRoundOver",
      "BoardActivityRoundOver", "BoardActivityArcadeRoundScore", "BoardActivityChallengeRoundScore",
      // Lobby, account and shop.
      "BoardLoginBusy", "BoardUpdateNewVersion", "BoardExchangeMoney", "BoardRecharge", "BoardEnergy", "BoardShop",
      "BoardHelpLostData", "BoardGuest", "BoardAchievementNotify", "BoardLogin", "BoardModel", "BoardSetting",
      "BoardBindUserAccountPassword", "BoardChangeUserAccountPassword", "BoardEnterPlayerName", "BoardChangePlayerName",
      "BoardBorderBadge", "BoardBorderBadgeSelect", "BoardFreeDiamond", "BoardFreeEnergy"};
  return names;
}

bool PlaceholderBoard::isKnownBoard(std::string_view typeName) {
  const auto& names = knownBoards();
  return std::find(names.begin(), names.end(), typeName) != names.end();
}

// Setting the same name again replaces the earlier callback.
void PlaceholderBoard::setAnswer(const std::string& name, std::function<void()> then) {
  answers_[name] = std::move(then);
}

bool PlaceholderBoard::answer(const std::string& name) {
  auto it = answers_.find(name);
  if (it == answers_.end()) return false;
  // The callback is moved into a local because destroying the object below takes this component
  // and its map with it. After that call no member may be touched.
  std::function<void()> then = std::move(it->second);
  answers_.clear();
  engine::SceneObject::destroyImmediate(&object());
  // An empty callback is allowed: the board still closes and the answer counts as given.
  if (then) then();
  return true;
}

void PlaceholderBoard::closeAfter(float seconds) {
  // The lambda captures nothing and takes its values as parameters, since a coroutine copies
  // parameters into its frame, while captures would die with the temporary lambda at the first
  // suspension.
  startTask([](PlaceholderBoard* self, float wait) -> engine::Task {
    co_await engine::waitSeconds(wait);
    // Without a "close" answer this does nothing and the board stays open. With one it destroys
    // self, so no later step here may use self.
    self->answer("close");
  }(this, seconds));
}
