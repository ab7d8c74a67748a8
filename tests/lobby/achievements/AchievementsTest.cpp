// The achievement board, its rows and reward icons, the claim and the reached
// notice against a scripted server: the upload of the local progress before
// the load, one row a frame in table order, the look of each state, the
// reward icons, the claim with its flights and guards, the notice's timeline,
// and the lobby button's red dot.
#include <gtest/gtest.h>

#include "app/counters/RewardFlights.h"
#include "app/LocalKeys.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "app/records/Achievements.h"
#include "app/records/ItemGroup.h"
#include "engine/audio/AudioOutput.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "framework/ui/NSUIBuild.h"
#include "lobby/achievements/BoardAchievement.h"
#include "lobby/achievements/BoardAchievementItem.h"
#include "lobby/achievements/BoardAchievementItemRewardAccessory.h"
#include "lobby/achievements/BoardAchievementNotify.h"
#include "lobby/achievements/BtnAchieve.h"
#include "tests/rounds/support/RoundsTestSupport.h"
#include "tests/support/ListScrolling.h"

namespace roundstest {
namespace {

using nlohmann::json;
// The tests give a scripted server its achievement entries and rewards, let the real board, rows,
// notice or lobby button run against it, and then read the widgets and the list of requests.
// Opening the board sends the local progress first, then loads the server's entries and builds the
// rows over several frames, with isExe set until it is done. A claim goes from a row's button to
// the reward route, and its reply drives the flights, the row's look and the red dot. Helpers wait
// for the traffic to end, since results read earlier would be half done.
constexpr const char* UpdateRoute = "game.achieveHandler.updateAchieveData";
constexpr const char* LoadRoute = "game.achieveHandler.loadAchieveDatas";
constexpr const char* RewardRoute = "game.achieveHandler.getAchieveReward";

// The values of completed used here are 0 for not reached, 1 for reached and waiting to be
// claimed, and 2 for collected.
json entry(int id, int progress, int completed) {
  return {{"achieveId", id}, {"progress", progress}, {"completed", completed}};
}
// One reward of a group: item(1, 0, 500) is 500 coins and item(22, 9, 1) is one cap. Coins,
// diamonds and energy are told by classType alone and have itemId 0.
json item(int classType, int itemId, int number) {
  return {{"classType", classType}, {"itemId", itemId}, {"itemNumber", number}};
}

class AchievementsTest : public RoundsTest {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    player(3);
    // The script captures the fixture and reads its fields at each request, so a test can change
    // the entries or the refusals between two steps without installing it again.
    scriptServer([this](const std::string& route, const json& body) -> apptest::Outcome {
      const int id = body.value("achieveId", 0);
      if (route == UpdateRoute) {
        if (id == refuseUpdateOf_) return apptest::Outcome::fail(serverCode(2103));
        // The taken progress comes back as the server's entry, which is how the client's
        // server-side record gets filled even before a load.
        return {sealed({{"achieveDatas", {entry(id, body.value("progress", 0), 0)}}})};
      }
      if (route == LoadRoute) return {sealed({{"achieveDatas", server_}})};
      if (route == RewardRoute) {
        // Stalling is tested before refusing, so a test that sets both gets no answer at all.
        if (stallReward_) return apptest::Outcome::stall();
        if (refuseReward_) return apptest::Outcome::fail(serverCode(2103));
        // The entry comes back as collected. The 40 is the player's new diamond total and not an
        // amount to add, while outputGroupItems lists what was won.
        return {sealed({{"achieveDatas", {entry(id, 10, 2)}}, {"diamond", 40}, {"outputGroupItems", rewards_}})};
      }
      // Any other route succeeds with an empty reply, so requests that a test does not care about
      // cannot raise an error board.
      return {sealed(json::object())};
    });
  }

  // Adds the entry in memory and saves it at once, so the record on the device matches the
  // player's data before the board opens.
  void local(int id, int progress) {
    auto d = std::make_shared<AchievementData>();
    d->achieveId = id;
    d->progress = progress;
    gm_->playerData->localAchieveDatas[id] = d;
    gm_->saveLocalAchieveData();
  }
  // The local progress as the device keeps it.
  json stored() const {
    // A second store opened on the same directory sees only what was written to disk, not what the
    // running application holds in memory.
    engine::PreferenceStore fromFile(dataDir_);
    return json::parse(fromFile.getString(LocalKeys::achieveDatas(gm_->getServerUniqueId())));
  }
  // Lets the requests end; a server error's board is dismissed as a player would.
  void settle() {
    // A refused request does not end until its error board is clicked, so the first wait has to
    // stop at either event. After the click the second wait sees the traffic out. Only one error
    // board is dismissed in each call.
    until([&] { return errorBoard() != nullptr || (!client_->busy() && client_->queuedCount() == 0); });
    if (errorBoard()) errorBoard()->Click();
    until([&] { return !client_->busy() && client_->queuedCount() == 0; });
    frame();
  }
  BoardAchievement* openBoard() {
    BoardAchievement* b = gm_->canvas()->showScale<BoardAchievement>();
    EXPECT_NE(b, nullptr);
    settle();
    // The requests are over by now, but isExe stays set while the rows are still being added, so
    // the row count is final only after this wait.
    until([&] { return !b->isExe; });
    return b;
  }
  static std::vector<int> rowIds(BoardAchievement* b) {
    std::vector<int> ids;
    for (int i = 0; i < b->rowCount(); ++i) ids.push_back(b->row(i)->achievements_->id());
    return ids;
  }
  BoardAchievementItem* rowOf(BoardAchievement* b, int id) {
    // Finds a row by the achievement's id, not by its place in the list. The result is null when
    // the board has no such row, which is how the closed row is checked.
    for (int i = 0; i < b->rowCount(); ++i)
      if (b->row(i)->achievements_->id() == id) return b->row(i);
    return nullptr;
  }
  // A null component counts as not shown. Only the object's own active flag is read, so a hidden
  // parent makes no difference.
  static bool shown(engine::Component* c) { return c && c->object().activeSelf(); }

  json server_ = json::array();
  json rewards_ = json::array();
  // The id of the achievement whose update the server refuses; 0 refuses none, as the tests use
  // ids from 1 up.
  int refuseUpdateOf_ = 0;
  bool refuseReward_ = false;
  bool stallReward_ = false;
};

TEST_F(AchievementsTest, TheLocalProgressGoesUpEntryByEntryBeforeTheLoad) {
  // Id 5 is added before id 1 and is also sent first, so the upload keeps the order of adding and
  // does not sort by id.
  local(5, 2);
  local(1, 4);
  openBoard();
  ASSERT_EQ(requests_.size(), 3u);
  EXPECT_EQ(requests_[0], std::make_pair(std::string(UpdateRoute), json({{"achieveId", 5}, {"progress", 2}})));
  EXPECT_EQ(requests_[1], std::make_pair(std::string(UpdateRoute), json({{"achieveId", 1}, {"progress", 4}})));
  EXPECT_EQ(requests_[2].first, LoadRoute);
  EXPECT_TRUE(gm_->playerData->localAchieveDatas.empty());
  // The saved record stays in place with an empty list; it is not removed.
  EXPECT_EQ(stored(), json::parse(R"({"achieveDatas":[]})"));
}

TEST_F(AchievementsTest, AFailedUpdateKeepsOnlyTheEntriesNotYetTakenAndListsNothing) {
  local(5, 2);
  local(1, 4);
  // Entry 5 goes up first and is taken, then entry 1 is refused. The upload stops there, so the
  // load is never asked for and the board stays empty.
  refuseUpdateOf_ = 1;
  BoardAchievement* b = openBoard();
  EXPECT_EQ(requestsTo(UpdateRoute), 2);
  EXPECT_EQ(requestsTo(LoadRoute), 0);
  EXPECT_EQ(b->rowCount(), 0);
  EXPECT_FALSE(b->isExe);
  EXPECT_EQ(stored(), json::parse(R"({"achieveDatas":[{"achieveId":1,"progress":4,"completed":0}]})"))
      << "the delta the server took is not sent again";
  ASSERT_EQ(gm_->playerData->localAchieveDatas.size(), 1u);
  // The taken entry has moved from the local record to the server's, with its progress of 2.
  EXPECT_EQ(gm_->playerData->serverAchieveDatas.at(5)->progress, 2);
}

TEST_F(AchievementsTest, OpenRowsComeOneAFrameInTableOrder) {
  BoardAchievement* b = gm_->canvas()->showScale<BoardAchievement>();
  // Waits only for the load to end. openBoard() would run on until every row is there and leave no
  // frames to count.
  until([&] { return requestsTo(LoadRoute) == 1 && !client_->busy(); });
  std::vector<int> counts;
  // The limit of 40 samples keeps a board that never finishes from hanging the test.
  while (b->isExe && counts.size() < 40) {
    counts.push_back(b->rowCount());
    frame();
  }
  // With fewer samples the loop below would have next to nothing to compare and could pass without
  // proving anything.
  ASSERT_GE(counts.size(), 3u);
  for (size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i] - counts[i - 1], 1) << "frame " << i;
  std::vector<int> expected;
  // The expected ids are built from the table itself, so the test follows when rows are added,
  // opened or closed.
  for (const auto& row : NSEntityFactory::createBySource<Achievements>())
    if (row->openState == OpenState::Opened) expected.push_back(row->id());
  EXPECT_EQ(rowIds(b), expected);
  EXPECT_EQ(rowOf(b, 3), nullptr) << "row 3 of the table is closed";
}

TEST_F(AchievementsTest, ARowShowsTheServersState) {
  // Row 1: target 10, reward group 1 (500 coins); row 2: target 100.
  struct Case {
    const char* what;
    json server;  // the entry of row 1, or null for none
    // In order: the lock is shown, the icon is white, the claim button is shown, the done mark is
    // shown, the progress text is shown.
    bool lock, white, claim, ok, progress;
    const char* progressText;
  };
  const Case cases[] = {
      {"collected", entry(1, 10, 2), false, true, false, true, false, ""},
      {"reached", entry(1, 10, 1), false, true, true, false, false, ""},
      {"not yet", entry(1, 3, 0), true, false, false, false, true, "(3/10)"},
      {"no entry", nullptr, true, false, false, false, true, "(0/10)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null entry turns into an empty list, so the last case loads nothing at all and the row has
    // to fall back to a progress of 0.
    server_ = c.server.is_null() ? json::array() : json::array({c.server});
    // Entries left over from the case before would otherwise still be there, above all in the case
    // without an entry.
    gm_->playerData->serverAchieveDatas.clear();
    BoardAchievement* b = openBoard();
    BoardAchievementItem* r = rowOf(b, 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nameTxt_->text(), "新手");
    EXPECT_EQ(r->memoTxt_->text(), "通过10关");
    EXPECT_EQ(shown(r->lockImg_.get()), c.lock);
    EXPECT_EQ(r->iconImg_->color() == engine::Color::white(), c.white);
    EXPECT_EQ(shown(r->buyItemButton_.get()), c.claim);
    EXPECT_EQ(shown(r->okImg_.get()), c.ok);
    EXPECT_EQ(shown(r->progressTxt_.get()), c.progress);
    if (c.progress) {
      EXPECT_EQ(r->progressTxt_->text(), c.progressText);
    }
    ASSERT_EQ(r->accessoryList.size(), 1u);
    BoardAchievementItemRewardAccessory* icon = r->accessoryList[0].get();
    EXPECT_EQ(icon->itemImg_->color() == engine::Color::black(), std::string(c.what) == "collected")
        << "a collected reward is dark";
    EXPECT_TRUE(shown(icon->count_.get()));
    EXPECT_EQ(icon->count_->text(), "500");
    // Coins have no dark plate: their count is dark ink on the row's light body (grey once collected).
    EXPECT_EQ(icon->count_->color(),
              std::string(c.what) == "collected" ? engine::Color::gray() : engine::Color::bytes(70, 52, 30));
    // The board is destroyed at once so that the next case starts without it.
    engine::SceneObject::destroyImmediate(&b->object());
  }
}

// Checks plain static functions, so it needs neither the fixture nor an application.
TEST(AchievementRewardLook, PictureScaleAndBackgroundByClassType) {
  using A = BoardAchievementItemRewardAccessory;
  struct Case {
    ClassType type;
    ItemType item;
    A::Picture picture;
    std::optional<float> scale;
    bool background;
  };
  // An empty scale means that the look sets none. Among consumables it depends on the item: a cap
  // gets 0.63 and an alien nothing. Energy has a currency picture like coins and diamonds, but
  // without their 0.8.
  const Case cases[] = {
      {ClassType::Money, ItemType::None, A::Picture::Currency, 0.8f, false},
      {ClassType::Diamond, ItemType::None, A::Picture::Currency, 0.8f, false},
      {ClassType::Energy, ItemType::None, A::Picture::Currency, std::nullopt, false},
      {ClassType::ItemType, ItemType::Cap, A::Picture::ConsumeItem, 0.63f, true},
      {ClassType::ItemType, ItemType::Alien, A::Picture::ConsumeItem, std::nullopt, true},
      {ClassType::Border, ItemType::None, A::Picture::Border, 1.2f, false},
      {ClassType::None, ItemType::None, A::Picture::None, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const A::Look look = A::lookOf(c.type, c.item);
    EXPECT_EQ(look.picture, c.picture);
    EXPECT_EQ(look.scale, c.scale);
    EXPECT_EQ(look.background, c.background);
  }
  EXPECT_FALSE(A::showsCount(0));
  EXPECT_TRUE(A::showsCount(1)) << "unlike the mail attachments, one item shows its count";
}

TEST_F(AchievementsTest, AClaimFliesEachRewardByItsKindAndMarksTheRowDone) {
  // Two rows are reached, so the red dot has to outlast the first claim and go out only with the
  // second.
  server_ = {entry(1, 10, 1), entry(2, 100, 1)};
  // Diamonds, coins, a cap, a consumable the table does not know, a border and energy (no flight).
  rewards_ = {item(5, 0, 10), item(1, 0, 500), item(22, 9, 1), item(22, 77, 1), item(23, 2, 1), item(6, 0, 5)};
  BoardAchievement* b = openBoard();
  // Sets the flag from the loaded entries, so that the later checks show the claims changing it.
  gm_->checkRedPointAchieve();
  ASSERT_TRUE(gm_->redPointAchieve);
  BoardAchievementItem* r = rowOf(b, 1);
  ASSERT_TRUE(r && shown(r->buyItemButton_.get()));
  NSUICanvas* canvas = gm_->canvas();
  r->buyItemButton_->onClick.invoke();
  settle();
  EXPECT_EQ(board<BoardMaskUseItem>(), nullptr);
  EXPECT_FALSE(canvas->object().getComponentsInChildren<FlyDiamond>(true).empty());
  EXPECT_FALSE(canvas->object().getComponentsInChildren<FlyMoney>(true).empty());
  // Both consumables are in the reply, but the one missing from the table is passed over without
  // stopping the rewards after it: the border still flies.
  EXPECT_EQ(canvas->object().getComponentsInChildren<FlyConsumeItem>(true).size(), 1u) << "only the cap flies";
  EXPECT_EQ(canvas->object().getComponentsInChildren<FlyBorder>(true).size(), 1u);
  EXPECT_FALSE(shown(r->buyItemButton_.get()));
  EXPECT_FALSE(r->buyItemButton_->interactable());
  EXPECT_TRUE(shown(r->okImg_.get()));
  EXPECT_FALSE(shown(r->progressTxt_.get()));
  EXPECT_EQ(r->accessoryList[0]->itemImg_->color(), engine::Color::black());
  EXPECT_EQ(gm_->playerData->diamond, 40);
  EXPECT_TRUE(gm_->redPointAchieve) << "row 2's reward still waits";

  // The second claim brings no items, and the row still has to be finished and the dot cleared.
  rewards_ = json::array();
  rowOf(b, 2)->buyItemButton_->onClick.invoke();
  settle();
  EXPECT_FALSE(gm_->redPointAchieve) << "nothing waits any more";
}

TEST_F(AchievementsTest, AClaimIsRefusedWhileOneRunsAndAFailureOnlyLiftsTheMask) {
  server_ = {entry(1, 10, 1)};
  BoardAchievement* b = openBoard();
  BoardAchievementItem* r = rowOf(b, 1);
  ASSERT_NE(r, nullptr);
  // The claim gets no answer, so the row stays in the middle of it with the mask up.
  stallReward_ = true;
  r->buyItemButton_->onClick.invoke();
  frame();
  EXPECT_NE(board<BoardMaskUseItem>(), nullptr);
  // Calling the event directly passes by the mask, so it must be the row's own guard that stops
  // the second claim.
  r->buyItemButton_->onClick.invoke();
  frame();
  frame();
  EXPECT_EQ(requestsTo(RewardRoute), 1);
  EXPECT_EQ(gm_->canvas()->object().getComponentsInChildren<BoardMaskUseItem>(true).size(), 1u);

  // A fresh board with a server that refuses.
  startApplication();
  AppScenes::registerAll();
  // The requests of the first half would otherwise be counted in the second.
  requests_.clear();
  stallReward_ = false;
  refuseReward_ = true;
  player(3);
  // The same script is installed in the new application. It reads the flags at each request, so it
  // now refuses where it stalled before.
  scriptServer(answer_);
  b = openBoard();
  r = rowOf(b, 1);
  ASSERT_NE(r, nullptr);
  r->buyItemButton_->onClick.invoke();
  settle();
  EXPECT_EQ(board<BoardMaskUseItem>(), nullptr);
  // This flag has to drop after a failure, or the second try below would send nothing.
  EXPECT_FALSE(r->useItemDoing);
  EXPECT_TRUE(shown(r->buyItemButton_.get())) << "the claim can be tried again";
  EXPECT_FALSE(shown(r->okImg_.get()));
  r->buyItemButton_->onClick.invoke();
  settle();
  EXPECT_EQ(requestsTo(RewardRoute), 2);
}

TEST_F(AchievementsTest, TheReachedNoticeSlidesInUnlocksHoldsAndLeaves) {
  engine::AudioLog::clear();
  // The target of row 1 is 10, so the tenth step is the one that reaches it.
  for (int i = 0; i < 10; ++i) gm_->achieveByKey(1);  // row 1 is reached at 10
  BoardAchievementNotify* n = board<BoardAchievementNotify>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->nameTxt_->text(), "新手");
  engine::Transform& panel = n->board_->transform();
  EXPECT_FLOAT_EQ(panel.localPosition().y, BoardAchievementNotify::OutY);
  // Halfway through the slide of about 1 s. The later readings come at 1.06 s (arrived), 1.82 s
  // (lock faded), 3.82 s (still held), 4.32 s (leaving) and 5.32 s (gone).
  advance(0.5f);
  EXPECT_GT(panel.localPosition().y, 0.f);
  EXPECT_LT(panel.localPosition().y, BoardAchievementNotify::OutY);
  // The fade is read from the canvas renderer's alpha, because it does not have to show in the
  // image's own colour.
  auto lockAlpha = [n] { return n->lockImg_->object().getComponent<engine::CanvasRenderer>()->alpha(); };
  EXPECT_EQ(lockAlpha(), 1.f);
  advance(0.56f);
  EXPECT_FLOAT_EQ(panel.localPosition().y, 0.f);
  const auto clips = engine::AudioLog::clips();
  EXPECT_NE(std::find(clips.begin(), clips.end(), "Audio/get_achieve"), clips.end());
  // The icon is still black while the lock covers it; it turns white only after the fade.
  EXPECT_EQ(n->iconImg_->color(), engine::Color::black());
  advance(0.76f);
  EXPECT_FLOAT_EQ(lockAlpha(), 0.f);
  EXPECT_EQ(n->iconImg_->color(), engine::Color::white()) << "the icon turns white once the lock has faded";
  advance(2.f);
  EXPECT_FLOAT_EQ(panel.localPosition().y, 0.f) << "held 3 s";
  advance(0.5f);
  EXPECT_GT(panel.localPosition().y, 0.f) << "sliding out";
  advance(1.f);
  EXPECT_EQ(board<BoardAchievementNotify>(), nullptr) << "gone once it has slid out";
}

TEST_F(AchievementsTest, TheButtonAsksWhenActiveAndShowsTheDotWhileARewardWaits) {
  server_ = {entry(2, 100, 1)};
  engine::Button* button = NSUIBuild::button("AchieveButton", &gm_->canvas()->transform(), {100.f, 56.f}, {0.f, 0.f},
                                             "Images/UI/buttonYellow", "成就");
  auto* btn = button->object().addComponent<BtnAchieve>();
  // No board has been opened, so the single load counted below comes from the button component
  // itself.
  settle();
  EXPECT_EQ(requestsTo(LoadRoute), 1);
  EXPECT_TRUE(gm_->redPointAchieve);
  // The dot is read one frame after the flag, which gives the button a frame to follow it.
  frame();
  EXPECT_TRUE(shown(btn->redPoint_.get()));
  server_ = {entry(2, 100, 2)};
  // Switching the object off and on is what makes the button ask again; the changed entry on the
  // server would not reach it otherwise.
  button->object().setActive(false);
  button->object().setActive(true);
  settle();
  EXPECT_EQ(requestsTo(LoadRoute), 2) << "asked again each time it becomes active";
  EXPECT_FALSE(shown(btn->redPoint_.get()));
  btn->button->onClick.invoke();
  frame();
  EXPECT_NE(board<BoardAchievement>(), nullptr);
}

// Every row is reached by dragging and by the wheel, and the claim of the last row takes a tap;
// no drag, also one that starts on a claim button, is taken for a tap.
TEST_F(AchievementsTest, TheListScrollsByDragAndWheelToItsLastRowsWhoseClaimTakesATap) {
  std::vector<int> open;
  for (const auto& row : NSEntityFactory::createBySource<Achievements>())
    if (row->openState == OpenState::Opened) open.push_back(row->id());
  // The list has to be taller than its view, or there would be nothing to scroll.
  ASSERT_GE(open.size(), 8u);
  // The last two are reached: their claim buttons lie in the drags' way near the end.
  const int last = open.back(), beforeLast = open[open.size() - 2];
  server_ = {entry(beforeLast, 10, 1), entry(last, 10, 1)};
  rewards_ = {item(1, 0, 500)};
  BoardAchievement* b = openBoard();
  ASSERT_EQ(b->rowCount(), static_cast<int>(open.size()));
  // The rows hang under context_, and the scroll area is one of its parents.
  auto* list = b->context_->getComponentInParent<engine::ScrollRect>();
  ASSERT_NE(list, nullptr);
  BoardAchievementItem* lastRow = b->row(b->rowCount() - 1);
  ASSERT_EQ(lastRow->achievements_->id(), last);
  engine::Button* claim = lastRow->buyItemButton_.get();
  EXPECT_FALSE(testsupport::shownWhole(*list, *claim)) << "the last row lies below the view at first";

  using testsupport::Means;
  using testsupport::Toward;
  // Each means goes to the end and back to the top, so the wheel starts from the same place as the
  // drag did.
  for (Means means : {Means::Drag, Means::Wheel}) {
    SCOPED_TRACE(means == Means::Drag ? "drag" : "wheel");
    ASSERT_TRUE(testsupport::scrollList(*list, means, Toward::End, [&] { frame(); }));
    EXPECT_TRUE(testsupport::shownWhole(*list, *claim));
    ASSERT_TRUE(testsupport::scrollList(*list, means, Toward::Top, [&] { frame(); }));
    EXPECT_TRUE(testsupport::shownWhole(*list, *b->row(0)->nameTxt_));
  }
  // The loop left the list at the top, so it is moved to the end once more to bring both claim
  // buttons into view.
  ASSERT_TRUE(testsupport::scrollList(*list, Means::Wheel, Toward::End, [&] { frame(); }));
  EXPECT_EQ(requestsTo(RewardRoute), 0) << "no drag was taken for a tap";

  // Unlike the other tests, which call onClick directly, this clicks at a place on the screen, so
  // the button must really be visible and reachable there.
  engine::EventSystem::shared().click(testsupport::screenCentre(*claim));
  settle();
  EXPECT_EQ(requestsTo(RewardRoute), 1);
  EXPECT_TRUE(shown(lastRow->okImg_.get()));
  EXPECT_FALSE(shown(claim));
  // The row before it, reached too, is claimed the same way where it stands.
  engine::Button* second = b->row(b->rowCount() - 2)->buyItemButton_.get();
  // The first claim must not have moved the list, or the click below would miss this button.
  ASSERT_TRUE(testsupport::shownWhole(*list, *second));
  engine::EventSystem::shared().click(testsupport::screenCentre(*second));
  settle();
  EXPECT_EQ(requestsTo(RewardRoute), 2);
}

}  // namespace
}  // namespace roundstest
