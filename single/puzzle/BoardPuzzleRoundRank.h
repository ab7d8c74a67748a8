#pragma once
// The server's rank list of the players with the most puzzle stars: a member
// of the rank list boards ("Audio/tap_button" when its load starts, the rounds
// passed in `scoreTxt_`, the stars in `starTxt_`, the player's own entry told
// by the entry's "id").
#include "rounds/rank/BoardRankList.h"

struct RankListMember;

class BoardPuzzleRoundRank : public BoardRankList {
 public:
  // The request, columns and own-row test of this board.
  static const RankListMember& member();
};

class BoardPuzzleRoundRankItem : public BoardRankListItem {};
