/*
 * Sorts round types into goal groups and binds the columns of round and chapter rows. All of it is
 * compiled only when BOARD_OWN_ROUND_RECORDS is defined.
 */
#include "board/RoundRecords.h"

#ifdef BOARD_OWN_ROUND_RECORDS
NS_REGISTER_CLASS(ClassicRound);
NS_REGISTER_CLASS(ClassicRoundBig);

// Tests the numeric values of RoundType, so renumbering that enum changes the answer: 13 is
// outside, 14 to 27 are inside.
bool ClassicRound::isSpecifiedCapTarget() const {
  const int v = static_cast<int>(roundType);
  return v == 1 || v == 6 || v == 10 || (v >= 14 && v <= 27) || (v >= 33 && v <= 36);
}
// A subset of isSpecifiedCapTarget: 34 satisfies both, while 33 satisfies only the other.
bool ClassicRound::isRandomTopSpecifiedCapTarget() const {
  const int v = static_cast<int>(roundType);
  return (v >= 20 && v <= 27) || (v >= 34 && v <= 36);
}
bool ClassicRound::isRandomGrey() const { return roundType == RoundType::RandomGrey || roundType == RoundType::RandomGrey2Grey; }

void ClassicRound::describe(NSClassBuilder<ClassicRound>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  // Carries the quiet mark on top of the column mark; only petCapPositions uses it.
  constexpr uint32_t quiet = NSMark::TableCol | NSMark::TableColQuiet;
  c.field("reachParameter1", &ClassicRound::reachParameter1, col)
      .field("reachParameter2", &ClassicRound::reachParameter2, col)
      .field("steps", &ClassicRound::steps, col)
      .field("bonusPr", &ClassicRound::bonusPr, col)
      .field("petCapPositions", &ClassicRound::petCapPositions, quiet)
      .field("roundType", &ClassicRound::roundType, col)
      .field("presentCapPath", &ClassicRound::presentCapPath, col)
      .field("specifiedCapsPath", &ClassicRound::specifiedCapsPath, col)
      .field("specifiedPositionsPath", &ClassicRound::specifiedPositionsPath, col)
      .field("helpId", &ClassicRound::helpId, col);
}

// Binds a chapter's first and last round and the table its rounds come from.
void ClassicRoundBig::describe(NSClassBuilder<ClassicRoundBig>& c) {
  c.field("startRound", &ClassicRoundBig::startRound, NSMark::TableCol)
      .field("endRound", &ClassicRoundBig::endRound, NSMark::TableCol)
      .field("roundPath", &ClassicRoundBig::roundPath, NSMark::TableCol);
}
#endif
