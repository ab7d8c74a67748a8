// The route catalogue: every record exists under its name with its route, its
// request and response members, and the reply merges that go beyond the totals.
#include <gtest/gtest.h>

#include <set>

#include "app/net/AchieveRoutes.h"
#include "app/net/ActivityRoutes.h"
#include "app/net/AdsRoutes.h"
#include "app/net/ItemRoutes.h"
#include "app/net/LoginRecords.h"
#include "app/net/MailRoutes.h"
#include "app/net/NSNetApplication.h"
#include "app/net/PaymentRoutes.h"
#include "app/net/PlayerData.h"
#include "app/net/PlayerRoutes.h"
#include "app/net/RankRoutes.h"
#include "app/net/RoundRoutes.h"
#include "app/net/ShopRoutes.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// One expected record, checked against the class registered under that name. The name lists are
// compared as sets, so their order in a row is free, but a missing or an extra name fails the
// test.
struct Route {
  const char* record;
  const char* route;
  // Whether the class has to derive from SyncToMemoryObject. It is compared for equality with isA,
  // so a record that gains or loses that base fails until its row is changed as well.
  bool totals;
  std::vector<std::string> request;
  // Names beyond errorCode and id, which the test adds itself. For a totals record the inherited
  // totals are left out too, unless the row has to insist on one of them by name.
  std::vector<std::string> response;
};

const std::vector<Route>& catalogue() {
  // Built on the first call and kept for the rest of the run, so the returned reference and the
  // rows a loop takes from it stay valid.
  static const std::vector<Route> routes = {
      {"ChannelData", "connector.entryHandler.login", false, {"uname", "upwd"}, {"cuid"}},
      {"LoginUserData",
       "connector.entryHandler.signToken",
       false,
       {"imei", "channelId", "cuid", "areaId"},
       {"tk", "accountId"}},
      {"VisterData", "connector.entryHandler.visterLogin", false, {"userIMEI", "channelId"}, {"cuid"}},
      {"BindingAccountPassword", "game.playerHandler.bindingAccountPassword", false, {"userName", "userPassword"}, {}},
      {"BindingUser", "game.playerHandler.bindingUser", false, {"cuid", "bindingType", "accountId"}, {}},
      {"ChangeAccountPassword", "game.playerHandler.changeAccountPassword", false, {"userName", "userPassword"}, {}},
      {"ChangeUserByAccountPassword",
       "game.playerHandler.changeUserByAccountPassword",
       false,
       {"userName", "userPassword"},
       {"cuid"}},
      {"PlayerData", "game.playerHandler.entryGame", false, {}, {"advRoundDatas", "mails", "items", "roundStarStates"}},
      {"GetAccountDevInfo", "game.playerHandler.getAccountDevInfo", false, {"cuid"}, {"accountDevInfo"}},
      {"GetEnergyWrapper", "game.playerHandler.getEnergy", true, {}, {}},
      {"GetPlayerBordersWrapper", "game.playerHandler.getPlayerBorders", false, {}, {"borders"}},
      {"AccountPlayerData", "game.playerHandler.loadAccountPlayer", false, {"cuid", "channelId"}, {"accountPlayers"}},
      {"OpinionWrapper", "game.playerHandler.opinion", true, {"opinionContent"}, {}},
      {"PlayerServerDataWrapper",
       "game.playerHandler.updatePlayerInfo",
       true,
       {"localBorderId", "localBadgeId", "localPuzzleRound", "localPuzzleStars", "localTotalMatches",
        "localTotalPlayingDuration", "localSingleScore"},
       {}},
      {"UpdatePlayerNameWrapper", "game.playerHandler.updatePlayerName", true, {"userName", "isFree"}, {}},
      {"UpdateUserData", "game.playerHandler.updateUserData", false, {"language", "version"}, {}},
      {"BuyItemWrapper", "game.itemHandler.buyItem", true, {"consumeItemPriceId"}, {"items"}},
      {"BuyItemWithNumberWrapper", "game.itemHandler.buyItemWithNumber", true, {"itemId", "itemNumber"}, {"items"}},
      {"BuyMoneyWrapper", "game.itemHandler.buyMoney", true, {"exchangeMoneyId"}, {"outputGroupItems"}},
      {"BuyStepsWrapper", "game.itemHandler.buySteps", true, {"itemId"}, {}},
      {"UpdateItemsWrapper", "game.itemHandler.updateItems", false, {"itemStr"}, {}},
      {"UseItemWrapper", "game.itemHandler.useItem", true, {"itemId", "classType"}, {"items"}},
      {"FinishAdventureRoundWrapper",
       "game.roundHandler.finishAdventureRound",
       true,
       {"localRound", "localStar", "localScore", "localState"},
       {"advRoundDatas"}},
      {"LoadPuzzleRoundDatasWrapper", "game.roundHandler.loadPuzzleRoundDatas", true, {}, {"puzzleRoundstars"}},
      {"StartAdventureRoundWrapper", "game.roundHandler.startAdventureRound", true, {"useItemIds"}, {"items"}},
      {"UpdateAdventureRoundStateWrapper",
       "game.roundHandler.updateAdventureRoundState",
       true,
       {"roundId", "bigRoundId"},
       {"advRoundDatas", "outputGroupItems"}},
      {"UpdatePuzzleRoundDatasWrapper", "game.roundHandler.updatePuzzleRoundDatas", false, {"starStr"}, {}},
      {"UpdateRoundStarDatasWrapper",
       "game.roundHandler.updateRoundStarDatas",
       true,
       {"roundStarId", "state"},
       {"roundStarStates", "items", "outputGroupItems"}},
      {"BuyActivityArcadeTimesWrapper", "game.activityHandler.buyActivityArcadeTimes", true, {}, {}},
      {"BuyActivityChallengeRoundTimesWrapper", "game.activityHandler.buyActivityChallengeRoundTimes", true, {}, {}},
      {"BuyActivityMemoryTimesWrapper", "game.activityHandler.buyActivityMemoryTimes", true, {}, {}},
      {"FinishActivityArcadeWrapper", "game.activityHandler.finishActivityArcade", false, {"score", "scoreTime"}, {}},
      {"FinishActivityChallengeRoundWrapper",
       "game.activityHandler.finishActivityChallengeRound",
       false,
       {"round", "roundType", "score", "scoreTime"},
       {}},
      {"FinishActivityMemoryRoundWrapper",
       "game.activityHandler.finishActivityMemoryRound",
       true,
       {"roundId", "score"},
       {"activityMemoryDatas"}},
      {"FinishSingleGameRoundWrapper",
       "game.activityHandler.finishSingleGameRound",
       false,
       {"round", "roundType", "score", "scoreTime"},
       {}},
      {"LoadActivityArcadeWrapper", "game.activityHandler.loadActivityArcade", true, {}, {}},
      {"LoadActivityChallengeRoundWrapper",
       "game.activityHandler.loadActivityChallengeRound",
       true,
       {},
       {"challengeOpenType"}},
      {"LoadActivityMemoryRoundStatesWrapper",
       "game.activityHandler.loadActivityMemoryRoundStates",
       true,
       {},
       {"activityMemoryDatas"}},
      {"StartActivityArcadeRoundWrapper",
       "game.activityHandler.startActivityArcadeRound",
       true,
       {"useItemIds"},
       {"items"}},
      {"StartActivityChallengeRoundWrapper", "game.activityHandler.startActivityChallengeRound", true, {}, {}},
      {"StartActivityMemoryRoundWrapper", "game.activityHandler.startActivityMemoryRound", true, {}, {}},
      {"UpdateActivityMemoryRoundStateWrapper",
       "game.activityHandler.updateActivityMemoryRoundState",
       true,
       {"roundId"},
       {"outputGroupItems", "activityMemoryDatas"}},
      {"GetActivityArcadePlayersWrapper", "game.rankHandler.getActivityArcadePlayers", true, {}, {"roundPlayers"}},
      {"GetActivityChallengeRoundPlayersWrapper",
       "game.rankHandler.getActivityChallengeRoundPlayers",
       true,
       {"roundType"},
       {"roundPlayers"}},
      {"GetActivityMemoryPlayersWrapper", "game.rankHandler.getActivityMemoryPlayers", true, {}, {"roundPlayers"}},
      {"GetPuzzleRoundStarsPlayersWrapper", "game.rankHandler.getPuzzleRoundStarsPlayers", true, {}, {"roundPlayers"}},
      {"GetRoundPlayersWrapper", "game.rankHandler.getRoundPlayersByRoundId", true, {"roundId"}, {"roundPlayers"}},
      {"GetSingleRoundPlayersWrapper", "game.rankHandler.getSingleRoundPlayers", true, {"roundType"}, {"roundPlayers"}},
      {"GetTopStarsRoundPlayersWrapper", "game.rankHandler.getTopStarsRoundPlayers", true, {}, {"roundPlayers"}},
      {"GetAchieveRewardWrapper",
       "game.achieveHandler.getAchieveReward",
       true,
       {"achieveId"},
       {"achieveDatas", "items", "outputGroupItems"}},
      {"LoadAchieveDatasWrapper", "game.achieveHandler.loadAchieveDatas", true, {}, {"achieveDatas"}},
      {"UpdateAchieveDataWrapper",
       "game.achieveHandler.updateAchieveData",
       true,
       {"achieveId", "progress"},
       {"achieveDatas"}},
      {"DeleteClubSysMailWrapper", "game.mailHandler.deletePlayerMail", true, {"mailId"}, {}},
      {"DeleteReadedMailsByClubIdWrapper", "game.mailHandler.deleteReadedMailsByClubId", true, {}, {}},
      {"GetMailAccessoryWrapper",
       "game.mailHandler.getMailAccessory",
       true,
       {"mailId", "mailState"},
       {"items", "mailId", "mailState"}},
      {"MailWrapper", "game.mailHandler.getPlayerMails", true, {}, {"mails"}},
      {"RefreshFlagPlayerMailWrapper",
       "game.mailHandler.refreshFlagPlayerMail",
       true,
       {"mailId"},
       {"mailId", "mailState"}},
      {"SearchClubIdByClubNameWrapper", "game.mailHandler.searchClubIdByClubName", true, {"clubName"}, {"clubId"}},
      {"SendMailToPalyerWrapper", "game.mailHandler.sendMailToPalyer", true, {"toClubId", "content"}, {"exist"}},
      {"SendMailsToSociatyMembersWrapper",
       "game.mailHandler.sendMailsToSociatyMembers",
       true,
       {"sociatyId", "title", "content"},
       {"exist"}},
      {"PaymentWrapper", "game.paymentHandler.getPaymentInfo", true, {}, {}},
      {"GetTransIdForIOSVastrel",
       "game.paymentHandler.getTransIdForIOSVastrel",
       true,
       {"rechargeId", "giveClubId", "giveClubAreaId"},
       {"amount", "oursTransId", "noticeUrl", "appId"}},
      {"GetPaymentTransState", "game.paymentHandler.getTransState", true, {"oursTransId"}, {"transState"}},
      {"SubmitAppleTransInfo",
       "game.paymentHandler.submitAppleTransInfo",
       true,
       {"appleTransInfo", "oursTransId", "sandbox"},
       {}},
      {"GetShopActivityRefreshNumberWrapper",
       "game.shopHandler.getShopActivityRefreshNumber",
       true,
       {},
       {"activityArcadeRefreshNumber", "serverRefreshNumber"}},
      {"UpdateShopActivityDatasWrapper",
       "game.shopHandler.updateShopActivityDatas",
       false,
       {"shopActivityDatasStr"},
       {}},
      {"UpdateShopActivityRefreshNumberWrapper", "game.shopHandler.updateShopActivityRefreshNumber", false, {}, {}},
      {"FinishDiamondAdWrapper", "game.unityAdsHandler.finishDiamondAd", true, {}, {}},
      {"FinishEnergyAdWrapper", "game.unityAdsHandler.finishEnergyAd", true, {}, {}},
      {"LoadDiamondAdWrapper", "game.unityAdsHandler.loadDiamondAd", true, {}, {}},
      {"LoadEnergyAdWrapper", "game.unityAdsHandler.loadEnergyAd", true, {}, {}},
      {"StartDiamondAdWrapper", "game.unityAdsHandler.startDiamondAd", true, {}, {}},
      {"StartEnergyAdWrapper", "game.unityAdsHandler.startEnergyAd", true, {}, {}},
  };
  return routes;
}

// Collects the names of the members that carry the given marker, either the request or the
// response one. Inherited members have to be in the class info's list as well, since the caller
// looks for errorCode, id and the player totals on classes that take them from a base. The result
// is a set, so declaration order plays no part.
std::set<std::string> memberNames(const NSObj& r, uint32_t marker) {
  std::set<std::string> out;
  for (const NSMember* m : r.classInfo().members())
    if (m->has(marker)) out.insert(m->name());
  return out;
}

TEST(RouteCatalogueTest, EveryRecordHasItsRouteAndMembers) {
  // Guards the table itself: a row dropped by accident would otherwise just mean one record fewer
  // checked. Adding or removing a route means changing this number too.
  EXPECT_EQ(catalogue().size(), 73u);
  for (const Route& r : catalogue()) {
    // The class is found by its name at run time, so a record that is not registered gives null
    // here. The assertion stops the test before info is used.
    const NSClassInfo* info = NSClassInfo::byName(r.record);
    ASSERT_TRUE(info) << r.record;
    // The cast gives null when the registered class is not a net entity. This ends the whole test,
    // while the EXPECT checks below report a mismatch and go on to the next record.
    auto obj = std::dynamic_pointer_cast<NSAsyncNetEntity>(info->create());
    ASSERT_TRUE(obj) << r.record;
    EXPECT_EQ(obj->route, r.route) << r.record;
    // PlayerData is expected to be false here although its reply carries the totals; it is the
    // target of the merges and does not share their base.
    EXPECT_EQ(info->isA(SyncToMemoryObject::staticClassInfo()), r.totals) << r.record;
    // Compares the markers on the class in both directions. The body check at the end covers what
    // is really written, so a member marked for the request but written under another key passes
    // here and fails there.
    EXPECT_EQ(memberNames(*obj, NSAsyncRequestAttribute), std::set<std::string>(r.request.begin(), r.request.end()))
        << r.record;
    // Every record also answers with errorCode and id; totals records with the player totals.
    std::set<std::string> response(r.response.begin(), r.response.end());
    response.insert({"errorCode", "id"});
    std::set<std::string> actual = memberNames(*obj, NSAsyncResponseAttribute);
    // PlayerData has totals false in its row, yet it answers with the same totals, so it is named
    // here to go through the same stripping.
    if (r.totals || std::string(r.record) == "PlayerData") {
      // These six must be present by name. Each is erased once it has been seen, so that the final
      // comparison is left with what the row lists.
      for (const char* total : {"name", "money", "diamond", "energy", "energyTime", "activityChallengeRoundTimes"}) {
        EXPECT_TRUE(actual.count(total)) << r.record << " " << total;
        actual.erase(total);
      }
      // Strips the other inherited totals without requiring them. erase returns the following
      // iterator, so the loop advances by hand only when it keeps a name; a name the row lists is
      // kept even if it is also a total.
      for (auto it = actual.begin(); it != actual.end();) {
        // The remaining totals; a request member of the same name replaces the inherited total.
        if (SyncToMemoryObject::staticClassInfo().find(*it) && !response.count(*it))
          it = actual.erase(it);
        else
          ++it;
      }
    }
    // What is left must match exactly, so a response member added to a class without a change to
    // its row shows up here.
    EXPECT_EQ(actual, response) << r.record;
    // The request body has exactly the request members, under their names.
    std::set<std::string> keys;
    // The object is fresh from create(), so its members have to be written even at their default
    // values. A record without request members yields no keys, whether its body is an empty object
    // or null.
    const json body = obj->ToRequestJson();
    for (auto it = body.begin(); it != body.end(); ++it) keys.insert(it.key());
    EXPECT_EQ(keys, std::set<std::string>(r.request.begin(), r.request.end())) << r.record;
  }
}

// Gives each merge test an empty player and makes it reachable for the records. syncToMemory takes
// no argument, so a reply finds the player data through the current NSNetApplication, not through
// the test.
class RouteMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    holder_.playerData = std::make_shared<PlayerData>();
    // The address of a fixture member is handed over, so it must be withdrawn in TearDown before
    // the fixture is destroyed.
    NSNetApplication::setCurrent(&holder_);
  }
  // Clears the pointer while holder_ still exists; otherwise the next user of the current
  // application would reach a destroyed holder.
  void TearDown() override { NSNetApplication::setCurrent(nullptr); }
  PlayerData& player() { return *holder_.playerData; }
  // Besides the player data it counts listener calls, which the mailbox test reads.
  NSNetApplicationHolder holder_;
  engine::LogCapture log_;
};

TEST_F(RouteMergeTest, RequestsWriteEnumerationsAsNumbers) {
  UseItemWrapper use;
  use.itemId = 301;
  use.classType = ClassType::ItemType;
  // ItemType goes out as the number 22, not as its name. The comparison is between parsed JSON
  // values, so the order of the keys does not matter.
  EXPECT_EQ(use.ToRequestJson(), json::parse(R"({"itemId":301,"classType":22})"));
  GetMailAccessoryWrapper mail;
  mail.mailId = 4;
  mail.mailState = MailState::Read;
  EXPECT_EQ(mail.ToRequestJson(), json::parse(R"({"mailId":4,"mailState":1})"));
  // Reading is wider than writing: here the state arrives by name, while the mailbox test sends it
  // as a number. mailId belongs to both request and reply, so the 4 set above is overwritten with
  // 6.
  mail.unarchive(json::parse(R"({"mailId":6,"mailState":"Reward"})"));
  EXPECT_EQ(mail.mailId, 6);
  EXPECT_EQ(mail.mailState, MailState::Reward);
}

TEST_F(RouteMergeTest, ItemRepliesMergeIntoTheConsumables) {
  BuyItemWrapper buy;
  // unarchive fills the record alone; the player changes with syncToMemory, so the two calls have
  // to come in this order.
  buy.unarchive(json::parse(R"({"money":50,"items":[{"itemId":302,"classType":22,"itemNumber":3}]})"));
  buy.syncToMemory();
  EXPECT_EQ(player().money, 50);
  // The key joins the name of the class type and the item id: classType 22 with itemId 302 becomes
  // ItemType_302. Two classes can therefore use the same id without colliding.
  EXPECT_EQ(player().serverItems.at("ItemType_302")->itemNumber, 3);

  // A reused record whose new reply has no items merges nothing from the earlier reply.
  player().serverItems.clear();
  buy.unarchive(json::parse(R"({"money":40})"));
  // The map was emptied beforehand, so a second merge of the first reply's list would bring
  // ItemType_302 back and be seen.
  buy.syncToMemory();
  EXPECT_TRUE(player().serverItems.empty());
}

TEST_F(RouteMergeTest, RoundStarAndAdventureMerges) {
  UpdateRoundStarDatasWrapper stars;
  // One reply carries both the star states and an item, and a single syncToMemory has to merge the
  // two.
  stars.unarchive(json::parse(R"({"roundStarStates":[2,0],"items":[{"itemId":300,"classType":22,"itemNumber":1}]})"));
  stars.syncToMemory();
  EXPECT_EQ(player().roundStarDatas.at(1), RoundStarState::Collected);
  EXPECT_EQ(player().serverItems.count("ItemType_300"), 1u);

  UpdateAdventureRoundStateWrapper state;
  state.unarchive(json::parse(
      R"({"advRoundDatas":[{"round":3,"star":2}],"outputGroupItems":[{"itemId":301,"classType":22,"itemNumber":4}]})"));
  state.syncToMemory();
  // Rounds are filed under their own number, not their place in the list: the sole element has
  // round 3 and is found at key 3.
  EXPECT_EQ(player().serverRoundDatas.at(3)->star, 2);
  // outputGroupItems end up in the same map as items, under the same kind of key, with the number
  // from the reply.
  EXPECT_EQ(player().serverItems.at("ItemType_301")->itemNumber, 4);

  LoadPuzzleRoundDatasWrapper puzzle;
  // The small s in puzzleRoundstars is the spelling the catalogue lists for this record; the
  // request member of other records, localPuzzleStars, is written differently.
  puzzle.unarchive(json::parse(R"({"puzzleRoundstars":[1,2,3]})"));
  puzzle.syncToMemory();
  EXPECT_EQ(player().puzzleRoundDatas.size(), 3u);
}

TEST_F(RouteMergeTest, AchievementsAndMemoryActivity) {
  GetAchieveRewardWrapper reward;
  reward.unarchive(
      json::parse(R"({"achieveDatas":[{"achieveId":2,"progress":5,"completed":"Collected"}],"diamond":9})"));
  reward.syncToMemory();
  // The entry is filed under its achieveId, 2, and the state given as the text Collected is turned
  // into the enumeration value.
  EXPECT_EQ(player().serverAchieveDatas.at(2)->completed, RoundState::Collected);
  EXPECT_EQ(player().diamond, 9);

  LoadActivityMemoryRoundStatesWrapper load;
  // Unlike the achievements, this member is a single object and not a list, and the player holds
  // it through one pointer.
  load.unarchive(json::parse(R"({"activityMemoryDatas":{"round":2,"score":10.5,"states":[1,0]}})"));
  load.syncToMemory();
  ASSERT_TRUE(player().serverActivityMemoryDatas);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(player().serverActivityMemoryDatas->states, (std::vector<int>{1, 0}));
  // Holding a second owner keeps the object alive, so the pointer comparison below cannot be
  // fooled by a new object placed at a freed address.
  auto kept = player().serverActivityMemoryDatas;
  FinishActivityMemoryRoundWrapper finish;
  finish.unarchive(json::parse(R"({"money":1})"));
  finish.syncToMemory();
  // The reply had money but no activityMemoryDatas, so the earlier object must still be there,
  // neither reset nor replaced by an equal copy.
  EXPECT_EQ(player().serverActivityMemoryDatas, kept);
}

// The name score is used in both directions: the request sends the result of the round, and the
// reply returns a total that belongs to the player.
TEST_F(RouteMergeTest, TheMemoryRoundResultSendsItsScoreAndTakesTheScoreTotal) {
  FinishActivityMemoryRoundWrapper finish;
  finish.roundId = 3;
  // 88.5 and 250.5 have exact binary forms, so passing from float to the double in JSON leaves
  // them unchanged and the bodies can be compared for equality.
  finish.score = 88.5f;
  EXPECT_EQ(finish.ToRequestJson(), json::parse(R"({"roundId":3,"score":88.5})"));
  finish.unarchive(json::parse(R"({"score":250.5,"money":7})"));
  finish.syncToMemory();
  // The player takes 250.5 from the reply, not the 88.5 that was sent.
  EXPECT_FLOAT_EQ(player().score, 250.5f);
  EXPECT_EQ(player().money, 7);
}

TEST_F(RouteMergeTest, MailboxChanges) {
  MailWrapper box;
  box.unarchive(json::parse(R"({"mails":[{"id":1,"state":0},{"id":2,"state":0},{"id":3,"state":1}]})"));
  box.syncToMemory();
  // Asserted because the next checks index into the list.
  ASSERT_EQ(player().mails.size(), 3u);

  RefreshFlagPlayerMailWrapper read;
  read.mailId = 2;
  read.unarchive(json::parse(R"({"mailId":2,"mailState":"Read"})"));
  read.syncToMemory();
  // The mails keep the order of the reply, so index 1 is the mail with id 2.
  EXPECT_EQ(player().mails[1]->state, MailState::Read);

  GetMailAccessoryWrapper take;
  take.mailId = 1;
  take.unarchive(json::parse(R"({"mailId":1,"mailState":2,"items":[{"itemId":304,"classType":22,"itemNumber":1}]})"));
  take.syncToMemory();
  // Taking the accessory removes mail 1 from the box, 3 down to 2, besides adding its item to the
  // player.
  EXPECT_EQ(player().mails.size(), 2u);
  EXPECT_EQ(player().serverItems.count("ItemType_304"), 1u);

  DeleteClubSysMailWrapper del;
  del.mailId = 3;
  // The reply is empty, so the mail to remove can only come from the request member mailId, set to
  // 3 above. A record must therefore keep its request values until its reply has been merged.
  del.unarchive(json::object());
  del.syncToMemory();
  ASSERT_EQ(player().mails.size(), 1u);
  // Mails 1 and 3 are gone, which leaves the one marked as read.
  EXPECT_EQ(player().mails[0]->id(), 2);
  // Four replies have been merged by now but three listener calls are expected, so a merge that
  // starts or stops notifying changes this number.
  EXPECT_EQ(holder_.listenerCalls, 3);

  // A reply without "mails" leaves the mailbox.
  box.unarchive(json::object());
  // The record is the one that brought three mails at the start, so merging its old list again
  // would give 3 and not 1.
  box.syncToMemory();
  EXPECT_EQ(player().mails.size(), 1u);
}

TEST_F(RouteMergeTest, RankReplyWithoutPlayersLeavesTheListEmpty) {
  GetRoundPlayersWrapper rank;
  rank.roundId = 4;
  EXPECT_EQ(rank.ToRequestJson(), json::parse(R"({"roundId":4})"));
  rank.unarchive(json::parse(R"({"errorCode":0})"));
  EXPECT_TRUE(rank.roundPlayers.empty());
  // An empty list alone cannot tell a reply without players from one with an empty array; received
  // answers whether the member was in the reply.
  EXPECT_FALSE(rank.received("roundPlayers"));
  rank.unarchive(json::parse(R"({"roundPlayers":[{"round":4,"playerName":"a","score":10}]})"));
  ASSERT_EQ(rank.roundPlayers.size(), 1u);
  // The reply gave no badgeId, so the entry keeps its default of 1.
  EXPECT_EQ(rank.roundPlayers[0]->badgeId, 1);
  // playerId was not sent either and holds default_value, the mark for a number without a value.
  EXPECT_EQ(rank.roundPlayers[0]->playerId, NSObj::default_value);
}

}  // namespace
