/*
 * Opens boards by instantiating templates under the canvas, and builds the resources, coordinates
 * and messages that boards need. The show variants go through one private open step that places
 * the new root, then look for the wanted component and destroy a root that lacks it. One toast is
 * remembered in fm_ and is put back in front whenever a board opens. The canvas registers itself
 * in awake, and the singleton toast is routed to whichever canvas is registered.
 */
#include "framework/ui/NSUICanvas.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/NSGameManager.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "framework/ui/BoardConfirmTemp.h"
#include "framework/ui/NSAppServices.h"
#include "framework/ui/NSUIExtend.h"

ENGINE_REGISTER_COMPONENT(NSUICanvas);

// Prefers the registered name, else demangles the C++ name and cuts everything up to the last
// "::", so "ui::BoardShop" becomes "BoardShop". The result forms template and image paths, so
// renaming a type changes the paths it looks for.
std::string NSUICanvas::typeNameOf(std::type_index type) {
  if (auto n = engine::TypeRegistry::shared().nameOf(type); !n.empty()) return n;
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : type.name();
  // The demangler returns a malloc'ed buffer, so it is released with free after the copy above;
  // free accepts null when demangling failed.
  std::free(d);
  if (auto colon = out.rfind("::"); colon != std::string::npos) out = out.substr(colon + 2);
  return out;
}

engine::RectTransform* NSUICanvas::rootRectTrans() const { return engine::RectTransform::of(object()); }

void NSUICanvas::awake() { NSAppServices::current().setUi(this); }

// The cached pointer is null until start has run.
void NSUICanvas::start() { canvas_ = object().getComponent<engine::Canvas>(); }

void NSUICanvas::onDestroy() {
  // A canvas of a scene loaded in the background may go while another one is registered.
  NSAppServices& app = NSAppServices::current();
  if (app.isAlive() && app.ui() == this) app.setUi(nullptr);
}

// ------------------------------------------------------------------ boards

engine::SceneObject* NSUICanvas::open(const std::string& path, engine::Transform* parent) {
  engine::Transform* p = parent ? parent : &transform();
  if (!engine::Templates::shared().has(path)) {
    engine::Log::error("NSUICanvas::show: no board template \"{}\"", path);
    return nullptr;
  }
  engine::SceneObject* root = engine::Templates::shared().instantiate(path, p);
  if (!root) return nullptr;
  // Makes sure the root ends up under the wanted parent, wherever the template put it.
  if (root->transform().parent() != p) root->transform().setParent(p, false);
  root->transform().setAsLastSibling();
  // The new root has just become the last sibling, in front of the toast, so a live toast is moved
  // forward again. While the toast itself is being opened for the first time, fm_ is still empty
  // and this step is skipped.
  if (BoardCommonFloatMessage* toast = fm_.get()) toast->standInFront();
  return root;
}

// Logs before destroying, since the message reads the root's name; the caller must not use the
// root afterwards.
void NSUICanvas::discard(engine::SceneObject* root, std::string_view typeName) {
  engine::Log::error("NSUICanvas::show: the template of \"{}\" made no {} board", root->name(), typeName);
  engine::SceneObject::destroyImmediate(root);
}

engine::Component* NSUICanvas::show(std::string_view typeName) {
  return show(std::string(BoardFolder), typeName, nullptr);
}

engine::Component* NSUICanvas::show(std::string_view typeName, engine::Transform* parent) {
  return show(std::string(BoardFolder), typeName, parent);
}

engine::Component* NSUICanvas::show(const std::string& path, std::string_view typeName) {
  return show(path, typeName, nullptr);
}

engine::Component* NSUICanvas::show(const std::string& path, std::string_view typeName, engine::Transform* parent) {
  // Path and name are joined without a separator, so the path must end in a slash, as BoardFolder
  // does.
  engine::SceneObject* root = open(path + std::string(typeName), parent);
  if (!root) return nullptr;
  // The type is known just by name here, so the root's own components are compared by typeName;
  // children are not searched.
  for (engine::Component* c : root->components())
    if (c->typeName() == typeName) return c;
  discard(root, typeName);
  return nullptr;
}

engine::SceneObject* NSUICanvas::createTemplate(std::string_view typeName, engine::Transform* parent) {
  return createTemplate(std::string(BoardFolder), typeName, parent);
}

engine::SceneObject* NSUICanvas::createTemplate(const std::string& path, std::string_view typeName,
                                                engine::Transform* parent) {
  return open(path + std::string(typeName), parent);
}

// Static, so it finds the canvas through the board's parent; a board under a parent without an
// NSUICanvas leaves the toast where it is.
void NSUICanvas::popIn(engine::Transform& board) {
  NSUIExtend::CCShow(&board, true);
  // The pop-in put the board last: the toast goes back in front of it.
  if (engine::Transform* parent = board.parent())
    if (auto* canvas = parent->object().getComponent<NSUICanvas>())
      if (BoardCommonFloatMessage* toast = canvas->toast()) toast->standInFront();
}

// --------------------------------------------------------------- resources

std::shared_ptr<engine::Sprite> NSUICanvas::createSprite(const std::string& name) {
  return createSpriteByPath("Images/" + name);
}

std::shared_ptr<engine::Sprite> NSUICanvas::createSpriteByPath(const std::string& path) {
  if (!engine::Resources::shared().exists(path)) {
    engine::Log::warning("{0} is not found!", path);
    return nullptr;
  }
  return engine::Resources::shared().loadSprite(path);
}

// Makes a new sprite on each call that covers the whole texture with a centred pivot: a 256 by 128
// texture gives the rect {0, 0, 256, 128}. The sprite itself is never null; without a texture its
// rect is empty.
std::shared_ptr<engine::Sprite> NSUICanvas::createSpriteTexture2DByPath(const std::string& path) {
  auto texture = createTexture2DByPath(path);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = path;
  sprite->texture = texture;
  sprite->rect = {0.f, 0.f, static_cast<float>(texture ? texture->width : 0),
                  static_cast<float>(texture ? texture->height : 0)};
  sprite->pivot = {0.5f, 0.5f};
  return sprite;
}

std::shared_ptr<engine::Texture> NSUICanvas::createTexture2DByPath(const std::string& path) {
  // Tries three sources in turn: the built-in texture at the path, the empty texture through the
  // game manager, and last the built-in empty texture.
  if (engine::Resources::shared().exists(path)) return engine::Resources::shared().loadTexture(path);
  if (auto fallback = NSGameManager::loadAsset<engine::Texture>(NSResourcePaths::EmptyTexture)) return fallback;
  return engine::Resources::shared().loadTexture(NSResourcePaths::EmptyTexture);
}

std::shared_ptr<engine::Material> NSUICanvas::createMaterial(const std::string& name) {
  return createMaterialByPath("Prefabs/Skill_Effect/NewSkill/Active_Skill/" + name);
}

std::shared_ptr<engine::Material> NSUICanvas::createMaterialByPath(const std::string& path) {
  if (auto m = NSGameManager::loadAsset<engine::Material>(path)) return m;
  // A missing material is replaced by the shared empty one; the result is null if that cannot be
  // loaded either.
  return NSGameManager::loadAsset<engine::Material>("Prefabs/Skill_Effect/NewSkill/Materials/emptyMaterial");
}

std::shared_ptr<engine::AudioClip> NSUICanvas::createAudio(const std::string& fileName) {
  return NSGameManager::loadAsset<engine::AudioClip>(fileName);
}

// ------------------------------------------------------------- coordinates

engine::Vector3 NSUICanvas::getLocalPosFromScreen(engine::Vector2 screenPos, engine::RectTransform* parent) const {
  // Starts at zero, so a null parent gives the origin; z is 0 in either case.
  engine::Vector2 local{};
  if (parent) parent->screenPointToLocal(screenPos, local);
  return {local.x, local.y, 0.f};
}

engine::Vector3 NSUICanvas::getLocalPosFromScreen(engine::Vector2 screenPos) const {
  return getLocalPosFromScreen(screenPos, rootRectTrans());
}

engine::Vector3 NSUICanvas::getWoldPosFromScreen(engine::Vector2 screenPos, engine::RectTransform* parent) const {
  engine::Vector3 world{};
  if (parent) parent->screenPointToWorld(screenPos, world);
  return world;
}

engine::Vector3 NSUICanvas::getWoldPosFromScreen(engine::Vector2 screenPos) const {
  return getWoldPosFromScreen(screenPos, rootRectTrans());
}

engine::Vector2 NSUICanvas::getScreenPosFromWorldPos(engine::Vector3 worldPos) const {
  // Looks the canvas up afresh instead of using canvas_, so it also works before start. Without a
  // canvas, the world x and y are returned unchanged.
  auto* c = object().getComponent<engine::Canvas>();
  return c ? c->worldToScreen(worldPos) : engine::Vector2{worldPos.x, worldPos.y};
}

// -------------------------------------------------------- toasts, questions

std::string NSUICanvas::debugOnlyText() {
  return NSLocalize::localizeForCode("[DEBUG ONLY]暂时不可用, 功能正在制作中");
}

void NSUICanvas::showSingletonMessage(const std::string& msg) {
  NSUICanvas* ui = NSAppServices::current().ui();
  // The toast belongs to the registered canvas, even when the call came through another one; this
  // canvas serves when none is registered.
  NSUICanvas& target = ui ? *ui : *this;
  // The handle reads as empty once the old toast is destroyed, and then a new one is opened;
  // otherwise the live toast gets the new text.
  if (!target.fm_) target.fm_ = target.show<BoardCommonFloatMessage>();
  BoardCommonFloatMessage* toast = target.fm_.get();
  if (!toast) return;
  toast->standInFront();
  toast->setMessage(msg.empty() ? debugOnlyText() : msg);
  toast->setTxtFont(NSAppServices::current().defaultFont());
}

void NSUICanvas::showMessage(const std::string& msg) {
  // Leaves fm_ alone, so these toasts are not the ones brought back in front when a board opens.
  if (auto* toast = show<BoardCommonFloatMessage>()) toast->setMessage(msg.empty() ? debugOnlyText() : msg);
}

// The text is taken by value because a coroutine can outlive the caller's string. Callers read
// lastConfirm after the task ends; a later question overwrites it.
engine::Task NSUICanvas::showConfirm(std::string str) {
  struct Answer {
    bool value = false;
    bool answered = false;
  };
  // Shared by the coroutine and both callbacks, so the callbacks can still write to it if the
  // board outlives the task.
  auto answer = std::make_shared<Answer>();
  BoardConfirmTemp* board = show<BoardConfirmTemp>(str, std::string());
  // A board that cannot be opened counts as a no, and the task ends at once.
  if (!board) {
    lastConfirm = false;
    co_return;
  }
  board->OnConfirm = [answer] { answer->value = true, answer->answered = true; };
  // Either callback sets answered, which ends the loop below; it checks once a frame and then
  // copies the value to lastConfirm.
  board->OnCancel = [answer] { answer->value = false, answer->answered = true; };
  while (!answer->answered) co_await engine::endOfFrame();
  lastConfirm = answer->value;
}

void NSUICanvas::showBuyEnergyConfirmBoard() {
  std::string pattern = NSLocalize::localizeForCode("体力不足, 你要花费{0}钻石购买{1}点体力吗?") + "\n" +
                        NSLocalize::localizeForCode("(今天已经购买{2}次)");
  std::string text;
  try {
    // The pattern comes from the localization table at run time, so fmt::runtime is needed to skip
    // the compile-time check. The numbers fill {0}, {1} and {2}: 50 diamonds buy 120 energy, with
    // 1 purchase made today.
    text = fmt::format(fmt::runtime(pattern), 50, 120, 1);
  } catch (const fmt::format_error& e) {
    engine::Log::error("NSUICanvas::showBuyEnergyConfirmBoard: bad text \"{}\": {}", pattern, e.what());
    // A translation with broken placeholders makes fmt throw; the board then shows the raw pattern
    // instead of failing.
    text = pattern;
  }
  if (auto* board = show<BoardConfirmTemp>(text, std::string())) board->OnConfirm = [] {};
}
