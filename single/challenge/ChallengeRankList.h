#pragma once
// The challenge results the player data keeps per kind (`rankDatas`): the
// new-best test, a new result put in, and the trim back to the top ten,
// which drops only results the server has taken, so a result is never lost
// before it was sent.
#include <cstddef>
#include <list>
#include <map>
#include <memory>

#include "app/net/ServerEnums.h"

class ChallengeRoundRankData;

namespace ChallengeRankList {

using List = std::list<std::shared_ptr<ChallengeRoundRankData>>;
using Map = std::map<SingleRoundType, List>;

constexpr std::size_t MaxEntries = 10;

// A new best: the kind has no results yet, or none of them scored higher (a tie counts as best).
bool isMaxInRank(const Map& rankDatas, SingleRoundType kind, float score);
// Puts the result into the kind's list: a new list for a kind without one, else at its end.
void insert(Map& rankDatas, SingleRoundType kind, std::shared_ptr<ChallengeRoundRankData> entry);
// While the kind's list holds more than ten results and its lowest (the first of equal lowest)
// has been sent, removes that one; an unsent lowest result stops the trim, so the list stays
// longer until a later upload has sent it. Answers how many were removed.
int trimSent(Map& rankDatas, SingleRoundType kind);

}  // namespace ChallengeRankList
