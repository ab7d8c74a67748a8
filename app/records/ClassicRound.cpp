/*
 * Sorts round kinds into groups, picks the memo to show and describes the columns of a round row.
 * The group tests compare the numbers behind RoundType, so a kind that is added or renumbered must
 * be checked against the ranges here.
 */
#include "app/records/ClassicRound.h"

#include "app/ShellLanguage.h"

NS_REGISTER_CLASS(ClassicRound);

std::string ClassicRound::memo() const { return ShellLanguage::isChinese() ? cnMemo : memo_; }

bool ClassicRound::isSpecifiedCapTarget(RoundType t) {
  // 14 to 27 runs from Black2Lock to RandomBlack2LockSnow and 33 to 36 from RandomSpecified to
  // RandomFourAtomic. The gap from 28 to 32 keeps RandomIce, the random locks and BlackHacker out.
  const int v = static_cast<int>(t);
  return t == RoundType::Specified || t == RoundType::Grey || t == RoundType::BlackStar || (v >= 14 && v <= 27) ||
         (v >= 33 && v <= 36);
}

bool ClassicRound::isRandomTopSpecifiedCapTarget(RoundType t) {
  // Every kind accepted here also passes isSpecifiedCapTarget, but not the reverse:
  // RandomSpecified (33) is true there and false here.
  const int v = static_cast<int>(t);
  return (v >= 20 && v <= 27) || (v >= 34 && v <= 36);
}

bool ClassicRound::isRandomGrey(RoundType t) { return t == RoundType::RandomGrey || t == RoundType::RandomGrey2Grey; }

void ClassicRound::describe(NSClassBuilder<ClassicRound>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("reachParameter1", &ClassicRound::reachParameter1, col)
      .field("reachParameter2", &ClassicRound::reachParameter2, col)
      .field("steps", &ClassicRound::steps, col)
      .field("bonusPr", &ClassicRound::bonusPr, col)
      .field("star1", &ClassicRound::star1, col)
      .field("star2", &ClassicRound::star2, col)
      .field("star3", &ClassicRound::star3, col)
      .field("capType", &ClassicRound::capType, col)
      .field("petCapPositions", &ClassicRound::petCapPositions, col)
      .field("roundType", &ClassicRound::roundType, col)
      .field("specialMode", &ClassicRound::specialMode, col)
      .field("outputGroupitemLevelId", &ClassicRound::outputGroupitemLevelId, col)
      .field("presentCapPath", &ClassicRound::presentCapPath, col)
      .field("specifiedCapsPath", &ClassicRound::specifiedCapsPath, col)
      .field("specifiedPositionsPath", &ClassicRound::specifiedPositionsPath, col)
      .field("helpId", &ClassicRound::helpId, col)
      .field("cnMemo", &ClassicRound::cnMemo, col)
      .property("memo", &ClassicRound::memo, &ClassicRound::setMemo, col);
}
