// Records mapped to and from JSON by their request and response markers.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSJsonEntity.h"

namespace {

NS_ENUM(MailState, Unread = 1, Read = 2)

class Prize : public NSJsonEntity {
  NS_CLASS(Prize, NSJsonEntity)

 public:
  int itemNumber = 0;
  static void describe(NSClassBuilder<Prize>& c) {
    // Marked for both directions, so a Prize inside a MailRecord is written in requests and read
    // from replies.
    c.field("itemNumber", &Prize::itemNumber, NSMark::AsyncRequest | NSMark::AsyncResponse);
  }
};

// Holds one member of each kind the mapping has to convert, with marks that differ so that each
// direction can be seen to leave some members out.
class MailRecord : public NSJsonEntity {
  NS_CLASS(MailRecord, NSJsonEntity)

 public:
  int mailId = 0;
  MailState mailState = MailState::Unread;
  bool opened = false;
  float score = -99.f;
  std::string tk;
  std::vector<int> ids;
  std::vector<std::shared_ptr<Prize>> items;
  std::shared_ptr<Prize> best;
  NSDateTime when = NSObj::default_time();
  // Starts at 5 so that a value taken from a reply by mistake would show; its field call passes no
  // marks.
  int notMapped = 5;

  static void describe(NSClassBuilder<MailRecord>& c) {
    // Marks are bit flags: req | res maps a member both ways, while res alone keeps it out of
    // requests.
    constexpr uint32_t req = NSMark::AsyncRequest, res = NSMark::AsyncResponse;
    c.field("mailId", &MailRecord::mailId, req | res)
        .field("mailState", &MailRecord::mailState, req | res)
        .field("opened", &MailRecord::opened, res)
        .field("score", &MailRecord::score, res)
        .field("tk", &MailRecord::tk, res | NSMark::Sensitive)
        .field("ids", &MailRecord::ids, res)
        .field("items", &MailRecord::items, req | res)
        .field("best", &MailRecord::best, req | res)
        .field("when", &MailRecord::when, res)
        .field("notMapped", &MailRecord::notMapped);
  }
};

class JsonMappingTest : public datatest::DataTest {};

TEST_F(JsonMappingTest, RequestWritesMarkedMembers) {
  MailRecord r;
  r.mailId = 4;
  r.mailState = MailState::Read;
  auto p = std::make_shared<Prize>();
  p->itemNumber = 3;
  r.items = {p};
  nlohmann::json j = r.ToRequestJson();
  // The enum is written as its number, 2. Members marked only for replies are absent, and so is
  // best, because a null pointer is left out and not written as null.
  EXPECT_EQ(j, nlohmann::json::parse(R"({"mailId":4,"mailState":2,"items":[{"itemNumber":3}]})")) << j.dump();
  r.best = p;
  EXPECT_EQ(r.ToRequestJson()["best"], nlohmann::json::parse(R"({"itemNumber":3})"));
}

TEST_F(JsonMappingTest, ReplyFillsResponseMembers) {
  MailRecord r;
  engine::LogCapture capture;
  // The reply mixes forms on purpose-made values: a number given as the string "5", an enum by
  // name, a bool as 1 and a date as text, together with an unmarked, an unknown and a null member.
  r.unarchive(nlohmann::json::parse(R"({"id":8,"mailId":"5","mailState":"Read","opened":1,"score":2.5,
      "ids":[1,2,3],"items":[{"itemNumber":7},{"itemNumber":8}],"best":{"itemNumber":9},
      "when":"2020-01-02 03:04:05","notMapped":1,"unknown":3,"tk":null})"));
  // The id is filled although MailRecord's own describe does not list it.
  EXPECT_EQ(r.id(), 8);
  EXPECT_EQ(r.mailId, 5);
  EXPECT_EQ(r.mailState, MailState::Read);
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(r.score, 2.5f);
  EXPECT_EQ(r.ids, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[1]->itemNumber, 8);
  ASSERT_TRUE(r.best);
  EXPECT_EQ(r.best->itemNumber, 9);
  EXPECT_EQ(r.when, NSDateTime::fromParts(2020, 1, 2, 3, 4, 5));
  EXPECT_EQ(r.notMapped, 5);
  // The unknown key, the unmarked member and the null were passed over without an error.
  EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);

  // A second reply onto the same record changes the members it names; here the enum comes as a
  // number and 0 sets the bool back to false.
  r.unarchive(nlohmann::json::parse(R"({"opened":0,"mailState":1})"));
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(r.mailState, MailState::Unread);
  // A JSON literal true is not an integer: logged, value kept.
  r.unarchive(nlohmann::json::parse(R"({"opened":true})"));
  EXPECT_FALSE(r.opened);
  EXPECT_TRUE(capture.contains("NSObj(MailRecord)::setValue:opened :True ex:", engine::LogLevel::Error));
}

TEST_F(JsonMappingTest, SensitiveReplyValuesAreNotLogged) {
  class Login : public NSJsonEntity {
    NS_CLASS(Login, NSJsonEntity)

   public:
    int pin = 0;
    static void describe(NSClassBuilder<Login>& c) {
      // The Sensitive mark is what must keep the value out of the log text.
      c.field("pin", &Login::pin, NSMark::AsyncResponse | NSMark::Sensitive);
    }
  };
  Login l;
  engine::LogCapture capture;
  // The text does not fit an int, so the conversion fails and an error is logged, which is the
  // moment the value could leak.
  l.unarchive(nlohmann::json::parse(R"({"pin":"s3cr3t-token"})"));
  // An ASSERT, because the next line reads the first captured line and needs it to exist.
  ASSERT_EQ(capture.count(engine::LogLevel::Error), 1);
  EXPECT_EQ(capture.lines()[0].text.find("s3cr3t"), std::string::npos);
}

TEST_F(JsonMappingTest, AMisfitValueIsLoggedByItsKindNotWhole) {
  // Written out whole, this value would be 400,000 characters long and nested 200,000 levels deep,
  // too deep for a recursive writer.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  MailRecord r;
  engine::LogCapture capture;
  r.unarchive(nlohmann::json::parse(R"({"mailId":)" + deep + R"(,"score":2})"));
  EXPECT_EQ(r.mailId, 0);
  // The member after the misfit is still read, so one bad value does not end the mapping.
  EXPECT_EQ(r.score, 2.f);
  ASSERT_EQ(capture.count(engine::LogLevel::Error), 1);
  EXPECT_NE(capture.lines()[0].text.find("mailId"), std::string::npos);
  EXPECT_LT(capture.lines()[0].text.size(), 400u);
}

TEST_F(JsonMappingTest, LocalTableFillsColumnsThatAreNotReplies) {
  class Channel : public NSJsonEntity {
    NS_CLASS(Channel, NSJsonEntity)

   public:
    std::string title;
    int level = 0;
    static void describe(NSClassBuilder<Channel>& c) {
      // Marked both as a table column and as a reply member; title above is a table column only.
      c.field("title", &Channel::title, NSMark::TableCol)
          .field("level", &Channel::level, NSMark::TableCol | NSMark::AsyncResponse);
    }
  };
  putResource("Data/Tables/Channel", encipher("id\ttitle\tlevel\nd\n2\tlocal title\t9"));
  Channel c;
  // Sets the id that unarchiveFromLocal uses to find the row, so it has to come first.
  c.unarchive(nlohmann::json::parse(R"({"id":2,"level":3})"));
  c.unarchiveFromLocal();
  EXPECT_EQ(c.title, "local title");
  // The table has 9 for this row, but level is also a reply member, so the reply's 3 stays.
  EXPECT_EQ(c.level, 3);
  Channel missing;
  missing.setId(77);
  // No row has id 77. The call returns without throwing, unlike NSEntityFactory::create, and
  // leaves the members as they were.
  missing.unarchiveFromLocal();
  EXPECT_EQ(missing.title, "");
}

}  // namespace
