#pragma once
// The layouts of the rank list boards, registered as templates under the board
// folder: one board and one row per member.
#include <string>

struct RankListMember;

// Registers the board and row templates of `member`, the board titled `title`. The member is kept
// by reference and must outlive the templates; its board and row names must be registered
// components deriving from BoardRankList and BoardRankListItem.
void registerRankListLayouts(const RankListMember& member, std::string title);
