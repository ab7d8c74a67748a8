/*
 * Creates the application object on first use, hooks it into the framework's language,
 * status-code, network and service look-ups, and opens boards and toasts for callers. One
 * process-wide handle ties this together: current() fills it, and the callbacks installed by
 * awake() read it each time they run. awake() settles the device and the hooks, start() then picks
 * fonts and language from the stored settings, fixedUpdate() counts playing time, and onDestroy()
 * takes the hooks out again. Listener calls, boards and toasts work at any point between, with or
 * without a UI canvas.
 */
#include "app/GameManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "app/boards/PlaceholderBoard.h"
#include "app/GameManagerServices.h"
#include "app/LocalKeys.h"
#include "app/net/LoginRecords.h"
#include "app/net/PlayerData.h"
#include "app/platform/PlatformBridgeSetup.h"
#include "app/records/TextRecords.h"
#include "app/ShellLanguage.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/GameService.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(GameManager);

namespace {

engine::Handle<GameManager>& currentHandle() {
  static engine::Handle<GameManager> h;
  return h;
}

// Going through unsigned char matters: isspace and tolower are undefined for negative char values,
// which UTF-8 bytes can be. A text of spaces only becomes empty in the first erase, and the second
// then has nothing to do.
std::string lowerTrimmed(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // base() of the reverse iterator points just past the last non-space character, so exactly the
  // trailing spaces go.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Filled here and replaced in awake(), so the pointer is not null even before awake() has run.
GameManager::GameManager() : currentSingleRoundData(std::make_shared<SingleRoundData>()) {}

GameManager::~GameManager() = default;

// Looks in the handle first, then for a component already on the root object, and only then adds
// one. The handle is set before addRootComponents(), so a component that calls current() while it
// is being added gets this same instance. A component found on the root is adopted as it is,
// without adding the companions again.
GameManager* GameManager::current() {
  auto& h = currentHandle();
  if (auto* gm = h.get()) return gm;
  engine::SceneObject* root = findRootObject();
  auto* gm = root->getComponent<GameManager>();
  if (gm) {
    h = gm;
    return gm;
  }
  gm = root->addComponent<GameManager>();
  h = gm;
  gm->addRootComponents();
  return gm;
}

// Unlike current(), this never creates the object, so it can be asked during shutdown without
// bringing a new instance to life.
bool GameManager::IsAlive() {
  auto* gm = currentHandle().get();
  return gm && gm->alive_;
}

// Only the pointer is forgotten; the object stays. If it is still on the root, the next current()
// finds it there again.
void GameManager::resetForTests() { currentHandle().reset(); }

bool GameManager::isNarrowScreen(int width, int height) {
  // The height test comes first to avoid dividing by zero; such a screen counts as not narrow. For
  // example 1125 x 2436 gives about 0.46 and is narrow, 1080 x 1920 gives about 0.56 and is not,
  // and exactly 0.5 is not.
  return height > 0 && static_cast<float>(width) / static_cast<float>(height) < 0.5f;
}

bool GameManager::isTabletModel(const std::string& model) {
  const std::string m = lowerTrimmed(model);
  return m.size() >= 3 && m.compare(0, 3, "ipa") == 0;
}

float GameManager::deltaTime() { return engine::Time::deltaTime(); }
float GameManager::fixedDeltaTime() { return engine::Time::fixedDeltaTime(); }

engine::PreferenceStore& GameManager::store() { return engine::PreferenceStore::shared(); }

// --- life cycle ---

void GameManager::addRootComponents() {
  engine::SceneObject& root = object();
  // The fade and the rewarded-video component come with their own code; they join by name.
  if (engine::TypeRegistry::shared().has("NSCameraFade")) cameraFade = root.addComponent("NSCameraFade");
  if (engine::TypeRegistry::shared().has("RewardedAdHelper")) adHelper = root.addComponent("RewardedAdHelper");
  addAudioSources();
}

void GameManager::awake() {
  setTargetFrameRate(60);
  settleDeviceIdentifier();

  isTouLian = isNarrowScreen(engine::Device::screenWidth(), engine::Device::screenHeight());
  isiPad = isTabletModel(engine::Device::model());

  currentSingleRoundData = std::make_shared<SingleRoundData>();
  // A failed read is logged and start-up goes on with gameConfig null, so users of gameConfig must
  // test it, as getServerUniqueId() does.
  try {
    gameConfig = NSEntityFactory::create<NSGameConfig>(0, "Data/Config/NSGameConfig");
  } catch (const std::exception& e) {
    engine::Log::error("GameManager::awake: the game configuration could not be read: {}", e.what());
  }

  // The sources look the instance up on each call instead of capturing this. They therefore see
  // the language that start() sets later, and fall back to Chinese or an empty list when the
  // handle is empty.
  ShellLanguage::setSource([] {
    auto* gm = currentHandle().get();
    return gm ? gm->useSystemLanguage : ShellLanguage::Chinese;
  });
  NSLocalize::setLanguageSource([] {
    auto* gm = currentHandle().get();
    return gm ? gm->useSystemLanguage : ShellLanguage::Chinese;
  });
  NSStatusCode::setDownloadedCodesSource([] {
    auto* gm = currentHandle().get();
    return gm ? gm->statusCodes : std::vector<std::shared_ptr<NSStatusCode>>();
  });
  NSNetApplication::setCurrent(this);
  NSAppServices::setCurrent(&GameManagerServices::shared());
  wireServerEvents();
  // The native bridge starts and its events reach the OnPay*, OnIDFACallBack and OnOpenQQFailed handlers.
  PlatformBridgeSetup::run(*this);
}

// The stored identifier wins over the one the system reports, so the player keeps the same
// identity even if the system value changes later. The system value is used, and saved, only when
// nothing is stored.
void GameManager::settleDeviceIdentifier() {
  const std::string system = deviceUniqueIdentifier();
  const std::string stored = getLocalDeviceUniqueIdentifier();
  if (stored.empty()) {
    saveLocalDeviceUniqueIdentifier(system);
    localDeviceUniqueIdentifier = system;
  } else {
    localDeviceUniqueIdentifier = stored;
  }
}

int GameManager::systemLanguageCode() {
  switch (engine::Device::systemLanguage()) {
    case engine::SystemLanguage::Chinese: return ShellLanguage::Chinese;
    case engine::SystemLanguage::ChineseSimplified: return ShellLanguage::ChineseSimplified;
    case engine::SystemLanguage::ChineseTraditional: return ShellLanguage::ChineseTraditional;
    case engine::SystemLanguage::English: return ShellLanguage::English;
    case engine::SystemLanguage::Unknown: break;
  }
  return 42;
}

// Following the system folds the three Chinese codes into plain Chinese and turns everything else,
// the unknown code 42 included, into English. A stored language instead returns its table row's
// code unchanged.
int GameManager::chooseLanguage(int languageId, int systemLanguage) {
  auto bySystem = [&] {
    const bool chinese = systemLanguage == ShellLanguage::Chinese ||
                         systemLanguage == ShellLanguage::ChineseSimplified ||
                         systemLanguage == ShellLanguage::ChineseTraditional;
    return chinese ? ShellLanguage::Chinese : ShellLanguage::English;
  };
  if (languageId == LocalSystemData::FollowSystem) return bySystem();
  try {
    return NSEntityFactory::create<Language>(languageId)->systemLanguage;
  } catch (const std::exception& e) {
    // A stored choice the language table no longer has: follow the system as on a first start.
    engine::Log::warning("GameManager::chooseLanguage: language {} not found ({}); following the system language",
                         languageId, e.what());
    return bySystem();
  }
}

// The order counts: the fonts must be loaded before resetDefalutFont() picks one, and the system
// data must be loaded before its languageId is read, which in turn decides the font.
void GameManager::start() {
  YaHei = engine::Resources::shared().loadFont("Font/YaHei");
  Berlin = engine::Resources::shared().loadFont("Font/Berlin Sans FB Demi Bold");
  // Without the two font files every text still needs a face that shows Chinese.
  if (!YaHei) YaHei = engine::Resources::shared().defaultFont();
  if (!Berlin) Berlin = engine::Resources::shared().defaultFont();
  loadLocalSystemData();
  useSystemLanguage = chooseLanguage(localSystemData->languageId, systemLanguageCode());
  resetDefalutFont();
  initIOSPush();
  loadLocalSettingsData();
}

void GameManager::resetDefalutFont() { defaultFont = useSystemLanguage == ShellLanguage::Chinese ? YaHei : Berlin; }

// The test is strictly greater than one second and the surplus is dropped. With a step of 0.25 the
// fourth call reaches 1.0 and counts nothing; the fifth reaches 1.25, adds one to duration and
// restarts total at 0. Once duration is at the cap, total is left untouched too.
bool GameManager::addPlayingTime(float& total, int& duration, float step) {
  if (duration >= MaxPlayingDuration) return false;
  total += step;
  if (total > 1.0f) {
    total = 0.f;
    ++duration;
    return true;
  }
  return false;
}

void GameManager::fixedUpdate() { countPlayingTime(engine::Engine::current().fixedDeltaTime()); }

void GameManager::onDestroy() {
  // Set before anything else, so IsAlive() answers false even while the handle still finds this
  // object.
  alive_ = false;
  // Only the instance in the handle removes the hooks; another one being destroyed must not unhook
  // the live one. NSNetApplication holds a plain pointer to this object, which would dangle if it
  // stayed.
  if (currentHandle().get() == this) {
    ShellLanguage::setSource(nullptr);
    NSLocalize::setLanguageSource(nullptr);
    NSStatusCode::setDownloadedCodesSource(nullptr);
    NSNetApplication::setCurrent(nullptr);
    // Services that someone else has installed in the meantime are left in place.
    if (&NSAppServices::current() == &GameManagerServices::shared()) NSAppServices::setCurrent(nullptr);
  }
}

void GameManager::LoadSceneLevel(NSSceneType newLevel) {
  // Recorded before the load, so code started by the new scene already reads the new level. The
  // enum value doubles as the engine's scene number.
  setCurrentSceneLevel(newLevel);
  engine::Engine::current().loadScene(static_cast<int>(newLevel));
}

// --- listeners ---

int GameManager::addEventListener(NSEventAction action) {
  // Ids only count up and are not given out again after a removal, which lets
  // invokeEventListeners() recognise an entry by its id alone.
  const int id = nextListenerId_++;
  listenerList_.push_back({id, std::move(action)});
  return id;
}

// An id that is not in the list is ignored, so removing a listener twice does no harm.
void GameManager::removeEventListener(int id) {
  auto it = std::find_if(listenerList_.begin(), listenerList_.end(), [id](const Listener& l) { return l.id == id; });
  if (it != listenerList_.end()) listenerList_.erase(it);
}

void GameManager::clearEventListeners() { listenerList_.clear(); }

void GameManager::invokeEventListeners() {
  // A callback may add or remove listeners (itself or others). Walking a snapshot of the ids,
  // newest first, and looking each one up again calls every listener present at the start at
  // most once and skips those removed meanwhile; a removal can never shift another entry
  // under the walk and have it called twice.
  std::vector<int> ids;
  ids.reserve(listenerList_.size());
  for (const auto& l : listenerList_) ids.push_back(l.id);
  // With listeners 1, 2 and 3, number 3 runs first. If it removes 2 and adds 4, the walk goes on
  // to 1, and 4 waits for the next invocation.
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    auto it = std::find_if(listenerList_.begin(), listenerList_.end(), [&](const Listener& l) { return l.id == *id; });
    if (it == listenerList_.end()) continue;
    if (!it->action) {
      listenerList_.erase(it);
      continue;
    }
    NSEventAction action = it->action;  // the entry may go while it runs
    action();
  }
}

// Null from getDelivery already means an empty slot, so a wrong type has to be reported by
// throwing.
void GameManager::throwDeliveryTypeMismatch(const std::string& wanted) {
  throw std::logic_error("GameManager::getDelivery: the slot holds another type than " + wanted);
}

// --- platform services ---

void GameManager::bindingGameCenter() {
  const std::string playerId = engine::GameService::shared().playerId();
  const std::string stored = getLocalData("BindingUserData");
  if (stored.empty()) {
    saveLocalData("BindingUserData", playerId);
    return;
  }
  if (stored == playerId) return;
  saveLocalData("BindingUserData", playerId);
  engine::Resources::shared().unloadUnused();
  LoadSceneLevel(NSSceneType::Logon);
}

void GameManager::showHelpLostData() { showBoard("BoardHelpLostData"); }

void GameManager::NotificationMessage(const std::string& message, int hour, bool isRepeatDay, const std::string& key) {
  const NSDateTime now = NSDateTime::now();
  // Always a time today: 20 gives 20:00:00, 24 or more gives 23:59:59, and a negative hour gives
  // midnight at the start of the day.
  const NSDateTime at = hour >= 24 ? NSDateTime::fromParts(now.year(), now.month(), now.day(), 23, 59, 59)
                                   : NSDateTime::fromParts(now.year(), now.month(), now.day(), std::max(hour, 0), 0, 0);
  NotificationMessage(message, at, isRepeatDay, key);
}

void GameManager::NotificationMessage(const std::string&, NSDateTime, bool, const std::string&) {
  // Local notifications are not scheduled on this platform.
}

void GameManager::CleanNotification() {
  // The lambda captures nothing, and must not: the closure is gone at the end of this statement,
  // while a task that suspends would still refer to its captures.
  startTask([]() -> engine::Task { co_return; }());
}

void GameManager::OnPayFailed() {
  // The flag says that the payment has ended, not that it succeeded; OnPayCancel() sets it as
  // well.
  isPaymentOver = true;
  showToast("付费失败!");
}

void GameManager::OnPayCancel() {
  isPaymentOver = true;
  showToast("付费取消!");
}

void GameManager::OnOpenQQFailed() { showToast("跳转QQ失败，请检查是否安装QQ!"); }

void GameManager::preLoadRewardedDiamondAd() {
  // Nothing to preload here: the rewarded-video component loads its diamond placement itself.
}

// --- boards ---

namespace {
// The component of type `typeName` on a board's root object, or null.
engine::Component* boardComponent(engine::SceneObject* root, const std::string& typeName) {
  if (!root) return nullptr;
  for (engine::Component* c : root->components())
    if (c->typeName() == typeName) return c;
  engine::Log::error("GameManager::showBoard: the template of {} made no {} board", typeName, typeName);
  // Without its board component the new object is useless, so it is removed at once and a failed
  // opening leaves nothing in the scene.
  engine::SceneObject::destroyImmediate(root);
  return nullptr;
}
}  // namespace

// A template is preferred; without one, a registered type is added to a bare object, and a name
// that is merely known gets a placeholder. The result can be null even for a valid name, when the
// template yields no such component.
engine::Component* GameManager::showBoard(const std::string& typeName, bool scaleIn) {
  const std::string templatePath = std::string(NSUICanvas::BoardFolder) + typeName;
  const bool hasTemplate = engine::Templates::shared().has(templatePath);
  const bool registered = engine::TypeRegistry::shared().has(typeName);
  if (!hasTemplate && !registered && !PlaceholderBoard::isKnownBoard(typeName)) {
    engine::Log::error("GameManager::showBoard: {} is not a board", typeName);
    return nullptr;
  }
  // Noted before the board is made, so boardRequests() also lists requests whose opening then
  // failed, but not names rejected above.
  boardRequests_.push_back({typeName, scaleIn});
  NSUICanvas* ui = canvas();
  engine::Component* board = nullptr;
  if (hasTemplate && ui) {
    board = ui->show(std::string_view(typeName));
  } else if (hasTemplate) {
    // A scene without a canvas (a test, a scene being built): the board still opens, as a root.
    engine::Log::warning("GameManager::showBoard: no UI canvas; {} opens outside one", typeName);
    board = boardComponent(engine::Templates::shared().instantiate(templatePath, nullptr), typeName);
  } else {
    // No template: a bare object named after the type, on the canvas when there is one.
    engine::SceneObject* obj = engine::SceneObject::create(typeName, ui ? &ui->transform() : nullptr);
    // Done before the board component is added, so that the component starts out on a
    // RectTransform.
    if (ui) obj->useTransform<engine::RectTransform>();
    if (registered) {
      engine::Log::warning("GameManager::showBoard: {} has no template and opens without its widgets", typeName);
      board = obj->addComponent(typeName);
    } else {
      engine::Log::info("GameManager::showBoard: {} opens as a placeholder", typeName);
      auto* placeholder = obj->addComponent<PlaceholderBoard>();
      // The component's own type is PlaceholderBoard, so the requested name has to be carried
      // separately.
      placeholder->boardTypeName = typeName;
      board = placeholder;
    }
  }
  if (board && scaleIn) NSUIExtend::CCShow(&board->transform(), true);
  return board;
}

void GameManager::showToast(const std::string& message) {
  // The untranslated text is kept, and kept even when there is no canvas to show it on.
  toasts_.push_back(message);
  engine::Log::info("GameManager::showToast: {}", message);
  // The Chinese text is also the key of its English text; the canvas keeps one toast and reuses it.
  if (NSUICanvas* c = canvas()) c->showSingletonMessage(NSLocalize::localizeForCode(message));
}

void GameManager::countPlayingTime(float step) {
  // Nothing is counted before the player has entered the game. The fraction gathered so far lives
  // in timeTotal between steps, while the whole seconds go into the player's record.
  if (!playerData) return;
  addPlayingTime(timeTotal, playerData->totalPlayingDuration, step);
}

std::string GameManager::getServerUniqueId() const {
  if (!user) return {};
  // A missing configuration only empties the channel part; the area and account ids still go into
  // the suffix.
  return LocalKeys::accountSuffix(gameConfig ? gameConfig->channelId : std::string(), user->areaId, user->accountId);
}
