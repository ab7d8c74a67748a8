/*
 * Makes each tutorial and feature help board available by its type name. One macro line per board
 * registers the component type and a template at the board folder plus that name; the template
 * builds the shared one-step overlay around the given title and body. The class declarations and
 * the name list come from the X-macro in the header instead, so a new board needs an entry in both
 * places: the header entry alone gives it a class and a name, but no layout.
 */
#include "rounds/help/BoardHelpFeatures.h"

#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/help/HelpLayouts.h"

namespace {
// Registers the board type and its layout: a titled panel saying what it explains.
#define ROUNDS_HELP_BOARD(Name, Title, Body)        \
  ENGINE_REGISTER_COMPONENT(Name);                  \
  engine::TemplateRegistration Name##Template(      \
      std::string(NSUICanvas::BoardFolder) + #Name, \
      [](engine::Transform* parent) { return HelpLayouts::overlay<Name>(#Name, Title, Body, parent); });

// The type name serves three times: BoardHelp3 yields the variable BoardHelp3Template, the path
// ending in "BoardHelp3" and the name of the root object. Title and body go through
// localizeForHelp when the overlay is built, not at registration, so the wording here is also the
// input of that lookup.
ROUNDS_HELP_BOARD(BoardHelp3, "新手引导 1", "拖动棋子和旁边的棋子交换位置, 三个同色连成一线就能消除。")
ROUNDS_HELP_BOARD(BoardHelp4, "新手引导 2", "一次连起四个棋子, 会变出一个火箭, 点它可以清掉一整行。")
ROUNDS_HELP_BOARD(BoardHelp5, "新手引导 3", "一次连起五个棋子, 会变出一个原子, 点它可以清掉周围的棋子。")
ROUNDS_HELP_BOARD(BoardHelp6, "新手引导 4", "一次连起六个棋子, 会变出一个炸弹, 点它可以清掉一大片。")
ROUNDS_HELP_BOARD(BoardHelp7, "新手引导 5", "每走一步就少一步, 在步数用完之前完成目标才能过关。")
ROUNDS_HELP_BOARD(BoardHelpGrey201, "灰色棋子", "灰色棋子不能移动, 在它旁边消除棋子就能把它清掉。")
ROUNDS_HELP_BOARD(BoardHelpBlackHacker202, "黑客棋子", "黑客棋子每一步都会把旁边的一个棋子变黑, 尽快消除它!")
ROUNDS_HELP_BOARD(BoardHelpBlackStar203, "黑星棋子", "黑星棋子不能移动, 在它旁边消除棋子就能把它清掉。")
ROUNDS_HELP_BOARD(BoardHelpGrey2Grey204, "会蔓延的灰色棋子", "没有清掉灰色棋子的那一步, 它会再变出一个灰色棋子。")
ROUNDS_HELP_BOARD(BoardHelpBlack2Black205, "会蔓延的黑色棋子", "没有清掉黑色棋子的那一步, 它会再变出一个黑色棋子。")
ROUNDS_HELP_BOARD(BoardHelpBlack2Lock206, "会上锁的黑色棋子", "没有清掉它的那一步, 它会给旁边的棋子加上一把锁。")
ROUNDS_HELP_BOARD(BoardHelpBlack2LockCap207, "会罩住棋子的黑色棋子", "没有清掉它的那一步, 它会罩住旁边的一个棋子。")
ROUNDS_HELP_BOARD(BoardHelpBlack2LockLayer208, "会加三层锁的黑色棋子",
                  "没有清掉它的那一步, 它会给旁边的格子加上三层锁。")
ROUNDS_HELP_BOARD(BoardHelpBlack2LockSnow209, "会下雪的黑色棋子", "没有清掉它的那一步, 它会让旁边的格子积雪。")
ROUNDS_HELP_BOARD(BoardHelpSixBomb210, "六连炸弹", "这个棋子被消除时会爆炸, 清掉周围两圈的棋子。")
ROUNDS_HELP_BOARD(BoardHelpFiveRocket211, "五连火箭", "这个棋子被消除时会发射火箭, 清掉一整行。")
ROUNDS_HELP_BOARD(BoardHelpFourAtomic212, "四连原子", "这个棋子被消除时会放出原子, 清掉周围一圈的棋子。")
ROUNDS_HELP_BOARD(BoardHelpCollectCoin, "收集金币", "把带金币的棋子消除掉, 收集到足够的金币就能过关。")
ROUNDS_HELP_BOARD(BoardHelpIce, "冰块", "在冰块上消除棋子就能打碎冰块, 打碎所有冰块就能过关。")
ROUNDS_HELP_BOARD(BoardHelpLock, "锁", "在锁住的格子上消除棋子就能打开锁。")
ROUNDS_HELP_BOARD(BoardHelpLockCap, "罩子", "被罩住的棋子不能移动, 在它旁边消除棋子就能打开罩子。")
ROUNDS_HELP_BOARD(BoardHelpLockLayer3, "三层锁", "三层锁要消除三次才能完全打开。")
ROUNDS_HELP_BOARD(BoardHelpItem, "关卡道具", "开始前选好道具, 它们会在关卡里帮你的忙。")
ROUNDS_HELP_BOARD(BoardHelpRandomCreateRoundItemLock, "随机出现的锁", "每走一步, 棋盘上都可能出现一把新的锁。")
ROUNDS_HELP_BOARD(BoardHelpRandomCreateRoundItemLockCap, "随机出现的罩子", "每走一步, 棋盘上都可能出现一个新的罩子。")
ROUNDS_HELP_BOARD(BoardHelpRandomRuningRoundItemLock, "会移动的锁", "每走一步, 棋盘上的锁都会换一个位置。")
ROUNDS_HELP_BOARD(BoardHelpRandomRuningRoundItemLockCap, "会移动的罩子", "每走一步, 棋盘上的罩子都会换一个位置。")
ROUNDS_HELP_BOARD(BoardHelpRandomCreateHackerCap, "随机出现的黑客", "每走一步, 棋盘上都可能出现一个新的黑客棋子。")

#undef ROUNDS_HELP_BOARD
}  // namespace

namespace BoardHelpFeatures {
// Built on the first call and kept for the rest of the program, so callers may hold on to the
// reference.
const std::vector<std::string>& names() {
#define ROUNDS_HELP_FEATURE_NAME(Name) #Name,
  // The list macro turns X(BoardHelp3) into "BoardHelp3", and so on; the comma after the last name
  // is allowed in a braced initialiser.
  static const std::vector<std::string> all = {ROUNDS_HELP_FEATURE_BOARDS(ROUNDS_HELP_FEATURE_NAME)};
#undef ROUNDS_HELP_FEATURE_NAME
  return all;
}
}  // namespace BoardHelpFeatures
