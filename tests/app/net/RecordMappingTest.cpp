// Request records mapped to and from JSON by their markers, and the player
// totals copied into the player record.
#include <gtest/gtest.h>

#include "app/net/LoginRecords.h"
#include "app/net/NSNetApplication.h"
#include "app/net/PlayerData.h"
#include "app/net/SyncToMemoryObject.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// A totals record of the test's own, with one member of every kind the mapping knows.
class ProbeWrapper : public SyncToMemoryObject {
  NS_CLASS(ProbeWrapper, SyncToMemoryObject)

 public:
  // The route is fixed by the constructor, as for the game's own records.
  ProbeWrapper() : SyncToMemoryObject("game.probeHandler.probe") {}
  ClassType kind = ClassType::None;
  MailState mailState = MailState::New;
  bool flag = false;
  std::vector<int> ids;
  std::vector<std::shared_ptr<Item>> items;
  std::shared_ptr<AccountDevInfo> info;
  // Ties each JSON name to a member and to the directions it travels in. Members marked for the
  // response alone are read from replies but left out of requests, as the tests below check.
  static void describe(NSClassBuilder<ProbeWrapper>& c) {
    constexpr uint32_t both = NSAsyncRequestAttribute | NSAsyncResponseAttribute;
    c.field("kind", &ProbeWrapper::kind, both)
        .field("mailState", &ProbeWrapper::mailState, NSAsyncResponseAttribute)
        .field("flag", &ProbeWrapper::flag, NSAsyncResponseAttribute)
        .field("ids", &ProbeWrapper::ids, both)
        .field("items", &ProbeWrapper::items, both)
        .field("info", &ProbeWrapper::info, NSAsyncResponseAttribute);
  }
};

class RecordMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The target of syncToMemory and of the merge functions, which reach it through the current
    // application.
    holder_.playerData = std::make_shared<PlayerData>();
    NSNetApplication::setCurrent(&holder_);
  }
  void TearDown() override { NSNetApplication::setCurrent(nullptr); }
  // Must not be used once a test has reset playerData, since it dereferences the pointer.
  PlayerData& player() { return *holder_.playerData; }

  NSNetApplicationHolder holder_;
  engine::LogCapture log_;
};

TEST_F(RecordMappingTest, RequestsWriteMarkedMembersUnderTheirNamesAndEnumerationsAsNumbers) {
  ProbeWrapper p;
  p.kind = ClassType::ItemType;
  p.ids = {4, 5};
  auto item = std::make_shared<Item>();
  item->itemId = 301;
  item->classType = ClassType::Diamond;
  item->itemNumber = 2;
  // The item is written as {} because the members set above are not marked for requests. The list
  // still keeps one object per item, and ItemType is written as its number, 22.
  p.items = {item};
  // Response-only members (totals, errorCode, id) stay out of the request.
  EXPECT_EQ(p.ToRequestJson(), json::parse(R"({"kind":22,"ids":[4,5],"items":[{}]})")) << p.ToRequestJson().dump();

  LoginUserData user;
  user.imei = "dev-1";
  user.channelId = "1001";
  user.cuid = "c-9";
  user.areaId = 3;
  EXPECT_EQ(user.ToRequestJson(), json::parse(R"({"imei":"dev-1","channelId":"1001","cuid":"c-9","areaId":3})"));
  EXPECT_EQ(user.route, "connector.entryHandler.signToken");
  EXPECT_EQ(PlayerData().ToRequestJson(), json::object());
}

TEST_F(RecordMappingTest, RepliesFillResponseMembersByTable) {
  // One reply per row, with the state expected afterwards and whether an error is logged.
  // Enumerations accept a name, a number or a number in quotes: "Diamond", 5 and "5" all give
  // Diamond. Flags accept 1 and 0, but true is refused. A refused value leaves the member at its
  // default and logs an error, while an unknown key is ignored silently.
  struct Case {
    const char* reply;
    std::function<bool(const ProbeWrapper&)> check;
    bool logsError;
  };
  const Case cases[] = {
      {R"({"kind":"Diamond"})", [](auto& p) { return p.kind == ClassType::Diamond; }, false},
      {R"({"kind":5})", [](auto& p) { return p.kind == ClassType::Diamond; }, false},
      {R"({"kind":"5"})", [](auto& p) { return p.kind == ClassType::Diamond; }, false},
      {R"({"mailState":"Read"})", [](auto& p) { return p.mailState == MailState::Read; }, false},
      {R"({"mailState":2})", [](auto& p) { return p.mailState == MailState::Reward; }, false},
      {R"({"mailState":"Lost"})", [](auto& p) { return p.mailState == MailState::New; }, true},
      {R"({"flag":1})", [](auto& p) { return p.flag; }, false},
      {R"({"flag":0})", [](auto& p) { return !p.flag; }, false},
      {R"({"flag":true})", [](auto& p) { return !p.flag; }, true},
      {R"({"ids":[1,2,3]})",
       [](auto& p) {
         return p.ids == std::vector<int>{1, 2, 3};
       },
       false},
      {R"({"ids":null})", [](auto& p) { return p.ids.empty(); }, false},
      {R"({"items":[{"itemId":301,"classType":"ItemType","itemNumber":2},{"itemId":7}]})",
       [](auto& p) {
         // The second item carries no itemNumber and keeps the default marker, so a missing number
         // can be told from a real 0.
         return p.items.size() == 2 && p.items[0]->itemId == 301 && p.items[0]->classType == ClassType::ItemType &&
                p.items[1]->itemNumber == NSObj::default_value;
       },
       false},
      {R"({"info":{"name":"x","isBindPhone":1}})",
       [](auto& p) { return p.info && p.info->name == "x" && p.info->isBindPhone; }, false},
      {R"({"money":"lots"})", [](auto& p) { return p.money == NSObj::default_value; }, true},
      {R"({"errorCode":603})", [](auto& p) { return p.errorCode == 603 && p.hasServerError(); }, false},
      {R"({"money":5,"unknown":1})", [](auto& p) { return p.money == 5 && !p.hasServerError(); }, false},
      {R"({"id":12,"energyTime":"2020-01-02 03:04:05"})",
       [](auto& p) { return p.id() == 12 && p.energyTime == NSDateTime::fromParts(2020, 1, 2, 3, 4, 5); }, false},
      {R"({"energyTime":"0"})", [](auto& p) { return p.energyTime == NSObj::default_time(); }, false},
  };
  for (const Case& c : cases) {
    // A fresh record per row, so that members the reply does not set still show their defaults.
    ProbeWrapper p;
    log_.clear();
    p.unarchive(json::parse(c.reply));
    EXPECT_TRUE(c.check(p)) << c.reply;
    // Compares in both directions: a refused value has to log an error, and an accepted one must
    // log none.
    EXPECT_EQ(log_.count(engine::LogLevel::Error) > 0, c.logsError) << c.reply;
  }
}

TEST_F(RecordMappingTest, SyncToMemoryCopiesOnlyWhatTheReplyCarried) {
  player().name = "Ann";
  player().money = 10;
  player().diamond = 3;
  player().score = 1.5f;
  player().energyTime = NSDateTime::fromParts(2021, 5, 5);

  ProbeWrapper p;
  p.unarchive(json::parse(R"({"money":120})"));
  p.syncToMemory();
  EXPECT_EQ(player().money, 120);
  EXPECT_EQ(player().name, "Ann");  // a reply without "name" leaves it
  EXPECT_EQ(player().diamond, 3);
  EXPECT_EQ(player().score, 1.5f);

  // -99 and the default time mark values left out on purpose: never copied.
  p.unarchive(json::parse(R"({"money":0,"diamond":-99,"score":-99.0,"energyTime":"2010-01-01 01:01:01","name":"Bo"})"));
  p.syncToMemory();
  // Zero is a real amount and is copied; the marker for a missing number is -99, so the two must
  // not be confused.
  EXPECT_EQ(player().money, 0);
  EXPECT_EQ(player().diamond, 3);
  EXPECT_EQ(player().score, 1.5f);
  EXPECT_EQ(player().energyTime, NSDateTime::fromParts(2021, 5, 5));
  EXPECT_EQ(player().name, "Bo");

  // A reused record copies what the new reply carried, not what an earlier one left behind.
  p.unarchive(json::parse(R"({"stars":7})"));
  // The record may still hold the money of 0 from the reply before. Setting 44 here shows up a
  // stale copy, which would put the player back to 0.
  player().money = 44;
  p.syncToMemory();
  EXPECT_EQ(player().stars, 7);
  EXPECT_EQ(player().money, 44);
}

TEST_F(RecordMappingTest, SyncToMemoryWithoutAPlayerRecordDoesNothing) {
  holder_.playerData.reset();
  ProbeWrapper p;
  p.unarchive(json::parse(R"({"money":120})"));
  p.syncToMemory();
  // Reaching this line is the result: without a player record the call has to return quietly.
  SUCCEED();
}

TEST_F(RecordMappingTest, EnteringTheGameFillsThePlayerRecord) {
  PlayerData d;
  EXPECT_EQ(d.route, "game.playerHandler.entryGame");
  EXPECT_EQ(d.money, NSObj::default_value);
  // Nested lists become records of their own, and names and numbers may be mixed for enumerations:
  // the round's state comes as "Collected", the mail's as 1, which is Read.
  d.unarchive(json::parse(R"({"name":"Ann","round":4,"money":100,"score":12.5,"isNewPlayer":1,
     "advRoundDatas":[{"round":1,"star":3,"score":900,"state":"Collected"}],
     "mails":[{"id":5,"title":"t","state":1,"accessory":[{"itemId":1,"classType":1,"itemNumber":50}]}],
     "items":[{"itemId":301,"classType":22,"itemNumber":2}],"roundStarStates":[2,1]})"));
  EXPECT_EQ(d.name, "Ann");
  EXPECT_EQ(d.round, 4);
  EXPECT_EQ(d.score, 12.5f);
  ASSERT_EQ(d.advRoundDatas.size(), 1u);
  EXPECT_EQ(d.advRoundDatas[0]->state, RoundState::Collected);
  ASSERT_EQ(d.mails.size(), 1u);
  EXPECT_EQ(d.mails[0]->id(), 5);
  EXPECT_EQ(d.mails[0]->state, MailState::Read);
  ASSERT_EQ(d.mails[0]->accessory.size(), 1u);
  EXPECT_EQ(d.mails[0]->accessory[0]->itemNumber, 50);
  EXPECT_EQ(d.roundStarStates, (std::vector<int>{2, 1}));
}

TEST_F(RecordMappingTest, TokenIsNeverLogged) {
  LoginUserData user;
  // The token comes as a list where text is expected, which forces the mapping to log an error.
  // That error must name the problem without quoting the value.
  user.unarchive(json::parse(R"({"tk":["secret-token"],"accountId":"x42"})"));
  // Confirms that something was logged at all, since the check after it would otherwise pass on an
  // empty log.
  EXPECT_GT(log_.count(engine::LogLevel::Error), 0);
  EXPECT_FALSE(log_.contains("secret-token", engine::LogLevel::Info));
  EXPECT_EQ(user.ToString().find("secret"), std::string::npos);
}

// ---- player record merges ----

TEST_F(RecordMappingTest, ItemsMergeOnlyConsumablesAndUpdateInPlace) {
  PlayerData reply;
  reply.unarchive(json::parse(
      R"({"items":[{"itemId":301,"classType":22,"itemNumber":2},{"itemId":1,"classType":1,"itemNumber":500}]})"));
  // The static form takes a list, while the member form used further down takes the record's own
  // items. Both write to the current player.
  PlayerData::syncItems(reply.items);
  ASSERT_EQ(player().serverItems.size(), 1u);
  // The key joins the class type's name and the item id. The second item, of class type 1, is not
  // a consumable and gets no entry.
  auto stored = player().serverItems.at("ItemType_301");
  EXPECT_EQ(stored->itemNumber, 2);

  reply.unarchive(json::parse(R"({"items":[{"itemId":301,"classType":22,"itemNumber":0}]})"));
  reply.syncItems();
  // The stored object is updated and not replaced, so code holding a pointer to it sees the new
  // count. A count of 0 is stored and does not remove the entry.
  EXPECT_EQ(player().serverItems.at("ItemType_301").get(), stored.get());
  EXPECT_EQ(stored->itemNumber, 0);
}

TEST_F(RecordMappingTest, RoundAchievementPuzzleAndStarMerges) {
  PlayerData reply;
  reply.unarchive(json::parse(R"({"advRoundDatas":[{"round":1,"star":1,"score":10,"state":1}]})"));
  reply.syncAdvRoundData();
  // Round 1 is already stored and takes the newer star and state, while round 2 is added. The map
  // is keyed by round number, so the result is two entries and not three.
  reply.unarchive(json::parse(R"({"advRoundDatas":[{"round":1,"star":3,"score":30,"state":2},{"round":2,"star":1}]})"));
  reply.syncAdvRoundData();
  ASSERT_EQ(player().serverRoundDatas.size(), 2u);
  EXPECT_EQ(player().serverRoundDatas[1]->star, 3);
  EXPECT_EQ(player().serverRoundDatas[1]->state, RoundState::Collected);

  auto a = std::make_shared<AchievementData>();
  a->achieveId = 7;
  a->progress = 3;
  PlayerData::syncAchievementData({a});
  EXPECT_EQ(player().serverAchieveDatas.at(7)->progress, 3);

  // Positions become round numbers counted from 1, so {3, 2} gives round 1 three stars and round 2
  // two.
  PlayerData::syncPuzzleRoundDatas({3, 2});
  ASSERT_EQ(player().puzzleRoundDatas.size(), 2u);
  EXPECT_EQ(player().puzzleRoundDatas[1]->star, 3);
  EXPECT_EQ(player().puzzleRoundDatas[2]->star, 2);
  EXPECT_EQ(player().puzzleRoundDatas[2]->state, RoundState::Collected);
  // The puzzle list replaces what was there, so an empty list clears it.
  PlayerData::syncPuzzleRoundDatas({});
  EXPECT_TRUE(player().puzzleRoundDatas.empty());

  PlayerData::syncRoundStarDatas({2, 1});
  // Star states merge, unlike the puzzle list: the shorter second list changes round 1 from 2 to 1
  // and leaves round 2 at the 1 it had.
  PlayerData::syncRoundStarDatas({1});
  EXPECT_EQ(player().roundStarDatas[1], RoundStarState::PassedNotCollect);
  EXPECT_EQ(player().roundStarDatas[2], RoundStarState::PassedNotCollect);
}

TEST_F(RecordMappingTest, MailsSortByStateThenNewestFirst) {
  player().unarchive(json::parse(
      R"({"mails":[{"id":5,"state":"Read"},{"id":7,"state":"New"},{"id":9,"state":"New"},{"id":3,"state":"Reward"}]})"));
  // New comes before Read and Read before Reward; within one state the higher id counts as newer.
  // So 9 and 7, both New, lead, then 5 and 3.
  auto sorted = player().getSortedMails();
  std::vector<int> ids;
  for (auto& m : sorted) ids.push_back(m->id());
  EXPECT_EQ(ids, (std::vector<int>{9, 7, 5, 3}));
  EXPECT_EQ(player().mailList.size(), 4u);
  // This list starts with id 3, the mail that stands last in the sorted order.
  EXPECT_EQ(player().mailSendBigList.front()->id(), 3);
}

}  // namespace
