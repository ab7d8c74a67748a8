#include "app/scenes/AppScenes.h"

#include "app/scenes/BoardLoading.h"
#include "app/scenes/LobbyCounters.h"
#include "app/scenes/LobbyPanel.h"
#include "app/scenes/SceneControllers.h"
#include "app/scenes/ScenesCommunityController.h"
#include "app/scenes/ScenesLoadingController.h"
#include "app/scenes/ScenesPuzzleCommunityController.h"
#include "app/startup/DownloadProgressBar.h"
#include "app/startup/ScenesUpgradeAppController.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSGameManager.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

namespace {

const engine::Color Ink = engine::Color::bytes(70, 52, 30);
// The adventure map, registered by the round screens.
const char* const MapTemplate = "Scenes/CommunityMap";
const char* const SingleLobbyTemplate = "Scenes/SingleCommunity";
const char* const PuzzleLobbyTemplate = "Scenes/PuzzleCommunity";

engine::Transform* panel(engine::Transform* canvas, engine::Vector2 size) {
  engine::SceneObject* p = NSUIBuild::rect("Panel", canvas, size, {0, -20});
  NSUIBuild::image(p, "Images/UI/panel");
  return &p->transform();
}

engine::Text* line(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                   engine::Vector2 position, engine::Vector2 box = {520, 40}) {
  return NSUIBuild::text(NSUIBuild::rect(name, parent, box, position), text, size, Ink);
}

// A filled bar: background and a fill image that grows from the left.
engine::Image* bar(engine::Transform* parent, engine::Vector2 position) {
  engine::SceneObject* back = NSUIBuild::rect("Bar", parent, {420, 28}, position);
  NSUIBuild::image(back, "Images/UI/barBackground");
  engine::SceneObject* fill = NSUIBuild::fill("Fill", &back->transform());
  engine::Image* image = NSUIBuild::image(fill, "Images/UI/barFill");
  image->setType(engine::Image::Type::Filled);
  image->setFillMethod(engine::Image::FillMethod::Horizontal);
  image->setFillOrigin(0);
  image->setFillAmount(0.f);
  return image;
}

// A board of a layer above, opened on the scene's canvas by its registered name; while no
// layer registers it, the scene shows its titled page alone.
engine::Component* showLayerBoard(engine::Transform* canvas, const char* typeName) {
  const std::string path = std::string(NSUICanvas::BoardFolder) + typeName;
  if (!engine::TypeRegistry::shared().has(typeName) || !engine::Templates::shared().has(path)) return nullptr;
  auto* ui = canvas->object().getComponent<NSUICanvas>();
  return ui ? ui->show(std::string_view(typeName)) : nullptr;
}

void buildUpgradeApp() {
  engine::Transform* canvas = AppScenes::makeCanvas("方块消除");
  // The lobby's update-scene board lies behind the title and the progress panel.
  if (engine::Component* scenery = showLayerBoard(canvas, "BoardUpgradeApp")) scenery->transform().setSiblingIndex(1);
  engine::Transform* p = panel(canvas, {560, 300});
  line("Checking", p, "正在检查更新…", 26, {0, 50});
  engine::Image* fill = bar(p, {0, -30});
  auto* progress = fill->object().transform().parent()->object().addComponent<DownloadProgressBar>();
  progress->progress_ = fill;
  progress->object().setActive(false);
  auto* controller =
      engine::SceneObject::create("ScenesUpgradeAppController")->addComponent<ScenesUpgradeAppController>();
  controller->slider_ = progress;
}

void buildLogon() {
  engine::Transform* canvas = AppScenes::makeCanvas("登录");
  engine::SceneObject::create("ScenesLoginController")->addComponent<ScenesLoginController>();
  // The lobby's login board: the seaside, the version, the notice and the enter button.
  showLayerBoard(canvas, "BoardLogin");
}

// A single-player lobby's upper half: the player's line over one row of buttons (mode, settings,
// mail, achievements, bag, platform achievements). The lower half is left to the lobby's own pieces.
engine::Transform* lobby(const std::string& title) {
  engine::Transform* canvas = AppScenes::makeCanvas(title);
  // Six buttons of 120, 120 and four of 100 with gaps of 10 take 690: the panel leaves 55 either side,
  // the row clear of the panel's frame.
  engine::SceneObject* box = NSUIBuild::rect("Panel", canvas, {800, 220}, {0, 100});
  NSUIBuild::image(box, "Images/UI/panel");
  engine::Transform* p = &box->transform();
  auto* info = p->object().addComponent<LobbyPanel>();
  info->playerText_ = line("Player", p, "", 24, {0, 60}, {700, 40});
  LobbyCounters::addModeButton(p, -285, -40);
  LobbyCounters::addSettingsButton(p, -155, -40);
  LobbyCounters::addLobbyButtons(p, -35, -40);
  return p;
}

// The adventure lobby: the round map (the round screens' scene part, under everything else), the
// counters on a strip along the top that the map scrolls under, the mode and settings buttons at
// its right end, the mail, achievements and bag buttons down the left side and the activity buttons
// down the right side, both clear of the map's columns of rounds.
void buildCommunity() {
  engine::Transform* canvas = AppScenes::makeCanvas("冒险大厅");
  if (engine::Templates::shared().has(MapTemplate)) engine::Templates::shared().instantiate(MapTemplate, canvas);
  engine::SceneObject* strip = NSUIBuild::rect("TopStrip", canvas, {0, 76}, {0, 0});
  auto& stripRect = *engine::RectTransform::of(*strip);
  stripRect.setAnchors({0, 1}, {1, 1});
  stripRect.setPivot({0.5f, 1});
  stripRect.setSizeDelta({0, 76});
  stripRect.setAnchoredPosition({0, 0});
  NSUIBuild::image(strip, "Images/UI/white", engine::Color::bytes(28, 44, 72));
  LobbyCounters::addCounters(canvas);
  LobbyCounters::addModeButton(canvas, 410, 282);
  LobbyCounters::addSettingsButton(canvas, 410, 222);
  LobbyCounters::addLobbyButtons(canvas, -420, 130, 0, -70);
  engine::SceneObject* column = NSUIBuild::rect("LobbyButtons", canvas, {120, 400}, {420, 20});
  engine::Transform* p = &column->transform();
  auto* c = engine::SceneObject::create("ScenesCommunityController")->addComponent<ScenesCommunityController>();
  struct Entry {
    const char* name;
    const char* caption;
    engine::Handle<engine::SceneObject> ScenesCommunityController::*field;
    // The button's behaviour, a component of a later layer added by type name when it exists.
    const char* behaviour;
  };
  const Entry buttons[] = {
      {"ActivityMemoryButton", "记忆挑战", &ScenesCommunityController::activityMemoryButton_, "BtnActivityMemory"},
      {"ActivityArcadeButton", "街机挑战", &ScenesCommunityController::activityArcadeButton_, "BtnActivityArcade"},
      {"ActivityChallengeButton", "极限挑战", &ScenesCommunityController::activityChallengeButton_,
       "BtnActivityChallengeRound"},
      {"NewVersionButton", "新版本", &ScenesCommunityController::newVersionButton_, "BtnNewVersion"},
      {"QuestionnaireButton", "问卷", &ScenesCommunityController::questionnaireButton_, "BtnQuestionnaire"},
  };
  float y = 140.f;
  for (const auto& b : buttons) {
    engine::Button* button = NSUIBuild::button(b.name, p, {110, 56}, {0, y}, "Images/UI/buttonYellow", b.caption, 20);
    if (b.behaviour && engine::TypeRegistry::shared().has(b.behaviour)) button->object().addComponent(b.behaviour);
    c->*(b.field) = &button->object();
    y -= 70.f;
  }
}

void buildSimple(const std::string& title, void (*addController)(engine::SceneObject*)) {
  AppScenes::makeCanvas(title);
  addController(engine::SceneObject::create("Controller"));
}

void buildLoading() {
  engine::Transform* canvas = AppScenes::makeCanvas("加载中");
  engine::Transform* p = panel(canvas, {560, 240});
  auto* board = p->object().addComponent<BoardLoading>();
  // The loading bar finds its fill and caption when it is added, so they come first.
  engine::Image* fill = bar(p, {0, -20});
  engine::SceneObject* back =
      fill->object().transform().parent() ? &fill->object().transform().parent()->object() : nullptr;
  line("Percent", &back->transform(), "0 %", 20, {0, 0}, {200, 28});
  fill->setType(engine::Image::Type::Simple);
  board->loadingBar_ = back->addComponent<NSLoadingBar>();
  board->loadingText_ = line("LoadingText", p, "正在加载…", 22, {0, 80});
  engine::SceneObject::create("ScenesLoadingController")->addComponent<ScenesLoadingController>();
}

}  // namespace

engine::Transform* AppScenes::makeCanvas(const std::string& title) {
  engine::SceneObject* root = engine::SceneObject::create("Canvas");
  root->useTransform<engine::RectTransform>();
  root->addComponent<engine::Canvas>();
  auto* scaler = root->addComponent<engine::CanvasScaler>();
  scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->setScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  scaler->setReferenceResolution({960, 640});
  scaler->setReferencePixelsPerUnit(72);
  root->addComponent<NSUICanvas>();
  engine::Transform* t = &root->transform();
  engine::Image* bg =
      NSUIBuild::image(NSUIBuild::fill("Background", t), "Images/empty64", engine::Color::bytes(40, 60, 96));
  bg->setRaycastTarget(false);
  engine::SceneObject* titleBox = NSUIBuild::rect("Title", t, {420, 72}, {0, 265});
  NSUIBuild::text(titleBox, title, 40);
  return t;
}

void AppScenes::registerAll() {
  auto& r = engine::SceneRegistry::shared();
  r.add(static_cast<int>(NSSceneType::UpgradeApp), "UpgradeApp", buildUpgradeApp);
  r.add(static_cast<int>(NSSceneType::Logon), "Logon", buildLogon);
  r.add(static_cast<int>(NSSceneType::Community), "Community", buildCommunity);
  r.add(static_cast<int>(NSSceneType::CoreGame), "CoreGame", [] {
    // The board game brings the scene's content as a template; without it the scene is a titled page.
    if (engine::Templates::shared().has("Scenes/CoreGame")) {
      engine::Templates::shared().instantiate("Scenes/CoreGame");
      engine::SceneObject::create("ScenesCoreGameController")->addComponent<ScenesCoreGameController>();
    } else {
      buildSimple("冒险", [](engine::SceneObject* o) { o->addComponent<ScenesCoreGameController>(); });
    }
  });
  r.add(static_cast<int>(NSSceneType::SingleGame), "SingleGame", [] {
    // The single-player game brings the scene's content as a template; without it the scene is a titled page.
    if (engine::Templates::shared().has("Scenes/SingleGame")) {
      engine::Templates::shared().instantiate("Scenes/SingleGame");
      engine::SceneObject::create("ScenesSingleGameController")->addComponent<ScenesSingleGameController>();
    } else {
      buildSimple("单人游戏", [](engine::SceneObject* o) { o->addComponent<ScenesSingleGameController>(); });
    }
  });
  r.add(static_cast<int>(NSSceneType::SingleCommunity), "SingleCommunity", [] {
    engine::Transform* p = lobby("单人大厅");
    // The single-player game brings the lobby's run buttons as a template over the canvas.
    if (engine::Templates::shared().has(SingleLobbyTemplate))
      engine::Templates::shared().instantiate(SingleLobbyTemplate, p->parent());
    engine::SceneObject::create("ScenesSingleCommunityController")->addComponent<ScenesSingleCommunityController>();
  });
  r.add(static_cast<int>(NSSceneType::PuzzleCommunity), "PuzzleCommunity", [] {
    engine::Transform* p = lobby("解谜大厅");
    // The single-player game brings the puzzle lobby's button to the chapter map as a template.
    if (engine::Templates::shared().has(PuzzleLobbyTemplate))
      engine::Templates::shared().instantiate(PuzzleLobbyTemplate, p->parent());
    engine::SceneObject::create("ScenesPuzzleCommunityController")->addComponent<ScenesPuzzleCommunityController>();
  });
  r.add(Loading, "Loading", buildLoading);
  r.add(Splash, "Splash",
        [] { buildSimple("", [](engine::SceneObject* o) { o->addComponent<ScenesSplashController>(); }); });
}
