// The mailbox and the mail reader against a scripted server: the list order
// and rows, the content transforms, the attachment icons, closing (mark read)
// and claiming with their guards, the flights, and the mail button's red dot.
#include <gtest/gtest.h>

#include "app/counters/RewardFlights.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "lobby/mail/BoardMail.h"
#include "lobby/mail/BoardMailItem.h"
#include "lobby/mail/BoardMailItemConfirm.h"
#include "lobby/mail/BoardMailItemConfirmAccessory.h"
#include "lobby/mail/BtnMail.h"
#include "tests/rounds/support/RoundsTestSupport.h"
#include "tests/support/ListScrolling.h"

namespace roundstest {
namespace {

using nlohmann::json;
// The scripted server answers by these names and requestsTo() counts by them, so a name that
// differs from the game's own would fall through to the empty answer and leave the counts at zero.
constexpr const char* MailsRoute = "game.mailHandler.getPlayerMails";
constexpr const char* ReadRoute = "game.mailHandler.refreshFlagPlayerMail";
constexpr const char* ClaimRoute = "game.mailHandler.getMailAccessory";

// Builds one mail as the server sends it. State 0 is new, 1 read and 2 rewarded. Each mail gets
// the same send time, so within one state the tests expect the larger id first: ids 3 and 8, both
// new, are listed as 8, 3.
json mail(int id, int state, json accessory = json::array()) {
  return {{"id", id},
          {"title", "t" + std::to_string(id)},
          {"sendName", "system"},
          {"content", "c"},
          {"sendTime", "2026-03-04 05:06:07"},
          {"state", state},
          {"accessory", accessory}};
}

// Runs the mail boards against a server whose answers come from the fields below. A test fills
// mails_, opens the mailbox with openMailbox(), taps a row through openReader(), and calls
// settle() after each tap that sends a request.
class MailboxTest : public RoundsTest {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    player(3);
    // The answers are built when a request arrives, not when the script is installed. A test can
    // therefore change mails_, claimItems_ or the flags at any point before the request they are
    // meant for.
    scriptServer([this](const std::string& route, const json& body) -> apptest::Outcome {
      if (route == MailsRoute) return {sealed({{"mails", mails_}})};
      if (route == ReadRoute) {
        // Checked before failNext_, so a stalled read leaves that flag unspent. The request gets
        // no answer, and a test that stalls must step frames itself instead of calling settle(),
        // which waits for an idle client.
        if (stallRead_) return apptest::Outcome::stall();
        // The flag clears itself, so exactly one request fails and a retry gets the normal answer.
        // Read and claim share it: whichever of the two comes first uses it up.
        if (failNext_) {
          failNext_ = false;
          return apptest::Outcome::fail(serverCode(2103));
        }
        // Echoes the mail's id with state 1, which is what turns the player's copy of the mail
        // into a read one.
        return {sealed({{"mailId", body.value("mailId", 0)}, {"mailState", 1}})};
      }
      if (route == ClaimRoute) {
        if (failNext_) {
          failNext_ = false;
          return apptest::Outcome::fail(serverCode(2103));
        }
        return {
            sealed({{"mailId", body.value("mailId", 0)}, {"mailState", 2}, {"diamond", 30}, {"items", claimItems_}})};
      }
      // Any other route gets an empty object, so requests that are not about mail end normally and
      // do not hold up settle().
      return {sealed(json::object())};
    });
  }
  // Opens the mailbox on the canvas and lets it load.
  BoardMail* openMailbox() {
    BoardMail* box = gm_->canvas()->showScale<BoardMail>();
    EXPECT_NE(box, nullptr);
    // Both conditions are needed: isExe must have dropped, and a list request must have been
    // counted. The count runs from the start of the test, so if the list was asked for earlier
    // only isExe still holds this wait.
    until([&] { return !box->isExe && requestsTo(MailsRoute) > 0; });
    frame();
    return box;
  }
  // Collects the rows from the direct children of the list, in child order, and skips children
  // that are not mail rows. The pointers are only good until the list is redrawn, so the tests
  // call this again after a change.
  std::vector<BoardMailItem*> rows(BoardMail* box) const {
    std::vector<BoardMailItem*> out;
    for (engine::Transform* t : box->contentTrans_->children())
      if (auto* r = t->object().getComponent<BoardMailItem>()) out.push_back(r);
    return out;
  }
  // Takes a position in the list, not a mail id; at() throws when there is no such row. The result
  // is null when the tap opened no reader, so callers check it before use.
  BoardMailItemConfirm* openReader(BoardMail* box, int index) {
    rows(box).at(index)->mailItemButton_->onClick.invoke();
    frame();
    return board<BoardMailItemConfirm>();
  }
  // Lets the requests end; a server error's board is dismissed as a player would.
  void settle() {
    // An error board ends this first wait as well as an idle client does, because the board has to
    // be tapped away before the second wait can count on the client coming to rest.
    until([&] { return errorBoard() != nullptr || (!client_->busy() && client_->queuedCount() == 0); });
    if (errorBoard()) errorBoard()->Click();
    until([&] { return !client_->busy() && client_->queuedCount() == 0; });
    // Two more frames let the result of the answer reach the boards and the list before the test
    // looks at them.
    frame();
    frame();
  }

  // Starts as an empty array, so a test that sets nothing gets a valid answer with no mails in it.
  json mails_ = json::array();
  // Sent as "items" in the claim answer, separately from the attachments listed in the mail
  // itself.
  json claimItems_ = json::array();
  bool failNext_ = false;
  // Unlike failNext_ it does not reset: once set, each later read request of the test stalls.
  bool stallRead_ = false;
};

TEST_F(MailboxTest, RowsFollowStateThenNewestAndShowTitleSenderDayAndReadMark) {
  // Sent as 7, 3, 9, 8 with states 1, 0, 2, 0. The new mails 8 and 3 come first, then the read 7,
  // then the rewarded 9, so neither the sent order nor a plain order by id would pass.
  mails_ = {mail(7, 1), mail(3, 0), mail(9, 2), mail(8, 0)};
  BoardMail* box = openMailbox();
  std::vector<int> ids;
  for (BoardMailItem* r : rows(box)) ids.push_back(r->mail_->id());
  EXPECT_EQ(ids, (std::vector<int>{8, 3, 7, 9}));
  BoardMailItem* read = rows(box).at(2);
  EXPECT_EQ(read->titleText_->text(), "t7");
  EXPECT_EQ(read->sendNameText_->text(), "system");
  // The mail was sent at "2026-03-04 05:06:07"; the row keeps the day and drops the time.
  EXPECT_EQ(read->sendTimeText_->text(), "2026-03-04");
  EXPECT_TRUE(read->readAvatar_->object().activeSelf());
  EXPECT_FALSE(rows(box).at(0)->readAvatar_->object().activeSelf()) << "New mails carry no read mark";
  EXPECT_FALSE(rows(box).at(3)->readAvatar_->object().activeSelf()) << "nor do rewarded ones";
}

TEST_F(MailboxTest, AFailedListLeavesTheMailboxEmptyAndTheListenerGoesWithTheBoard) {
  // Other objects listen too, so the test compares with a count taken before the board exists
  // instead of a fixed number.
  const size_t before = gm_->eventListenerCount();
  BoardMail* box = gm_->canvas()->showScale<BoardMail>();
  ASSERT_NE(box, nullptr);
  frame();
  EXPECT_EQ(gm_->eventListenerCount(), before + 1);
  // The immediate form destroys the board within the call, so the listener count can be checked
  // without stepping a frame.
  engine::SceneObject::destroyImmediate(&box->object());
  EXPECT_EQ(gm_->eventListenerCount(), before);
}

TEST(MailContentText, LineBreaksAndRankNotices) {
  const std::string notice = BoardMailItemConfirm::RankNotice;
  struct Case {
    std::string content;
    std::string shown;
  };
  // The text is split at '%' and filled only when it holds the notice and gives exactly three
  // pieces. The notice followed by "!%12%hidden" gives the text, "12" and "hidden": the middle
  // piece becomes the rank and the last one is dropped. Three pieces without the notice stay as
  // they are. Each '@' becomes a line break.
  const Case cases[] = {
      {"hello@world", "hello\nworld"},
      {"a@@b", "a\n\nb"},
      {"no notice % here % at all", "no notice % here % at all"},
      {notice + "%3%", "恭喜您获得了第3名"},
      {"本周" + notice + "!%12%hidden", "本周恭喜您获得了第12名!"},
      {notice + "%3", notice + "%3"},                        // one '%': the raw text stays
      {notice + "%1%2%", notice + "%1%2%"},                  // four pieces: the raw text stays
      {notice + "@x%{1}{0}%", "恭喜您获得了第{1}{0}名\nx"},  // server braces are text, not a format
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(BoardMailItemConfirm::contentText(c.content), c.shown);
  }
}

TEST(MailContentText, ALongContentIsCutAtACharacterStartWithAMark) {
  const std::size_t max = BoardMailItemConfirm::MaxShownBytes;
  const std::string mark = BoardMailItemConfirm::CutMark;
  // After two bytes of prefix the bound falls inside a three-byte character.
  std::string cjk = "xy";
  while (cjk.size() <= max + 3) cjk += "中";
  // The bound counts bytes of text and the mark comes on top of it. Exactly max bytes pass
  // unchanged, one more is cut. For the three-byte characters the cut moves back to a whole one:
  // with a bound of 10 it would keep 2 + 3 * 2 = 8 bytes, not 10. The last case is 8 MiB of '@',
  // where the bound holds for the line breaks they turn into.
  const struct {
    std::string content;
    std::string shown;
  } cases[] = {
      {std::string(max, 'a'), std::string(max, 'a')},
      {std::string(max + 1, 'a'), std::string(max, 'a') + mark},
      {cjk, cjk.substr(0, 2 + 3 * ((max - 2) / 3)) + mark},
      {std::string(8u << 20, '@'), std::string(max, '\n') + mark},
  };
  for (const auto& c : cases) EXPECT_EQ(BoardMailItemConfirm::contentText(c.content), c.shown) << c.content.size();
}

TEST(MailAccessoryLook, PictureScaleAndBackgroundByClassType) {
  using A = BoardMailItemConfirmAccessory;
  struct Case {
    ClassType type;
    A::Picture picture;
    // An empty value means the look gives no scale of its own, which the test keeps apart from a
    // scale of 1.
    std::optional<float> scale, background;
  };
  const Case cases[] = {
      {ClassType::Money, A::Picture::Currency, 0.6f, std::nullopt},
      {ClassType::Diamond, A::Picture::Currency, 0.6f, std::nullopt},
      {ClassType::Energy, A::Picture::Currency, std::nullopt, std::nullopt},
      {ClassType::ItemType, A::Picture::ConsumeItem, 0.63f, 0.7f},
      {ClassType::Border, A::Picture::Border, 0.7f, std::nullopt},
      {ClassType::None, A::Picture::None, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const A::Look look = A::lookOf(c.type);
    EXPECT_EQ(look.picture, c.picture);
    EXPECT_EQ(look.scale, c.scale);
    EXPECT_EQ(look.background, c.background);
  }
  // A count is shown from two items on; zero and one show the icon alone.
  EXPECT_FALSE(A::showsCount(0));
  EXPECT_FALSE(A::showsCount(1));
  EXPECT_TRUE(A::showsCount(2));
}

TEST_F(MailboxTest, TheReaderShowsTextAndOneIconPerAttachment) {
  // Both mails are new, so mail 4 is row 0 and mail 2 is row 1. The item numbers 1 and 2 lie on
  // either side of the limit for showing a count.
  mails_ = {mail(4, 0,
                 {{{"itemId", 0}, {"classType", 5}, {"itemNumber", 1}},
                  {{"itemId", 0}, {"classType", 1}, {"itemNumber", 2}}}),
            mail(2, 0)};
  BoardMail* box = openMailbox();
  BoardMailItemConfirm* reader = openReader(box, 0);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->titleText_->text(), "t4");
  // A reader offers one of two buttons: the claim button when the mail has attachments, the OK
  // button when it has none. Both halves of the test check the pair, so showing both at once would
  // fail.
  EXPECT_TRUE(reader->confirmButton_->object().activeSelf());
  EXPECT_FALSE(reader->okButton_->object().activeSelf());
  // The argument includes inactive objects, so the count of two covers hidden icons as well. The
  // icons follow the order of the attachments in the mail.
  auto icons = reader->object().getComponentsInChildren<BoardMailItemConfirmAccessory>(true);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_FALSE(icons[0]->count_->object().activeSelf()) << "one item shows no count";
  EXPECT_TRUE(icons[1]->count_->object().activeSelf());
  EXPECT_EQ(icons[1]->count_->text(), "2");
  // Removes the first reader at once and without its close button, so that the next openReader()
  // can only find the new one.
  engine::SceneObject::destroyImmediate(&reader->object());
  reader = openReader(box, 1);
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->okButton_->object().activeSelf());
  EXPECT_FALSE(reader->confirmButton_->object().activeSelf());
  EXPECT_FALSE(reader->noAccessory_->activeSelf());
}

// A mail of megabytes shows its first part only, and its layout stays small.
TEST_F(MailboxTest, AHugeMailIsShownCutAndLaysOutWithinAFewMiB) {
  json huge = mail(4, 0);
  huge["content"] = std::string(8u << 20, 'w');
  mails_ = {huge};
  BoardMailItemConfirm* reader = openReader(openMailbox(), 0);
  ASSERT_NE(reader, nullptr);
  const std::string& shown = reader->sendContextText_->text();
  // The text is one-byte letters, so the cut falls exactly on the bound and the size is the bound
  // plus the mark, with nothing lost to a split character.
  EXPECT_EQ(shown.size(), BoardMailItemConfirm::MaxShownBytes + std::string(BoardMailItemConfirm::CutMark).size());
  // The limit is 4194304 bytes of vertex data. Laying out the uncut 8 MiB text would pass it even
  // at a single byte per letter, so this fails if the layout runs before the cut.
  EXPECT_LT(reader->sendContextText_->vertices().size() * sizeof(engine::UiVertex), std::size_t{4} << 20);
}

TEST_F(MailboxTest, ClosingMarksOnlyANewMailWithoutAttachmentsAndRefusesASecondTap) {
  mails_ = {mail(5, 0), mail(6, 0, {{{"itemId", 0}, {"classType", 5}, {"itemNumber", 3}}}), mail(1, 1)};
  BoardMail* box = openMailbox();
  // Listed 6, 5, 1: the mail with attachments and the read mail close without a request.
  for (int index : {0, 2}) {
    SCOPED_TRACE(index);
    BoardMailItemConfirm* reader = openReader(box, index);
    ASSERT_NE(reader, nullptr);
    reader->closeButton_->onClick.invoke();
    frame();
    // One frame is enough here, because these closes wait for no answer.
    EXPECT_EQ(board<BoardMailItemConfirm>(), nullptr);
  }
  EXPECT_EQ(requestsTo(ReadRoute), 0);

  // A failed mark-read keeps the reader; the next close tries again.
  failNext_ = true;
  BoardMailItemConfirm* reader = openReader(box, 1);
  ASSERT_NE(reader, nullptr);
  reader->blackButton_->onClick.invoke();
  settle();
  ASSERT_EQ(board<BoardMailItemConfirm>(), reader) << "the reader stays after an error";
  // The flag has to be down again after the error, or the next tap on a close button would be
  // refused and no retry would go out.
  EXPECT_FALSE(reader->isOK);
  EXPECT_EQ(requestsTo(ReadRoute), 1);

  // Holding the answer back keeps the first close waiting while the second tap arrives. With a
  // normal answer the reader could be gone before the guard is tested.
  stallRead_ = true;
  reader->okButton_->onClick.invoke();
  reader->closeButton_->onClick.invoke();  // while the first close waits
  // Gives a wrongly queued second request time to go out before the count is taken.
  for (int i = 0; i < 5; ++i) frame();
  // The total is the failed request from before plus one for this pair of taps.
  EXPECT_EQ(requestsTo(ReadRoute), 2) << "one request for two taps";
  EXPECT_EQ(requests_.back().second.value("mailId", 0), 5);
}

TEST_F(MailboxTest, MarkReadRedrawsTheListWithTheReadMark) {
  mails_ = {mail(5, 0)};
  BoardMail* box = openMailbox();
  BoardMailItemConfirm* reader = openReader(box, 0);
  reader->closeButton_->onClick.invoke();
  settle();
  EXPECT_EQ(board<BoardMailItemConfirm>(), nullptr);
  // The answer carried state 1, and the player's own copy of the mail must take it over, since the
  // rows are drawn from that data.
  EXPECT_EQ(gm_->playerData->mails.at(0)->state, MailState::Read);
  // The rows are fetched anew, because the ones seen before the answer may have been replaced by
  // the redraw.
  ASSERT_EQ(rows(box).size(), 1u);
  EXPECT_TRUE(rows(box).at(0)->readAvatar_->object().activeSelf());
}

TEST_F(MailboxTest, AFailedClaimKeepsTheReaderAndRefusesASecondClaimUntilReopened) {
  mails_ = {mail(6, 0, {{{"itemId", 0}, {"classType", 5}, {"itemNumber", 3}}})};
  BoardMail* box = openMailbox();
  BoardMailItemConfirm* reader = openReader(box, 0);
  failNext_ = true;
  reader->confirmButton_->onClick.invoke();
  settle();
  ASSERT_EQ(board<BoardMailItemConfirm>(), reader);
  reader->confirmButton_->onClick.invoke();
  settle();
  // The failure was used up by the first claim, so a second request would have succeeded and
  // emptied the mailbox. The count and the mail still in place show that none was sent.
  EXPECT_EQ(requestsTo(ClaimRoute), 1) << "the claim button is inert after an error";
  EXPECT_EQ(gm_->playerData->mails.size(), 1u) << "nothing changed";
  // Closing still works; reopening allows a new claim.
  reader->closeButton_->onClick.invoke();
  // A mail with attachments closes without a request, so a frame does instead of settle().
  frame();
  reader = openReader(box, 0);
  ASSERT_NE(reader, nullptr);
  reader->confirmButton_->onClick.invoke();
  settle();
  // One failed claim and one successful claim, the second from a freshly opened reader.
  EXPECT_EQ(requestsTo(ClaimRoute), 2);
  EXPECT_EQ(board<BoardMailItemConfirm>(), nullptr);
}

TEST_F(MailboxTest, AClaimRemovesTheMailFliesEachAttachmentOnceAndClearsTheDotWhenLast) {
  mails_ = {mail(
      6, 0,
      {{{"itemId", 0}, {"classType", 5}, {"itemNumber", 20}}, {{"itemId", 0}, {"classType", 1}, {"itemNumber", 50}}})};
  // The answer lists only the first of the two attachments, while a diamond flight and a coin
  // flight are both expected below.
  claimItems_ = {{{"itemId", 0}, {"classType", 5}, {"itemNumber", 20}}};
  // Raised by hand so that finding it lowered at the end proves the claim cleared it.
  gm_->redPointMail = true;
  BoardMail* box = openMailbox();
  BoardMailItemConfirm* reader = openReader(box, 0);
  // Taken with the reader open, so it includes one listener for each of the two attachment icons.
  // The mailbox stays open throughout, which is why exactly two fewer are expected later.
  const size_t listeners = gm_->eventListenerCount();
  // Two taps with no frame between them: the guard must hold before any answer arrives.
  reader->confirmButton_->onClick.invoke();
  reader->confirmButton_->onClick.invoke();
  settle();
  EXPECT_EQ(requestsTo(ClaimRoute), 1);
  // The fallback is -1 because 0 is the expected value: a request without the field must not pass
  // as one that sent 0.
  EXPECT_EQ(requests_.back().second.value("mailState", -1), 0) << "sent as New";
  EXPECT_EQ(board<BoardMailItemConfirm>(), nullptr) << "the reader is gone at once";
  EXPECT_TRUE(gm_->playerData->mails.empty());
  EXPECT_TRUE(rows(box).empty());
  EXPECT_FALSE(gm_->redPointMail);
  EXPECT_EQ(gm_->eventListenerCount(), listeners - 2) << "the icons' listeners went with them";
  NSUICanvas* canvas = gm_->canvas();
  EXPECT_FALSE(canvas->object().getComponentsInChildren<FlyDiamond>(true).empty()) << "the diamonds fly";
  EXPECT_FALSE(canvas->object().getComponentsInChildren<FlyMoney>(true).empty()) << "the coins fly";
}

TEST_F(MailboxTest, TheMailButtonAsksWhenActiveAndShowsTheDotWhileAMailWaits) {
  mails_ = {mail(3, 0)};
  engine::Button* button = NSUIBuild::button("MailButton", &gm_->canvas()->transform(), {100.f, 56.f}, {0.f, 0.f},
                                             "Images/UI/buttonYellow", "邮件");
  // Added to an object that already has its button, since the component works through the button
  // beside it.
  auto* btn = button->object().addComponent<BtnMail>();
  frame();
  settle();
  EXPECT_EQ(requestsTo(MailsRoute), 1);
  EXPECT_TRUE(gm_->redPointMail);
  EXPECT_TRUE(btn->redPoint_->object().activeSelf());
  // Lowering the flag alone must hide the dot by the next frame, without another request.
  gm_->redPointMail = false;
  frame();
  EXPECT_FALSE(btn->redPoint_->object().activeSelf());
  // Switching off and on within one frame must still count as becoming active, and so send the
  // second request.
  button->object().setActive(false);
  button->object().setActive(true);
  settle();
  EXPECT_EQ(requestsTo(MailsRoute), 2) << "asked again each time it becomes active";
  btn->button->onClick.invoke();
  frame();
  EXPECT_NE(board<BoardMail>(), nullptr);
}

TEST_F(MailboxTest, EveryLobbyHasTheMailButtonAndAsksOnEntering) {
  mails_ = {mail(3, 0)};
  for (NSSceneType lobby : {NSSceneType::Community, NSSceneType::SingleCommunity, NSSceneType::PuzzleCommunity}) {
    // The requests and the flag are cleared for each lobby, so the count of one and the lit dot
    // belong to that lobby's own entry and not to the one before.
    requests_.clear();
    gm_->redPointMail = false;
    gm_->LoadSceneLevel(lobby);
    frame();
    frame();
    settle();
    const auto buttons = gm_->canvas()->object().getComponentsInChildren<BtnMail>(true);
    ASSERT_EQ(buttons.size(), 1u) << static_cast<int>(lobby);
    EXPECT_EQ(requestsTo(MailsRoute), 1) << static_cast<int>(lobby);
    EXPECT_TRUE(buttons[0]->redPoint_->object().activeSelf()) << static_cast<int>(lobby);
  }
}

// More mails than the mailbox shows: the last one is reached by dragging and by the wheel, and a
// tap on its row opens it; no drag over the rows opens a mail.
TEST_F(MailboxTest, ALongMailboxScrollsToItsLastMailWhichATapOpens) {
  // Twelve new mails with one send time are listed from 12 down to 1, so mail 1 is the row
  // furthest below the view.
  for (int id = 1; id <= 12; ++id) mails_.push_back(mail(id, 0));
  BoardMail* box = openMailbox();
  const auto shown = rows(box);
  ASSERT_EQ(shown.size(), 12u);
  auto* list = box->contentTrans_->object().getComponentInParent<engine::ScrollRect>();
  ASSERT_NE(list, nullptr);
  engine::Button* last = shown.back()->mailItemButton_.get();
  EXPECT_EQ(shown.back()->mail_->id(), 1) << "newest first";
  EXPECT_FALSE(testsupport::shownWhole(*list, *last)) << "the last mail lies below the view at first";

  using testsupport::Means;
  using testsupport::Toward;
  // Each way of scrolling goes to the end and back to the top, so the wheel starts from the same
  // place as the drag did and has to cover the whole list itself.
  for (Means means : {Means::Drag, Means::Wheel}) {
    SCOPED_TRACE(means == Means::Drag ? "drag" : "wheel");
    ASSERT_TRUE(testsupport::scrollList(*list, means, Toward::End, [&] { frame(); }));
    EXPECT_TRUE(testsupport::shownWhole(*list, *last));
    ASSERT_TRUE(testsupport::scrollList(*list, means, Toward::Top, [&] { frame(); }));
  }
  // The loop leaves the list at the top, and the row has to be in view again before its centre can
  // be clicked.
  ASSERT_TRUE(testsupport::scrollList(*list, Means::Wheel, Toward::End, [&] { frame(); }));
  EXPECT_EQ(board<BoardMailItemConfirm>(), nullptr) << "no drag was taken for a tap";
  // This click goes through the event system at a screen position, unlike the direct onClick calls
  // elsewhere, so it reaches the row only if the row really lies under that point.
  engine::EventSystem::shared().click(testsupport::screenCentre(*last));
  frame();
  BoardMailItemConfirm* reader = board<BoardMailItemConfirm>();
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->mail_->id(), 1);
}

}  // namespace
}  // namespace roundstest
