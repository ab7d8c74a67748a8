/*
 * Maps the records nested in replies to their keys, one describe() for each mapped type. Each
 * entry pairs a key with a member and carries the response flag, since these records are read from
 * the server and not sent. Route records hold lists of them, so a key changed here affects each
 * route whose reply contains that type. A member whose key is missing from a reply shows the
 * default given in the header.
 */
#include "app/net/ReplyRecords.h"

namespace {
constexpr uint32_t res = NSAsyncResponseAttribute;
}

// An item is known by itemId together with classType, as the id alone does not say what is being
// counted.
void Item::describe(NSClassBuilder<Item>& c) {
  c.field("itemId", &Item::itemId, res)
      .field("classType", &Item::classType, res)
      .field("itemNumber", &Item::itemNumber, res);
}

// Has the same three keys as Item but is a type of its own, so a mail's attachments cannot be
// passed where a list of Item is wanted.
void Accessory::describe(NSClassBuilder<Accessory>& c) {
  c.field("itemNumber", &Accessory::itemNumber, res)
      .field("itemId", &Accessory::itemId, res)
      .field("classType", &Accessory::classType, res);
}

void Mail::describe(NSClassBuilder<Mail>& c) {
  c.field("sendName", &Mail::sendName, res)
      .field("title", &Mail::title, res)
      .field("content", &Mail::content, res)
      .field("accessory", &Mail::accessory, res)
      .field("sendTime", &Mail::sendTime, res)
      .field("readTime", &Mail::readTime, res)
      .field("state", &Mail::state, res)
      .field("type", &Mail::type, res)
      .field("badgeId", &Mail::badgeId, res)
      .field("borderId", &Mail::borderId, res)
      .field("societyResId", &Mail::societyResId, res)
      .field("societyId", &Mail::societyId, res);
}

// score is a float here, while the score of a rank row in RoundPlayer is an int.
void RoundData::describe(NSClassBuilder<RoundData>& c) {
  c.field("round", &RoundData::round, res)
      .field("star", &RoundData::star, res)
      .field("score", &RoundData::score, res)
      .field("state", &RoundData::state, res);
}

// completed is a RoundState and not a bool, so compare it with the enum's values.
void AchievementData::describe(NSClassBuilder<AchievementData>& c) {
  c.field("achieveId", &AchievementData::achieveId, res)
      .field("progress", &AchievementData::progress, res)
      .field("completed", &AchievementData::completed, res);
}

// score starts at -99.0, the int default turned into a float, so a real score of 0 differs from a
// missing one. states is a plain list of ints with no record for each entry.
void ActivityMemoryRoundData::describe(NSClassBuilder<ActivityMemoryRoundData>& c) {
  c.field("round", &ActivityMemoryRoundData::round, res)
      .field("score", &ActivityMemoryRoundData::score, res)
      .field("states", &ActivityMemoryRoundData::states, res);
}

void AccountPlayer::describe(NSClassBuilder<AccountPlayer>& c) {
  c.field("accountId", &AccountPlayer::accountId, res)
      .field("areaId", &AccountPlayer::areaId, res)
      .field("playerId", &AccountPlayer::playerId, res)
      .field("playerName", &AccountPlayer::playerName, res)
      .field("round", &AccountPlayer::round, res)
      .field("diamond", &AccountPlayer::diamond, res)
      .field("stars", &AccountPlayer::stars, res);
}

void AccountDevInfo::describe(NSClassBuilder<AccountDevInfo>& c) {
  c.field("name", &AccountDevInfo::name, res)
      .field("isBindAccountPassword", &AccountDevInfo::isBindAccountPassword, res)
      .field("phoneNumber", &AccountDevInfo::phoneNumber, res)
      .field("isBindPhone", &AccountDevInfo::isBindPhone, res);
}

// The player's name has the key playerName here but name in the two star rows below.
void RoundPlayer::describe(NSClassBuilder<RoundPlayer>& c) {
  c.field("round", &RoundPlayer::round, res)
      .field("playerId", &RoundPlayer::playerId, res)
      .field("playerName", &RoundPlayer::playerName, res)
      .field("score", &RoundPlayer::score, res)
      .field("borderId", &RoundPlayer::borderId, res)
      .field("badgeId", &RoundPlayer::badgeId, res);
}

void RoundStarPlayer::describe(NSClassBuilder<RoundStarPlayer>& c) {
  c.field("borderId", &RoundStarPlayer::borderId, res)
      .field("badgeId", &RoundStarPlayer::badgeId, res)
      .field("round", &RoundStarPlayer::round, res)
      .field("name", &RoundStarPlayer::name, res)
      .field("stars", &RoundStarPlayer::stars, res);
}

// Shaped like RoundStarPlayer, but with puzzleRound and puzzleStars as keys, so neither type can
// read the other's rows in full.
void PuzzleRoundStarPlayer::describe(NSClassBuilder<PuzzleRoundStarPlayer>& c) {
  c.field("borderId", &PuzzleRoundStarPlayer::borderId, res)
      .field("badgeId", &PuzzleRoundStarPlayer::badgeId, res)
      .field("puzzleRound", &PuzzleRoundStarPlayer::puzzleRound, res)
      .field("name", &PuzzleRoundStarPlayer::name, res)
      .field("puzzleStars", &PuzzleRoundStarPlayer::puzzleStars, res);
}

void ServerShopActivityData::describe(NSClassBuilder<ServerShopActivityData>& c) {
  c.field("shopActivityId", &ServerShopActivityData::shopActivityId, res)
      .field("state", &ServerShopActivityData::state, res);
}

NS_REGISTER_CLASS(Item);
NS_REGISTER_CLASS(Accessory);
NS_REGISTER_CLASS(Mail);
NS_REGISTER_CLASS(RoundData);
NS_REGISTER_CLASS(AchievementData);
NS_REGISTER_CLASS(ActivityMemoryRoundData);
NS_REGISTER_CLASS(AccountPlayer);
NS_REGISTER_CLASS(AccountDevInfo);
NS_REGISTER_CLASS(RoundPlayer);
NS_REGISTER_CLASS(RoundStarPlayer);
NS_REGISTER_CLASS(PuzzleRoundStarPlayer);
NS_REGISTER_CLASS(ServerShopActivityData);
// Registered like the rest although it has no describe() of its own, so none of its members is
// tied to a key.
NS_REGISTER_CLASS(MailItem);
