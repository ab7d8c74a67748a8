#pragma once
// The one application object, on the persistent root object "_GameManager":
// it holds the logged-in player's and the application's state between scenes,
// the local records and settings, the audio channels and the data-change
// listeners, and offers the small services every screen calls through
// GameManager::current().
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/net/NSNetApplication.h"
#include "app/records/LocalRecords.h"
#include "app/records/RecordEnums.h"
#include "app/records/RoundChapters.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/data/NSDateTime.h"
#include "framework/data/NSFrameworkRecords.h"
#include "framework/data/NSGameManager.h"
#include "framework/data/NSICCDataEventListener.h"

namespace engine {
class AudioSource;
struct Font;
class PreferenceStore;
}  // namespace engine

// The update scene's download bar and the version numbers of the start-up.
class DownloadProgressBar;
struct VersionNumbers;
// The UI canvas of the current scene (framework UI); it stores itself in GameManager::ui.
class NSUICanvas;
// Table rows and reward records the flights show.
class ConsumeItem;
class Border;
class Item;
namespace engine {
class Transform;
}
// Login and player records of the game-server connection; GameManager holds them.
class PlayerData;
class LoginUserData;
class VisterData;
class ServerList;
class NSAsyncNetEntity;
class NSPomeloMessage;
class BoardServerError;
class ConsumeItemSlot;

class GameManager : public NSGameManager, public NSICCDataEventListener, public NSNetApplication {
 public:
  // Energy cap and seconds per regenerated energy point.
  static constexpr int Max_Energy = 25;
  static constexpr int Growup_Energy = 310;
  // The round-over board offers a next round only below this round.
  static constexpr int Max_Round = 1600;
  // Index of the last chapter of the adventure map.
  static constexpr int Max_Round_Index = 89;
  // The busy board shows this long after a request is sent, and gives up after the time-out.
  static constexpr float displayServerBusyDuration = 0.5f;
  static constexpr float displayServerBusyTimeOutDuration = 15.0f;
  static constexpr const char* displayServerBusyName = "displayServerBusy";
  static constexpr const char* displayServerBusyTimeOutName = "displayServerBusyTimeOut";
  // Playing time stops being counted at this many seconds.
  static constexpr int MaxPlayingDuration = 7210;
  static constexpr int EffectChannelCount = 11;

  GameManager();
  ~GameManager() override;

  // The instance; the first use makes the root object and everything on it.
  static GameManager* current();
  // True while the instance exists and has not been shut down. Boards test it before they
  // touch the application object while being destroyed.
  static bool IsAlive();

  static float deltaTime();
  static float fixedDeltaTime();

  bool iPhoneX() const { return isTouLian; }
  // Narrow screen: width / height below 0.5.
  static bool isNarrowScreen(int width, int height);
  // Tablet: the model text, lower-cased and trimmed, begins with "ipa".
  static bool isTabletModel(const std::string& model);
  bool isPad() const { return isiPad; }
  const std::string& getLocalUniqueId() const { return localDeviceUniqueIdentifier; }
  // The account suffix of local keys: channel id, area id and account id joined by "_";
  // empty before login.
  std::string getServerUniqueId() const;

  // What the game-server client reads of the application.
  std::shared_ptr<PlayerData> netPlayerData() override { return playerData; }
  std::shared_ptr<LoginUserData> netLoginUser() override { return user; }
  std::string netDeviceIdentifier() override { return localDeviceUniqueIdentifier; }
  void netInvokeEventListeners() override { invokeEventListeners(); }

  // --- data-change listeners: walked newest first over a snapshot of the list ---
  int addEventListener(NSEventAction action) override;
  void removeEventListener(int id) override;
  void clearEventListeners() override;
  void invokeEventListeners() override;
  size_t eventListenerCount() const { return listenerList_.size(); }

  void resetLastShowBoard() { lastShowBoard.clear(); }

  // --- one-value hand-over slot between boards ---
  template <class T>
  void setDelivery(std::shared_ptr<T> value) {
    cacheDelivery_ = std::move(value);
  }
  // The value as a T; null when the slot is empty. A value of another type is a usage error.
  template <class T>
  std::shared_ptr<T> getDelivery() const {
    if (!cacheDelivery_) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(cacheDelivery_);
    if (!typed) throwDeliveryTypeMismatch(T::staticClassInfo().name());
    return typed;
  }
  void clearDelivery() { cacheDelivery_.reset(); }

  // --- platform services ---
  void bindingGameCenter();
  void showHelpLostData();
  void NotificationMessage(const std::string& message, int hour, bool isRepeatDay, const std::string& key);
  void NotificationMessage(const std::string& message, NSDateTime at, bool isRepeatDay, const std::string& key);
  void CleanNotification();
  void RequestStoreReview() {}
  void initIOSPush() {}
  void resetDefalutFont();
  // The language code a start chooses from the stored languageId and the system language.
  static int chooseLanguage(int languageId, int systemLanguageCode);
  // The platform's language in the system-language numbering (6, 10, 40, 41; 42 unknown).
  static int systemLanguageCode();

  // --- payment, native bridge and rewarded ads (their handlers' shell side) ---
  void OnPayFailed();
  void OnPayCancel();
  void OnPaySuccess();
  // Diamond recharge (GameManagerPayment.cpp): a purchase of the pack `productId`, the
  // submission of the store's receipt, and the receipts still listed submitted again,
  // one at a time in list order, stopping at the first that is not taken.
  void payment(const std::string& productId, const std::string& productDesc, const std::string& productName,
               int giveClubId, int giveClubAreaId);
  engine::Task getIOSServerTransId(std::string productId, std::string productDesc, std::string productName,
                                   int giveClubId, int giveClubAreaId);
  engine::Task submitTransIdToServer();
  void resubmitAppleTransData();
  engine::Task resubmitAppleTransDataIEnumerator();
  // The latest our-side transaction id, and the receipt list ("[]" when there is none), per account.
  void saveOurTransIdData(const std::string& ourTransId);
  std::string getOurTransIdData() const;
  void saveAppleTransData(const std::string& ourTransId, const std::string& appleTransInfo);
  std::string getAppleTransData() const;
  void removeAppleTransData(const std::string& ourTransId);
  void OnIDFACallBack() {}
  void OnOpenQQFailed();
  void preLoadRewardedEnergyAd() {}
  void preLoadRewardedDiamondAd();

  // --- local storage (every write is followed by a save of the store) ---
  void saveLocalData(const std::string& key, const std::string& value);
  std::string getLocalData(const std::string& key) const;
  std::string getLocalDeviceUniqueIdentifier() const;
  void saveLocalDeviceUniqueIdentifier(const std::string& id);
  void loadLocalSystemData();
  void saveLocalSystemData();
  void loadLocalSettingsData();
  void saveLocalSettingsData();
  void refreshLocalSettingData();
  void saveLocalVersion();

  // --- start-up and update (app/startup) ---
  // Time-out of the configuration texts, and the stall time-out (no byte received) of the
  // bundle list and the update archives; tests shorten the stall.
  static constexpr float configTimeOutSeconds = 10.0f;
  static inline float downloadStallSeconds = 30.0f;
  // The hot-patch file and its signature, as resource paths.
  static constexpr const char* patchFilePath = "Fix/Android/patch";
  static constexpr const char* patchSignaturePath = "Fix/Android/patch.sig";
  void readVersionConfig();
  void loadLocalVersion();
  // The installed version becomes `v` and is stored.
  void setInstalledVersion(const VersionNumbers& v);
  // Records an installed update: only a version newer than the installed one is recorded, so
  // no list can walk the installed version back; false (logged) for any other.
  bool recordInstalledUpdate(const VersionNumbers& v);
  static VersionNumbers numbersOf(const NSVersionConfig& v);
  // "http://" + serverHost + "/" + channelType + "/" + file, without the ticks query.
  std::string configAddress(const std::string& file) const;
  engine::Task loadServerVersions();
  engine::Task loadABList();
  engine::Task loadActivityState();
  engine::Task loadNotice();
  engine::Task loadStatusCode();
  // Downloads, verifies and unpacks the update archive of one row of the version list;
  // `installed` tells whether all of that succeeded (only then is the version to be recorded
  // as installed). The archive's signature must cover the row's version and the SHA-256 of the
  // bytes received, and a row that names the archive's size bounds the download by it.
  engine::Task downloadUpdateFiles(engine::Handle<DownloadProgressBar> slider, std::string host, std::string url,
                                   VersionNumbers version, std::int64_t size, bool& installed);
  void loadIFix();

  // --- scenes and loading (app/scenes) ---
  // Reached by name from the loading scene: loads the target scene through StartLoading.
  void LoadNextSceneLevel();
  engine::Task StartLoading(NSSceneType scene);

  // --- audio ---
  void playSoundEffect(const std::string& soundEffectName);
  void playSoundEffectByAudioSource(engine::AudioSource* source, const std::string& soundEffectName);
  void playBackgroudMusic(const std::string& backgroundMusicName, float volume = 1.f);
  void stopBackgroudMusic();
  void pauseBackgroudMusic();
  void resumeBackgroudMusic();
  void pauseMusic(engine::AudioSource* source);
  void goonMusic(engine::AudioSource* source);
  // The twelve sources in creation order: music first, then the eleven effect channels.
  std::vector<engine::AudioSource*> audioSources() const;
  std::vector<engine::AudioSource*> effectSources() const;

  // --- saved boards and chapter lookups ---
  void clearGameData(int round);
  // No saved adventure board is ever offered for resuming.
  bool isHasRoundData(int /*round*/) const { return false; }
  bool isHasSingleRoundData(SingleRoundType roundType, SingleGameMode gameMode) const;
  void clearSingleRoundData(SingleRoundType roundType, SingleGameMode gameMode);
  std::shared_ptr<ClassicRoundBig> getClassicRoundBigByRound(int round) const;
  std::shared_ptr<PuzzleRoundBig> getPuzzleRoundBigByRound(int round) const;

  // --- round and activity results, achievements, reward flights (GameManagerProgress.cpp) ---
  // year-month-day hour:minute:second without leading zeros ("2019-3-5 7:4:9"); also the
  // score time the server is sent.
  static std::string timeFormatToString(const NSDateTime& dt);
  // Local records of results: each written whole under its account key and saved at once;
  // each loader replaces the list in the player's data (an unreadable record reads as empty).
  void saveLocalRoundData();
  void loadLocalRoundData();
  void saveActivityMemoryRoundData(bool isSaveToServer = false);
  void loadActivityMemoryRoundData();
  void saveActivityArcadeRankData();
  void loadActivityArcadeRankData();
  void clearActivityArcadeRankData();
  void saveSingleLocalRankData(SingleRoundType roundType);
  void loadSingleLocalRankData(SingleRoundType roundType);
  void saveSingleGameLocalRankData(SingleRoundType roundType);
  void loadSingleGameLocalRankData(SingleRoundType roundType);
  void saveSingleRoundData();
  void loadSingleRoundData();
  void savePuzzleRoundData(bool isSaveToServer);
  // Upload tasks (start them with startTask); each is guarded by its "Doing" flag. Scores leave
  // the pending list one by one as the server takes them; the first refusal stops the walk.
  engine::Task saveActivityArcadeRankDataToServer();
  engine::Task saveActivityChallengeRoundRankDataToServer(SingleRoundType roundType);
  engine::Task saveSingleRoundRankDataToServer(SingleRoundType roundType);
  engine::Task savePuzzleRoundDataToServer();
  // Sends the player's local info; a call while a send is under way sends once more when it ends.
  void savePlayerData();
  engine::Task savePlayerDataToServer();
  // Achievements: counted locally, kept on the device, sent as deltas.
  bool achieveIsCompletedByKey(int key) const;
  void achieveByKey(int achieveId);
  void saveLocalAchieveData();
  void loadLocalAchieveData();
  void saveAchieveDataToServer();
  engine::Task saveAchieveDataToServerIE();
  void checkServerAchieveDatas();
  engine::Task loadServerAchieveDatas();
  void checkRedPointAchieve();
  // Reward and launch flights on the UI canvas (or the scene root while there is none).
  void playAnimatorConsumeItem(std::shared_ptr<ConsumeItem> consumeItem, engine::Transform* parent, int count);
  void playAnimatorDiamond(engine::Transform* parent, int count, engine::Transform* diamondTrans);
  void playAnimatorMoney(engine::Transform* parent, int count, engine::Transform* moneyTrans);
  void playAnimatorBorder(std::shared_ptr<Border> border, engine::Transform* parent);
  void playAnimatorStar(engine::Transform* parent, engine::Transform* moneyTrans);
  void playAnimatorEnergy(engine::Transform* energyGameCurrencyController, engine::Transform* parent);
  void playAnimatorActivityMemoryTimes(engine::Transform* counterRoot, engine::Transform* parent);
  void playAnimatorActivityArcadeTimes(engine::Transform* counterRoot, engine::Transform* parent);
  void playAnimatorActivityChallengeTimes(engine::Transform* counterRoot, engine::Transform* parent);
  // The flights of a list of rewards, by class type (items, diamonds, coins, borders).
  void playAnimatorRewardItems(const std::vector<std::shared_ptr<Item>>& items, engine::Transform* parent);

  // --- boards of the round screens, the single-player game and the lobby ---
  // Opens the board whose type name is `typeName` (a name from data, or one of the shell's
  // boards); a known board that no layer registers opens as a plain placeholder. Null when
  // the name is not a board.
  engine::Component* showBoard(const std::string& typeName, bool scaleIn = false);
  // The short message board ("toast").
  void showToast(const std::string& message);
  struct BoardRequest {
    std::string typeName;
    bool scaleIn = false;
  };
  const std::vector<BoardRequest>& boardRequests() const { return boardRequests_; }
  const std::vector<std::string>& toasts() const { return toasts_; }

  // Playing time: adds one unscaled fixed step; counts a second once more than a second has
  // gathered (the rest dropped), never past MaxPlayingDuration. True when a second was counted.
  static bool addPlayingTime(float& timeTotal, int& totalPlayingDuration, float step);

  void LoadSceneLevel(NSSceneType newLevel) override;

  // --- server errors and the busy board (app/errors) ---
  // A server failure code 300 is sent again by itself this many times, after 1, 2 and 4 s,
  // before the error board asks the player.
  static constexpr int maxAutoResends = 3;
  static constexpr float autoResendFirstDelay = 1.f;
  static constexpr const char* autoResendName = "autoResendServerBusy";
  // Hands the game-server client's request, reply and failure events to the handlers below.
  void wireServerEvents();
  void OnPomeloRequested(const NSPomeloMessage& msg);
  void OnPomeloResponsed(const NSPomeloMessage& msg);
  void OnPomeloError(const NSPomeloMessage* msg, std::exception_ptr ex);
  void displayServerBusy();
  void displayServerBusyTimeOut();
  void hideServerBusy();
  // Opens the server-error board with `code` on the current canvas; null without a canvas.
  BoardServerError* showServerError(int code);
  // The canvas of the current scene (the one registered with the UI framework), or null.
  NSUICanvas* canvas() const;
  int autoResendCount() const { return autoResends_; }

  // --- login (app/login) ---
  // Starts the login unless one is running; a second call while it runs does nothing.
  void loginToServer();
  engine::Task loginToServerIEnumerator();
  engine::Task loginVister(std::string imei, std::string channelId);
  engine::Task signToken(std::string imei, std::string channelId, std::string cuid, int clientArea);
  engine::Task enterGame();
  engine::Task enterGame(int accountId, int areaId);
  void updateUserData();
  // Reads the player's local records after entering the game (in the login's order).
  void loadLocalRecordsOfLogin();
  // A login task is running (also while it waits for the player's choice on the error board).
  bool loginRunning() const { return loginRunning_; }
  // The address of the server list: "http://" + serverHost + "/" + channelType + "/ServerList.txt?t=" + ticks.
  std::string serverListAddress() const;
  // The lobby scene that a stored "DefaultCommunity" value names (2, 5 or 6; anything else 5).
  static NSSceneType defaultCommunityScene(const std::string& stored);
  // Time-out of the server-list fetch, in seconds.
  float serverListTimeOutSeconds = 10.f;

  // --- energy, mail check and item lookups (app/energy) ---
  void checkEnergy();
  engine::Task getEnergy();
  void checkMailData();
  engine::Task loadMailData();
  void resetConsumeItemIsUse();
  void setBoardMoneyConsumeItemCount(const std::vector<ConsumeItemSlot*>& items);
  std::vector<int> getConsumeItemUse();
  // The display colour of a cap colour (its CapColor number); full red for an unknown one.
  static engine::Color rgbColorByCapColor(int capColor);

  // Forgets the instance pointer (tests that run several engines in one process).
  static void resetForTests();

  // --- state ---
  int useSystemLanguage = 6;
  std::shared_ptr<engine::Font> defaultFont, YaHei, Berlin;
  engine::Handle<NSUICanvas> ui;
  engine::Handle<engine::AudioSource> backgroudMusic, soundEffect, soundEffectBackup1, soundEffectBackup2,
      soundEffectBackup3, soundEffectBackup4, soundEffectBackup5, soundEffectBackup6, soundEffectBackup7,
      soundEffectBackup8, soundEffectBackup9, soundEffectBackup10;
  // The camera fade and the rewarded-video component, added by type name when a layer registers them.
  engine::Handle<engine::Component> cameraFade;
  engine::Handle<engine::Component> adHelper;

  // Round hand-over between the round boards and the board-game scene.
  int gameRound = 0;
  bool isLoadingData = false;
  bool isStartNewRound = false;
  bool isReStartRound = false;
  int oldPlayerDataStars = 0;
  int minShowRound = 0;
  int maxShowRound = 0;
  // Single-player hand-over.
  bool isLoadingSingleData = false;
  bool isSingleMemory = false;
  std::shared_ptr<SingleRoundData> currentSingleRoundData;

  // The player's server record; null until the player has entered the game.
  std::shared_ptr<PlayerData> playerData;
  std::shared_ptr<LocalSettingsData> localSettingsData;
  std::shared_ptr<LocalSystemData> localSystemData;
  std::shared_ptr<VisterData> visterData;
  std::shared_ptr<LoginUserData> user;
  std::shared_ptr<ServerList> server;
  std::shared_ptr<NSGameConfig> gameConfig;
  std::shared_ptr<NSVersionConfig> versionConfig;
  std::shared_ptr<NSVersionConfig> currentVersion;
  std::vector<std::shared_ptr<NSVersion>> versions;
  std::shared_ptr<NSOpenState> openState;
  std::shared_ptr<NSNotice> notice;
  std::vector<std::shared_ptr<NSStatusCode>> statusCodes;

  bool isTouLian = false;
  bool isiPad = false;
  bool isLogining = false;
  bool enterGameOK = false;
  bool loging = false;
  std::string lastShowBoard;
  bool redPointMail = false;
  bool redPointAchieve = false;
  bool isPaymentOver = false;
  std::string localDeviceUniqueIdentifier;
  bool isFirstLogining = true;
  bool isLoadingPuzzleData = true;
  float timeTotal = 0.f;

  // Busy flags of the upload and reward tasks: a start while set does nothing.
  bool savePlayerDataToServerDoing = false;
  // A savePlayerData call came while a send was under way: that send goes once more.
  bool savePlayerDataAgain = false;
  bool saveActivityArcadeRankDataToServerDoing = false;
  bool saveActivityChallengeRoundRankDataToServerDoing = false;
  bool saveSingleRoundRankDataToServerDoing = false;
  bool savePuzzleRoundDataToServerDoing = false;
  bool saveAchieveDataToServerDoing = false;
  bool finishEnergyAdToServerDoing = false;
  bool finishDiamondAdToServerDoing = false;
  bool resubmitAppleTransDataDoing = false;

  std::vector<int> getConsumeItemUseList;
  int addDiamondNumber = 1;
  int addMoneyNumber = 1;
  // The open busy board (server-error handling).
  engine::Handle<engine::Component> busyBoard_;
  int loadingProgress = 0;
  // The login busy board, open while a login runs.
  engine::Handle<engine::Component> loginBusyBoard_;

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onDestroy() override;
  // Paused: nothing. Resumed: checkEnergy.
  void onApplicationPause(bool paused) override;

 private:
  struct Listener {
    int id;
    NSEventAction action;
  };

  static engine::PreferenceStore& store();
  [[noreturn]] static void throwDeliveryTypeMismatch(const std::string& wanted);
  void settleDeviceIdentifier();
  void addRootComponents();
  void addAudioSources();
  void countPlayingTime(float step);

  engine::Task sendAndWait(std::shared_ptr<NSAsyncNetEntity> record);
  engine::Task waitForGate();
  void endLogin();

  int autoResends_ = 0;
  bool loginRunning_ = false;

  std::vector<Listener> listenerList_;
  int nextListenerId_ = 1;
  bool alive_ = true;
  std::shared_ptr<NSObj> cacheDelivery_;
  std::vector<BoardRequest> boardRequests_;
  std::vector<std::string> toasts_;
};
