/*
 * Registers the chapter and star records and ties each member to a column name, a string that
 * stays the same when the member is renamed.
 */
#include "app/records/RoundChapters.h"

NS_REGISTER_CLASS(ClassicRoundBig);
NS_REGISTER_CLASS(PuzzleRoundBig);
NS_REGISTER_CLASS(RoundStar);

// holds() takes both bounds as part of the chapter: startRound 1 and endRound 20 include round 20
// but not 21.
void ClassicRoundBig::describe(NSClassBuilder<ClassicRoundBig>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("resId", &ClassicRoundBig::resId, col)
      .field("startRound", &ClassicRoundBig::startRound, col)
      .field("endRound", &ClassicRoundBig::endRound, col)
      .field("roundPath", &ClassicRoundBig::roundPath, col)
      .field("isOpen", &ClassicRoundBig::isOpen, col);
}

// The list is separate from that of ClassicRoundBig and has no isOpen; a column added to one does
// not reach the other.
void PuzzleRoundBig::describe(NSClassBuilder<PuzzleRoundBig>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("resId", &PuzzleRoundBig::resId, col)
      .field("startRound", &PuzzleRoundBig::startRound, col)
      .field("endRound", &PuzzleRoundBig::endRound, col)
      .field("roundPath", &PuzzleRoundBig::roundPath, col);
}

void RoundStar::describe(NSClassBuilder<RoundStar>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("starBegin", &RoundStar::starBegin, col)
      .field("starEnd", &RoundStar::starEnd, col)
      .field("itemGroupId", &RoundStar::itemGroupId, col);
}
