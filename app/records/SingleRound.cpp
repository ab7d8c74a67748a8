/*
 * Registers the single-player round record, binds its columns, and answers its memo in the chosen
 * language at the time of reading.
 */
#include "app/records/SingleRound.h"

#include "app/ShellLanguage.h"

NS_REGISTER_CLASS(SingleRound);

// The test is for Chinese, not English as in the shop and rule texts, because here memo_ is the
// default and cnMemo the variant. A language that is neither thus gets memo_, and an empty cnMemo
// is returned as it is.
std::string SingleRound::memo() const { return ShellLanguage::isChinese() ? cnMemo : memo_; }

// cnMemo is bound directly, but "memo" goes through the property, so reading it by name can give
// cnMemo while writing it changes only memo_.
void SingleRound::describe(NSClassBuilder<SingleRound>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("reachParameter1", &SingleRound::reachParameter1, col)
      .field("reachParameter2", &SingleRound::reachParameter2, col)
      .field("steps", &SingleRound::steps, col)
      .field("bonusPr", &SingleRound::bonusPr, col)
      .field("star1", &SingleRound::star1, col)
      .field("star2", &SingleRound::star2, col)
      .field("star3", &SingleRound::star3, col)
      .field("capType", &SingleRound::capType, col)
      .field("petCapPositions", &SingleRound::petCapPositions, col)
      .field("roundType", &SingleRound::roundType, col)
      .field("outputGroupitemLevelId", &SingleRound::outputGroupitemLevelId, col)
      .field("presentCapPath", &SingleRound::presentCapPath, col)
      .field("specifiedCapsPath", &SingleRound::specifiedCapsPath, col)
      .field("specifiedPositionsPath", &SingleRound::specifiedPositionsPath, col)
      .field("helpId", &SingleRound::helpId, col)
      .field("cnMemo", &SingleRound::cnMemo, col)
      .property("memo", &SingleRound::memo, &SingleRound::setMemo, col);
}
