// The three word tables, the status-code messages and language-dependent notices.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "framework/data/NSEntityFactory.h"

namespace {

class LocalizeTest : public datatest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Rows 1 and 2 share one Chinese text with different English ones. Row 3 holds a backslash and
    // an n, because a real line break would end the row.
    putResource(
        "Data/Config/NSUIWord",
        encipher("id\tchina\tenglish\nd\n1\t开始\tStart\n2\t开始\tBegin\n3\t第一行\\n第二行\tLine one\\nLine two"));
    putResource("Data/Config/NSCodeWord", encipher("id\tchina\tenglish\nd\n1\t服务器无法处理此请求<br>错误码:{0}\tThe "
                                                   "server cannot handle this request<br>Code:{0}"));
    // The Chinese cell ends in a space, yet a look-up without the space finds Help. The text asked
    // for is not trimmed: the UI look-up with a trailing space comes back unchanged.
    putResource("Data/Config/NSHelpWord", encipher("id\tchina\tenglish\nd\n1\t帮助 \tHelp"));
  }
};

TEST_F(LocalizeTest, ChineseReturnsTheTextButStillReadsTheTable) {
  chooseEnglish(false);
  EXPECT_EQ(NSLocalize::localizeForUI("开始"), "开始");
  EXPECT_EQ(loads("Data/Config/NSUIWord"), 1);
  // Only the table behind the look-up that was used is read, not all three.
  EXPECT_EQ(loads("Data/Config/NSCodeWord"), 0);
}

TEST_F(LocalizeTest, EnglishLookups) {
  chooseEnglish(true);
  // Start and not Begin is expected for the doubled text, so the first row wins. A text with no
  // row comes back as given, and a UI text is not found through the help look-up.
  struct Case {
    std::string (*lookup)(std::string_view);
    std::string text, expect;
  } cases[] = {
      {&NSLocalize::localizeForUI, "开始", "Start"},
      {&NSLocalize::localizeForUI, "开始 ", "开始 "},
      {&NSLocalize::localizeForUI, "第一行\n第二行", "Line one\nLine two"},
      {&NSLocalize::localizeForUI, "没有", "没有"},
      {&NSLocalize::localizeForHelp, "帮助", "Help"},
      {&NSLocalize::localizeForHelp, "开始", "开始"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.lookup(c.text), c.expect) << c.text;
  // Each table is read once and kept, even when the table cache is released.
  NSTableReader::ReleaseAllCache();
  EXPECT_EQ(NSLocalize::localizeForUI("开始"), "Start");
  EXPECT_EQ(loads("Data/Config/NSUIWord"), 1);
}

TEST_F(LocalizeTest, AWordTableThatCannotBeReadLeavesTextsAsWritten) {
  chooseEnglish(true);
  // Without the entry the loader returns nullopt. The code table below fails in another way: its
  // text is there but is no table.
  resources_.erase("Data/Config/NSUIWord");
  putResource("Data/Config/NSCodeWord", "not a table");
  EXPECT_EQ(NSLocalize::localizeForUI("开始"), "开始");
  EXPECT_EQ(NSLocalize::localizeForCode("服务器无法处理此请求<br>错误码:{0}"), "服务器无法处理此请求<br>错误码:{0}");
  EXPECT_TRUE(log_.contains("NSLocalize: the word table Data/Config/NSUIWord cannot be read"));
  // The failed table is not read again on every text.
  EXPECT_EQ(NSLocalize::localizeForUI("开始"), "开始");
  // The loader counts failed requests too, so 1 after two look-ups means a single attempt.
  EXPECT_EQ(loads("Data/Config/NSUIWord"), 1);
  // The help table is intact and still translates, so the failures stay with their own tables.
  EXPECT_EQ(NSLocalize::localizeForHelp("帮助"), "Help");
}

// Adds a status table to the word tables, which are still needed for the message of an unknown
// code.
class StatusCodeTest : public LocalizeTest {
 protected:
  void SetUp() override {
    LocalizeTest::SetUp();
    // Id 603 occurs twice and the first row must win; 700 has an empty English message.
    putResource(
        "Data/Config/NSStatusCode",
        encipher(
            "id\tmessage\tenMessage\nd\n603\t重复登录\tLogged in elsewhere\n700\t服务器维护\t\n603\t第二\tSecond"));
  }
};

TEST_F(StatusCodeTest, MessagesByLanguage) {
  chooseEnglish(false);
  EXPECT_EQ(NSStatusCode::messageByCode(603), "重复登录(603)");
  EXPECT_EQ(NSStatusCode::messageByCode(700), "服务器维护(700)");
  // Code 12 has no row, so the text comes from the code words: <br> becomes a line break and 12
  // takes the place of {0}.
  EXPECT_EQ(NSStatusCode::messageByCode(12), "服务器无法处理此请求\n错误码:12");
  chooseEnglish(true);
  EXPECT_EQ(NSStatusCode::messageByCode(603), "Logged in elsewhere(603)");
  // An English message left empty falls back to the Chinese one.
  EXPECT_EQ(NSStatusCode::messageByCode(700), "服务器维护(700)");
  EXPECT_EQ(NSStatusCode::messageByCode(12), "The server cannot handle this request\nCode:12");
}

TEST_F(StatusCodeTest, TableIsFixedAtTheFirstCall) {
  std::vector<std::shared_ptr<NSStatusCode>> downloaded;
  // The source captures a local vector by reference, so codes added later would be seen if it were
  // asked again. DataTest::TearDown removes the source.
  NSStatusCode::setDownloadedCodesSource([&] { return downloaded; });
  // The downloaded list is still empty, so this call settles on the built-in table.
  EXPECT_EQ(NSStatusCode::messageByCode(603), "重复登录(603)");
  auto code = std::make_shared<NSStatusCode>();
  code->setId(603);
  code->setMessage("下载的");
  downloaded.push_back(code);
  EXPECT_EQ(NSStatusCode::messageByCode(603), "重复登录(603)");
  // When the downloaded codes are there before the first call, they are used.
  NSStatusCode::resetCache();
  EXPECT_EQ(NSStatusCode::messageByCode(603), "下载的(603)");
}

TEST_F(LocalizeTest, NoticeTextsFollowTheLanguage) {
  // The table text is passed in directly, so no resource has to be stored under the first
  // argument.
  auto notices = NSEntityFactory::createBySource<NSNotice>(
      "http://host/Notice.txt?t=1", "id\tname\tenName\tmemo\tenMemo\tstate\nd\n1\t公告\tNotice\t内容\tText\tOpen");
  ASSERT_EQ(notices.size(), 1u);
  const auto& n = notices[0];
  EXPECT_EQ(n->state, ActivityState::Open);
  chooseEnglish(false);
  EXPECT_EQ(n->name(), "公告");
  EXPECT_EQ(n->memo(), "内容");
  // The language is looked up when name() is called, so the same record changes its texts without
  // being read again.
  chooseEnglish(true);
  EXPECT_EQ(n->name(), "Notice");
  EXPECT_EQ(n->memo(), "Text");
  // Set while English is chosen, the new name must also be what Chinese readers get.
  n->setName("新");
  chooseEnglish(false);
  EXPECT_EQ(n->name(), "新");
}

TEST_F(LocalizeTest, FrameworkRecordsReadTheirColumns) {
  // State columns accept a number or a name: memoryState is given as 1 and challengeState as Open,
  // and both read as ActivityState::Open.
  auto open = NSEntityFactory::createBySource<NSOpenState>(
      "http://host/OpenState.txt?t=2",
      "id\tmemoryState\tarcadeState\tchallengeState\tnewVersionState\tsandboxState\trechargeState\tquestionnaireState\t"
      "questionnaireUrl\tqqGroup\nd\n0\t1\t0\tOpen\tClose\t3\t1\t0\thttp://q\tgroupkey");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->memoryState, ActivityState::Open);
  EXPECT_EQ(open[0]->challengeState, ActivityState::Open);
  // A plain integer column, so 3 is kept as it is.
  EXPECT_EQ(open[0]->sandboxState, 3);
  EXPECT_EQ(open[0]->qqGroup, "groupkey");
  auto versions = NSEntityFactory::createBySource<NSVersion>(
      "http://host/Version.txt?t=3",
      "id\tmajorVer\tminorVer\tcodeVer\tresVer\thost\tiosCDN\tandroidCDN\tmeno\nd\n1\t1\t2\t3\t4\th\ti\ta\tm");
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(versions[0]->resVer, 4);
  EXPECT_EQ(versions[0]->meno, "m");
  // Unlike plain text stored as a resource, plain text passed in by the caller logs no decipher
  // error.
  EXPECT_EQ(log_.count(engine::LogLevel::Error), 0);
}

}  // namespace
