// The application object: its root object and life cycle, the listener walk,
// the language choice, playing time, the account binding and the boards it opens.
#include <gtest/gtest.h>

#include "app/boards/PlaceholderBoard.h"
#include "app/errors/BoardServerBusy.h"
#include "app/net/LoginRecords.h"
#include "app/net/PlayerData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Device.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/GameService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NSUICanvas.h"
#include "ShellTestSupport.h"

namespace {

using shelltest::ShellTest;

// Drives the application object through its life: creation on first use, scene loads, destruction,
// and the services it gives to networking and UI code. Most tests fetch the one current instance,
// either bare or started with its settings loaded, change its public state and then run frames for
// work that happens later. Pure rules such as the language choice, screen tests and time counting
// are called as static functions without an instance. Scene registrations and the installed game
// service are shared beyond one test, so the tests that add them also remove them.
class GameManagerTest : public ShellTest {};

TEST_F(GameManagerTest, FirstUseBuildsThePersistentRoot) {
  GameManager* gm = GameManager::current();
  engine::SceneObject* root = engine::SceneObject::find("_GameManager");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(&gm->object(), root);
  EXPECT_TRUE(root->survivesLoad());
  // One music source and eleven effect sources sit on the same object. The list starts with music,
  // then the first effect channel, and ends with the last backup, and other tests rely on that
  // order.
  EXPECT_EQ(root->getComponents<engine::AudioSource>().size(), 12u);
  auto sources = gm->audioSources();
  EXPECT_EQ(sources.front(), gm->backgroudMusic.get());
  EXPECT_EQ(sources[1], gm->soundEffect.get());
  EXPECT_EQ(sources.back(), gm->soundEffectBackup10.get());
  EXPECT_TRUE(GameManager::IsAlive());
  // These are the values before startup has run, when no stored language has been read yet.
  EXPECT_EQ(gm->useSystemLanguage, 6);
  EXPECT_EQ(gm->addMoneyNumber, 1);
  EXPECT_TRUE(gm->isFirstLogining);
  ASSERT_NE(gm->currentSingleRoundData, nullptr);
  ASSERT_NE(gm->gameConfig, nullptr);
  EXPECT_FALSE(gm->gameConfig->channelId.empty());
}

TEST_F(GameManagerTest, SurvivesSceneLoadsWithItsState) {
  // The scene has to be registered before it is asked for, because the load looks up its builder
  // by number.
  engine::SceneRegistry::shared().add(2, "Community", [] { engine::SceneObject::create("lobby"); });
  GameManager* gm = startedGameManager();
  gm->gameRound = 12;
  gm->lastShowBoard = "BoardStar";
  gm->LoadSceneLevel(NSSceneType::Community);
  // The load is carried out by the frame loop, so frames have to pass before the new scene can be
  // checked.
  frame();
  frame();
  EXPECT_EQ(GameManager::current(), gm);
  EXPECT_EQ(gm->gameRound, 12);
  EXPECT_EQ(gm->lastShowBoard, "BoardStar");
  EXPECT_EQ(gm->CurrentSceneLevel(), NSSceneType::Community);
  EXPECT_EQ(engine_->activeScene(), 2);
  engine::SceneRegistry::shared().clear();
}

TEST_F(GameManagerTest, IsAliveEndsWithTheObject) {
  GameManager::current();
  EXPECT_TRUE(GameManager::IsAlive());
  // The object is destroyed at once rather than at the end of a frame, so the next check needs no
  // frame in between.
  engine::SceneObject::destroyImmediate(engine::SceneObject::find("_GameManager"));
  EXPECT_FALSE(GameManager::IsAlive());
}

TEST_F(GameManagerTest, ListenersRunNewestFirstAndNullEntriesGo) {
  GameManager* gm = GameManager::current();
  std::vector<int> calls;
  gm->addEventListener([&] { calls.push_back(1); });
  // A null callback may be registered. The walk passes over it and drops it, leaving two of the
  // three entries.
  gm->addEventListener(nullptr);
  gm->addEventListener([&] { calls.push_back(3); });
  gm->invokeEventListeners();
  EXPECT_EQ(calls, (std::vector<int>{3, 1}));
  EXPECT_EQ(gm->eventListenerCount(), 2u);
}

TEST_F(GameManagerTest, ListenerRemovingAnEarlierOneNeverRunsAnotherTwice) {
  GameManager* gm = GameManager::current();
  std::vector<std::string> calls;
  // Entries are registered as a, b, c and run as c, b, a. When c removes a and itself, the
  // positions of the others shift, so a walk by plain index could repeat an entry or run past the
  // end. Here b still runs once and a not at all.
  const int a = gm->addEventListener([&] { calls.push_back("a"); });
  gm->addEventListener([&] { calls.push_back("b"); });
  // The id is declared before the callback is built because the callback needs it to remove
  // itself, and it gets its value only when registration returns.
  int c = 0;
  c = gm->addEventListener([&] {
    calls.push_back("c");
    gm->removeEventListener(a);  // an entry registered before it
    gm->removeEventListener(c);  // and itself
  });
  gm->invokeEventListeners();
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "b"}));
  calls.clear();
  gm->invokeEventListeners();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(GameManagerTest, ListenerAddedDuringTheWalkWaitsForTheNextOne) {
  GameManager* gm = GameManager::current();
  int added = 0, first = 0;
  gm->addEventListener([&] {
    ++first;
    // The condition adds a single listener, in the first walk only; otherwise each walk would
    // register another.
    if (first == 1) gm->addEventListener([&] { ++added; });
  });
  gm->invokeEventListeners();
  EXPECT_EQ(added, 0);
  gm->invokeEventListeners();
  EXPECT_EQ(added, 1);
  EXPECT_EQ(first, 2);
  // The same callback twice is two entries; removing one leaves the other.
  int twice = 0;
  auto cb = [&] { ++twice; };
  // Removal goes by the returned id, not by comparing callbacks, so the second entry with the same
  // callback stays and runs once.
  const int x = gm->addEventListener(cb);
  gm->addEventListener(cb);
  gm->removeEventListener(x);
  gm->invokeEventListeners();
  EXPECT_EQ(twice, 1);
  gm->clearEventListeners();
  EXPECT_EQ(gm->eventListenerCount(), 0u);
}

TEST(GameManagerLanguage, ChoiceTable) {
  struct Case {
    int languageId;
    int system;
    int chosen;
  };
  // -99 follows the system language; any other id is a row of the language table.
  const Case cases[] = {{-99, 6, 6}, {-99, 40, 6}, {-99, 41, 6}, {-99, 10, 10}, {-99, 42, 10}, {-99, 14, 10}};
  for (const Case& c : cases) EXPECT_EQ(GameManager::chooseLanguage(c.languageId, c.system), c.chosen) << c.system;
}

// One row of the startup test: the device language, the stored language id and the language
// expected in the end.
struct StartLanguageCase {
  const char* name;
  engine::SystemLanguage system;
  int languageId;
  int chosen;
};
// Lets the test framework print a row by its name instead of as raw bytes.
void PrintTo(const StartLanguageCase& c, std::ostream* os) { *os << c.name; }

class StartLanguageTest : public ShellTest, public ::testing::WithParamInterface<StartLanguageCase> {};

TEST_P(StartLanguageTest, ChoosesLanguageAndFont) {
  const auto& c = GetParam();
  engine::Device::setSystemLanguage(c.system);
  // The device identifier is part of the record's key, so it is pinned to D first. Both entries
  // have to be in the store before startup, which reads them.
  store().setString("LocalDeviceUniqueIdentifier", "D");
  store().setString("LocalSystemData_D", R"({"languageId":)" + std::to_string(c.languageId) + "}");
  GameManager* gm = startedGameManager();
  EXPECT_EQ(gm->useSystemLanguage, c.chosen);
  // The font follows the chosen language: 6 takes one font and the other choice takes the second.
  EXPECT_EQ(gm->defaultFont, c.chosen == 6 ? gm->YaHei : gm->Berlin);
  // Startup also has to load the status messages, so code 200 gives some text.
  EXPECT_EQ(NSStatusCode::messageByCode(200).empty(), false);
}

// A stored id beats the device language: id 2 gives 10 on a Chinese device, and id 1 gives 6 on an
// English one. The row name becomes the test's suffix, so it has to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Start, StartLanguageTest,
    ::testing::Values(StartLanguageCase{"traditionalFollows", engine::SystemLanguage::ChineseTraditional, -99, 6},
                      StartLanguageCase{"englishFollows", engine::SystemLanguage::English, -99, 10},
                      StartLanguageCase{"unknownFollows", engine::SystemLanguage::Unknown, -99, 10},
                      StartLanguageCase{"chosenEnglish", engine::SystemLanguage::Chinese, 2, 10},
                      StartLanguageCase{"chosenChinese", engine::SystemLanguage::English, 1, 6},
                      // A stored id the table lacks follows the system, as on a first start.
                      StartLanguageCase{"unknownRow", engine::SystemLanguage::English, 77, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameManagerDevice, NarrowScreenAndTabletTests) {
  // Width over height decides: 1125 by 2436 is about 0.46 and counts as narrow, 640 by 1136 is
  // about 0.56 and doesn't. A height of zero gives false instead of a division by zero.
  EXPECT_TRUE(GameManager::isNarrowScreen(1125, 2436));
  EXPECT_FALSE(GameManager::isNarrowScreen(640, 1136));
  EXPECT_FALSE(GameManager::isNarrowScreen(960, 640));
  EXPECT_FALSE(GameManager::isNarrowScreen(10, 0));
  // Spaces around the model name and letter case don't matter. Text shorter than the word looked
  // for gives false.
  EXPECT_TRUE(GameManager::isTabletModel("  iPad7,3 "));
  EXPECT_TRUE(GameManager::isTabletModel("IPAD"));
  EXPECT_FALSE(GameManager::isTabletModel("iPhone10,3"));
  EXPECT_FALSE(GameManager::isTabletModel("ip"));
  EXPECT_FALSE(GameManager::isTabletModel(""));
}

TEST(GameManagerPlayingTime, CountsWholeSecondsUpTo7210) {
  float total = 0.f;
  int duration = 7208;
  int counted = 0;
  // 0.02 s steps: a second is counted once more than 1 s has gathered (51 steps in floats).
  for (int i = 0; i < 51 * 3; ++i) counted += GameManager::addPlayingTime(total, duration, 0.02f) ? 1 : 0;
  EXPECT_EQ(duration, 7210);
  EXPECT_EQ(counted, 2);
  // At 7210 nothing more gathers.
  EXPECT_EQ(total, 0.f);
  float t = 0.f;
  int d = 7209;
  // Sixty steps hold one full second, which takes 7209 to the limit.
  for (int i = 0; i < 60; ++i) GameManager::addPlayingTime(t, d, 0.02f);
  EXPECT_EQ(d, 7210);
}

TEST_F(GameManagerTest, FixedStepsCountThePlayersPlayingTime) {
  GameManager* gm = startedGameManager();
  // These 60 steps amount to 1.2 seconds. Had they been gathered without a player, the next 60
  // would count two seconds and give 7210 instead of 7209.
  engine_->runFrames(60, 0.02f);  // no player yet: nothing to count
  gm->playerData = std::make_shared<PlayerData>();
  gm->playerData->totalPlayingDuration = 7208;
  engine_->runFrames(60, 0.02f);
  EXPECT_EQ(gm->playerData->totalPlayingDuration, 7209);
  // Another 200 steps are four seconds, far more than the one second left below the limit.
  engine_->runFrames(200, 0.02f);
  EXPECT_EQ(gm->playerData->totalPlayingDuration, 7210);
}

TEST_F(GameManagerTest, ServesTheGameServerClient) {
  GameManager* gm = GameManager::current();
  // The manager is itself the network application, so both access paths have to give the same
  // object.
  EXPECT_EQ(&NSNetApplication::current(), static_cast<NSNetApplication*>(gm));
  // Without a user there is no account to name, and the id is empty instead of half filled.
  EXPECT_EQ(gm->getServerUniqueId(), "");
  gm->user = std::make_shared<LoginUserData>();
  gm->user->areaId = 3;
  gm->user->accountId = 42;
  gm->gameConfig->channelId = "1001";
  // The id joins channel, area and account with underscores, and local storage uses the same form
  // as the suffix of its account keys.
  EXPECT_EQ(gm->getServerUniqueId(), "1001_3_42");
  EXPECT_EQ(NSNetApplication::current().netLoginUser(), gm->user);
  EXPECT_EQ(NSNetApplication::current().netDeviceIdentifier(), gm->getLocalUniqueId());
  int calls = 0;
  gm->addEventListener([&] { ++calls; });
  NSNetApplication::current().netInvokeEventListeners();
  EXPECT_EQ(calls, 1);
}

TEST_F(GameManagerTest, DeliverySlotHandsOverOneRecord) {
  GameManager* gm = GameManager::current();
  // An empty slot gives null for the type asked for, so a caller has to test the result.
  EXPECT_EQ(gm->getDelivery<LocalSystemData>(), nullptr);
  auto d = std::make_shared<LocalSystemData>();
  gm->setDelivery(d);
  EXPECT_EQ(gm->getDelivery<LocalSystemData>(), d);
  // Asking for another type than the stored one throws instead of returning null, which keeps a
  // mix-up apart from an empty slot.
  EXPECT_THROW(gm->getDelivery<LocalSettingsData>(), std::logic_error);
  gm->clearDelivery();
  EXPECT_EQ(gm->getDelivery<LocalSystemData>(), nullptr);
}

TEST_F(GameManagerTest, BindingGameCenter) {
  auto service = std::make_unique<engine::ScriptedGameService>();
  service->setSignIn(true, "G:1");
  // Ownership moves to the installed service below. The plain pointer is kept to change the
  // signed-in id later and may be used only while that service is installed.
  auto* scripted = service.get();
  // The player is signed in before the manager starts, so an id is available at the first binding.
  scripted->authenticate(nullptr);
  engine::GameService::install(std::move(service));
  engine::SceneRegistry::shared().add(1, "Logon", [] {});
  GameManager* gm = startedGameManager();

  gm->bindingGameCenter();  // nothing stored: the id is stored
  EXPECT_EQ(gm->getLocalData("BindingUserData"), "G:1");
  gm->bindingGameCenter();  // the same id: nothing happens
  // A frame passes so that a login load wrongly requested by the calls above would show up here.
  frame();
  EXPECT_NE(engine_->activeScene(), 1);
  scripted->setSignIn(true, "G:2");
  gm->bindingGameCenter();  // another id: stored, and the login starts again
  frame();
  EXPECT_EQ(gm->getLocalData("BindingUserData"), "G:2");
  EXPECT_EQ(engine_->activeScene(), 1);
  EXPECT_EQ(gm->CurrentSceneLevel(), NSSceneType::Logon);
  // Removing the service and the scenes keeps them from reaching later tests.
  engine::GameService::install(nullptr);
  engine::SceneRegistry::shared().clear();
}

TEST_F(GameManagerTest, BoardsOpenByTypeName) {
  GameManager* gm = GameManager::current();
  // This board is opened first so that it takes slot 0 of the request list, without the scale
  // effect.
  gm->showHelpLostData();
  // A known board name with no component of its own opens as a placeholder that carries the name
  // asked for.
  auto* board = dynamic_cast<PlaceholderBoard*>(gm->showBoard("BoardRoundPause", true));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->boardTypeName, "BoardRoundPause");
  EXPECT_EQ(board->object().name(), "BoardRoundPause");
  EXPECT_EQ(gm->showBoard("NoSuchBoard"), nullptr);
  EXPECT_TRUE(log_.contains("NoSuchBoard is not a board", engine::LogLevel::Error));
  // The unknown name is logged and gives null but leaves no request, so three openings make two
  // entries.
  ASSERT_EQ(gm->boardRequests().size(), 2u);
  EXPECT_EQ(gm->boardRequests()[0].typeName, "BoardHelpLostData");
  EXPECT_FALSE(gm->boardRequests()[0].scaleIn);
  EXPECT_TRUE(gm->boardRequests()[1].scaleIn);
  // A registered component type opens as itself.
  EXPECT_NE(dynamic_cast<PlaceholderBoard*>(gm->showBoard("PlaceholderBoard")), nullptr);
}

TEST_F(GameManagerTest, BoardsOpenByNameFromTheirTemplatesOnTheCanvas) {
  GameManager* gm = startedGameManager();
  engine::SceneObject* canvasObject = engine::SceneObject::create("Canvas");
  canvasObject->useTransform<engine::RectTransform>();
  canvasObject->addComponent<engine::Canvas>();
  auto* ui = canvasObject->addComponent<NSUICanvas>();
  // A child already on the canvas makes the later check meaningful: the board has to come after it
  // as the last child, since later siblings are drawn over earlier ones.
  engine::SceneObject::create("Earlier", &canvasObject->transform())->useTransform<engine::RectTransform>();
  // The manager has to find this canvas before boards open, as they are placed under it.
  ASSERT_EQ(gm->canvas(), ui);

  // The template's widgets come with the board, which is drawn on top of the canvas.
  auto* busy = dynamic_cast<BoardServerBusy*>(gm->showBoard("BoardServerBusy"));
  ASSERT_NE(busy, nullptr);
  EXPECT_EQ(busy->transform().parent(), &canvasObject->transform());
  EXPECT_EQ(canvasObject->transform().child(canvasObject->transform().childCount() - 1), &busy->transform());
  EXPECT_NE(busy->animationImage_.get(), nullptr);
  EXPECT_NE(engine::SceneObject::find("Canvas/BoardServerBusy/Spinner"), nullptr);
  EXPECT_EQ(busy->transform().localScale(), (engine::Vector3{1, 1, 1}));

  // With scaleIn it pops in from half its size.
  auto* connect = gm->showBoard("BoardServerConnect", true);
  ASSERT_NE(connect, nullptr);
  EXPECT_EQ(connect->typeName(), "BoardServerConnect");
  EXPECT_EQ(connect->transform().parent(), &canvasObject->transform());
  EXPECT_FLOAT_EQ(connect->transform().localScale().x, 0.5f);
  // Twenty frames are enough for the scale to grow from 0.5 to 1.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_FLOAT_EQ(connect->transform().localScale().x, 1.f);

  // No template: the placeholder stands in, on the canvas as well.
  auto* pause = dynamic_cast<PlaceholderBoard*>(gm->showBoard("BoardRoundPause", true));
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->transform().parent(), &canvasObject->transform());
  EXPECT_FLOAT_EQ(pause->transform().localScale().x, 0.5f);
}

TEST_F(GameManagerTest, PaymentHandlersShowTheirToasts) {
  GameManager* gm = GameManager::current();
  gm->OnPayFailed();
  EXPECT_TRUE(gm->isPaymentOver);
  // The flag is reset so that the cancel handler has to set it again by itself.
  gm->isPaymentOver = false;
  gm->OnPayCancel();
  EXPECT_TRUE(gm->isPaymentOver);
  gm->OnOpenQQFailed();
  EXPECT_EQ(gm->toasts(), (std::vector<std::string>{"付费失败!", "付费取消!", "跳转QQ失败，请检查是否安装QQ!"}));
}

}  // namespace

#include "app/GameManagerServices.h"
#include "framework/ui/NSUICanvas.h"

namespace shelltest {
namespace {

// The manager's services stand in for the UI framework's application services while the manager
// lives. Values read or saved through the interface have to match the manager's own.
TEST_F(ShellTest, GameManagerServesTheUiFramework) {
  GameManager* gm = startedGameManager();
  EXPECT_EQ(&NSAppServices::current(), &GameManagerServices::shared());
  // A scene's canvas registers itself with the application object.
  auto* canvas = engine::SceneObject::create("Canvas")->addComponent<NSUICanvas>();
  // The canvas registers itself while a frame runs, not when the component is added.
  frame();
  EXPECT_EQ(gm->ui.get(), canvas);
  EXPECT_EQ(NSAppServices::current().ui(), canvas);
  NSAppServices::current().saveLocalData("HelpShown", "1");
  EXPECT_EQ(gm->getLocalData("HelpShown"), "1");
  EXPECT_EQ(NSAppServices::current().defaultFont(), gm->defaultFont);
  EXPECT_EQ(NSAppServices::current().useSystemLanguage(), gm->useSystemLanguage);
  // Gone with the application object.
  engine::SceneObject::destroyImmediate(&gm->object());
  // After the object is gone, the framework no longer gets the manager's services.
  frame();
  EXPECT_NE(&NSAppServices::current(), &GameManagerServices::shared());
}

}  // namespace
}  // namespace shelltest
