// The lobby's mail, achievement, bag and free-diamond boards drawn by the
// window backend against the local server, a person's way through them, one
// screenshot a step in the build folder (lobby-*.png): the lobby with its red
// dots, the mailbox, the reader with the attachments, the claim flying, the
// achievements with a reached one claimed, the bag, and a development video
// with its diamonds flying.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/counters/RewardFlights.h"
#include "app/net/PlayerData.h"
#include "app/records/Achievements.h"
#include "engine/core/Settings.h"
#include "engine/platform/RewardedVideos.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/achievements/BoardAchievement.h"
#include "lobby/achievements/BoardAchievementItem.h"
#include "lobby/achievements/BtnAchieve.h"
#include "lobby/ads/BoardAdVideo.h"
#include "lobby/ads/FreeAdBoards.h"
#include "lobby/ads/RewardedAdHelper.h"
#include "lobby/bag/BoardBag.h"
#include "lobby/login/BoardGuest.h"
#include "lobby/mail/BoardMail.h"
#include "lobby/mail/BoardMailItem.h"
#include "lobby/mail/BoardMailItemConfirm.h"
#include "lobby/mail/BtnMail.h"
#include "server/DevServerRounds.h"

namespace roundstest {
namespace {

namespace fs = std::filesystem;

class LobbyBoardsWindowTest : public DevServerRounds {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DevServerRounds::SetUp();
    if (IsSkipped()) return;
    engine::RewardedVideos::install(nullptr);
    engine::Settings::shared().set(RewardedAdHelper::SdkSetting, "development");
    restart();
  }
  void TearDown() override {
    window_.close();
    DevServerRounds::TearDown();
    engine::RewardedVideos::setListener(nullptr);
    engine::RewardedVideos::install(nullptr);
  }
  // A tap on a button's centre through the event system, as the window's mouse gives it.
  void tap(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    auto* rt = engine::RectTransform::of(button->object());
    ASSERT_NE(rt, nullptr);
    engine::EventSystem::shared().click(rt->worldToScreenPoint(button->transform().position()));
    frame();
  }
  void shot(const std::string& name) {
    const std::string file = std::string(GAME_BINARY_DIR) + "/lobby-" + name + ".png";
    ASSERT_TRUE(window_.screenshot(file));
    EXPECT_GT(fs::file_size(file), 1000u) << file;
  }
  void sendMail(const std::string& args) {
    const std::string command = nettest::DevServerProcess::node() + " " + nettest::DevServerProcess::sourceDir() +
                                "/tools/devserver/sendMail.js --data " + (root_ / "data").string() + " --account " +
                                std::to_string(gm_->user->accountId) + " " + args + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  template <class T>
  T* lobbyButton() const {
    return gm_->canvas()->object().getComponentInChildren<T>(true);
  }
  engine::Window window_;
};

TEST_F(LobbyBoardsWindowTest, MailAchievementsBagAndAFreeDiamondVideo) {
  engine::WindowOptions options;
  options.sound = false;
  ASSERT_TRUE(window_.open(options));
  window_.attach(*engine_);
  gm_->saveLocalData("DefaultCommunity", "2");
  ASSERT_TRUE(login());
  sendMail("--title 礼物 --from 客服 --content '送你钻石@和金币' --accessory 5,0,30 --accessory 1,0,200");
  sendMail("--content '本周记忆挑战' --rank 3");
  seed([](nlohmann::json& a) {
    a["achieveDatas"]["7"] = {{"achieveId", 7}, {"progress", 1}, {"completed", 1}};
    a["items"]["9"] = 2;
    a["items"]["2"] = 3;
    a["items"]["4"] = 1;
  });
  // A fresh start of the game: a fresh ad SDK too, which the new component initialises.
  engine::RewardedVideos::install(nullptr);
  restart();
  window_.attach(*engine_);
  ASSERT_TRUE(login());
  ASSERT_TRUE(idle());
  // The visitor's notice of the first lobby of the run, put away.
  if (BoardGuest* guest = board<BoardGuest>()) tap(guest->closeButton_.get());
  advance(0.5f);
  EXPECT_TRUE(lobbyButton<BtnMail>()->redPoint_->object().activeSelf());
  EXPECT_TRUE(lobbyButton<BtnAchieve>()->redPoint_->object().activeSelf());
  shot("red-dots");

  // The mailbox, the gift opened, its attachments claimed.
  tap(lobbyButton<BtnMail>()->button.get());
  BoardMail* box = board<BoardMail>();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(until([&] { return !box->isExe && box->contentTrans_->childCount() == 3; }));
  advance(0.3f);
  shot("mailbox");
  BoardMailItem* gift = nullptr;
  for (engine::Transform* t : box->contentTrans_->children())
    if (auto* row = t->object().getComponent<BoardMailItem>())
      if (row->mail_->title == "礼物") gift = row;
  ASSERT_NE(gift, nullptr);
  tap(gift->mailItemButton_.get());
  BoardMailItemConfirm* reader = board<BoardMailItemConfirm>();
  ASSERT_NE(reader, nullptr);
  advance(0.3f);
  shot("mail-reader");
  const int diamonds = gm_->playerData->diamond;
  tap(reader->confirmButton_.get());
  ASSERT_TRUE(until([&] { return board<BoardMailItemConfirm>() == nullptr; }));
  EXPECT_EQ(gm_->playerData->diamond, diamonds + 30);
  advance(0.4f);
  shot("mail-claimed");
  EXPECT_EQ(account()["mails"].size(), 2u) << "the claimed mail left the box";
  box->closeClick();
  advance(1.5f);

  // The achievements: the reached one claimed.
  tap(lobbyButton<BtnAchieve>()->button.get());
  BoardAchievement* achievements = board<BoardAchievement>();
  ASSERT_NE(achievements, nullptr);
  ASSERT_TRUE(until([&] { return !achievements->isExe && achievements->rowCount() > 0; }));
  BoardAchievementItem* reached = nullptr;
  int index = 0;
  for (int i = 0; i < achievements->rowCount(); ++i)
    if (achievements->row(i)->achievements_->id() == 7) {
      reached = achievements->row(i);
      index = i;
    }
  ASSERT_NE(reached, nullptr);
  // The list scrolled down to the reached row.
  auto* list = engine::RectTransform::of(*achievements->context_);
  ASSERT_NE(list, nullptr);
  list->setAnchoredPosition({0.f, BoardAchievementItem::Height * static_cast<float>(index - 1)});
  const int money = gm_->playerData->money;
  reached->buyItemButton_->onClick.invoke();
  ASSERT_TRUE(until([&] { return !reached->useItemDoing && !client_->busy(); }));
  EXPECT_EQ(gm_->playerData->money, money + 500);
  EXPECT_TRUE(reached->okImg_->object().activeSelf());
  advance(0.3f);
  shot("achievements");
  achievements->closeClick();
  advance(1.5f);
  EXPECT_FALSE(lobbyButton<BtnAchieve>()->redPoint_->object().activeSelf());

  // The bag.
  tap(lobbyButton<BtnBag>()->button.get());
  ASSERT_NE(board<BoardBag>(), nullptr);
  EXPECT_EQ(board<BoardBag>()->object().getComponentsInChildren<BoardBagItem>(true).size(), 3u);
  advance(0.3f);
  shot("bag");
  board<BoardBag>()->closeClick();
  frame();

  // A free-diamond video (the recharge board leads here): the placeholder plays, the diamonds fly.
  BoardFreeDiamond* free = gm_->canvas()->showScale<BoardFreeDiamond>();
  ASSERT_NE(free, nullptr);
  ASSERT_TRUE(until([&] { return !free->isExeCheck && !client_->busy(); }));
  const int before = gm_->playerData->diamond;
  tap(free->buyButton_.get());
  ASSERT_TRUE(until([&] { return board<BoardAdVideo>() != nullptr; }));
  advance(1.f);
  shot("video");
  // The video's seconds of game time, drawn frame by frame: a slow machine takes a while.
  ASSERT_TRUE(until([&] { return gm_->playerData->diamond > before; }, std::chrono::seconds(60)));
  EXPECT_FALSE(gm_->canvas()->object().getComponentsInChildren<FlyDiamond>(true).empty());
  advance(0.4f);
  shot("free-diamonds");
  EXPECT_EQ(gm_->playerData->diamond, before + 10);
  EXPECT_EQ(free->adTimesTxt_->text(), "0/5") << "the count shows at the next load or start";
  EXPECT_EQ(account()["ads"]["diamond"]["watched"], 1);
}

}  // namespace
}  // namespace roundstest
