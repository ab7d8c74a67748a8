/*
 * Finds or creates the persistent root object, ties resource paths to bundle files, and slows game
 * time with a delayed restore. The loadAsset template in the header drives the loading helpers
 * here: bundleFor names the file, openBundle opens it, a loader's fromBundle reads the entry,
 * closeBundle ends it, and builtIn serves what no bundle supplied. The bundle list and the
 * remembered root are shared by the whole process behind one mutex. The time scale to restore, the
 * device identifier and the delayed types belong to the instance and take no lock.
 */
#include "framework/data/NSGameManager.h"

#include <mutex>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Bundle.h"
#include "engine/resources/MemoryAssets.h"
#include "engine/resources/Resources.h"

namespace {

// The root is kept as a handle rather than a pointer, so findRootObject asks for the object on
// every call and searches by name again once the handle gives null.
struct Statics {
  std::mutex mutex;
  engine::Handle<engine::SceneObject> root;
  std::map<std::string, ABLiist> abList;
};
// A function-local static is built on the first call, so other static initialisers may already use
// it, and the language makes that construction thread-safe.
Statics& statics() {
  static Statics s;
  return s;
}

}  // namespace

engine::SceneObject* NSGameManager::findRootObject() {
  auto& s = statics();
  std::lock_guard lock(s.mutex);
  if (auto* root = s.root.get()) return root;
  engine::SceneObject* root = engine::SceneObject::find(rootName_);
  // Only an object made here is marked to survive loads; one found by name is taken as it is. The
  // lock is held from the check to the assignment, so two callers cannot both create a root.
  if (!root) {
    root = engine::SceneObject::create(rootName_);
    root->markSurvivesLoad();
  }
  s.root = root;
  return root;
}

void NSGameManager::addABList(const ABLiist& entry) {
  auto& s = statics();
  std::lock_guard lock(s.mutex);
  // emplace leaves an existing key untouched, which is what makes the first entry win; assigning
  // by index would let a later one replace it.
  s.abList.emplace(entry.abSource, entry);
}

void NSGameManager::resetStatics() {
  auto& s = statics();
  std::lock_guard lock(s.mutex);
  s.abList.clear();
  s.root.reset();
}

std::optional<std::string> NSGameManager::bundleFor(const std::string& path) {
  auto& s = statics();
  std::lock_guard lock(s.mutex);
  auto it = s.abList.find(path);
  if (it == s.abList.end()) return std::nullopt;
  // The path is returned as a copy, so the caller can open the bundle after the lock is released.
  return it->second.dataPath;
}

std::unique_ptr<engine::Bundle> NSGameManager::openBundle(const std::string& path, const std::string& file,
                                                          std::string& assetName) {
  const size_t slash = path.rfind('/');
  // Entries are looked up by the last path segment: "Images/empty64" gives "empty64", and a path
  // without a slash is used whole.
  assetName = slash == std::string::npos ? path : path.substr(slash + 1);
  engine::Log::info("abName:" + file);
  auto bundle = engine::Bundle::open(file);
  if (bundle) engine::Log::info("abList_：" + assetName);
  return bundle;
}

void NSGameManager::warnBuiltInInstead(const std::string& path, const std::string& file) {
  engine::Log::warning("NSGameManager::loadAsset: {} from {} could not be used; the built-in one stands in", path,
                       file);
}

// Needs a non-null pointer; loadAsset calls it only after openBundle has succeeded, and before it
// decides on the built-in resource.
void NSGameManager::closeBundle(std::unique_ptr<engine::Bundle>& bundle) {
  bundle->close();
  bundle.reset();
}

int NSGameManager::TargetFrameRate() const { return engine::Engine::current().targetFrameRate(); }
void NSGameManager::setTargetFrameRate(int fps) { engine::Engine::current().setTargetFrameRate(fps); }

const std::string& NSGameManager::deviceUniqueIdentifier() {
  // The device is asked on first use and the answer kept. An empty answer counts as not yet known,
  // so the next call asks again.
  if (deviceUniqueIdentifier_.empty()) deviceUniqueIdentifier_ = engine::Device::uniqueIdentifier();
  return deviceUniqueIdentifier_;
}

// With the scale at 1, a call with 0.1 and 2 remembers 1 and schedules the restore after 0.2 game
// seconds. A second call while that is pending cancels it and keeps 1; reading the current scale
// then would remember 0.1 and leave the game slow.
void NSGameManager::ScaleTimeTemporarily(float timeScale, float delay) {
  if (isInvoking(ResumeScaleTimeMethodName))
    cancelInvoke(ResumeScaleTimeMethodName);
  else
    oldScaleTime = engine::Time::timeScale();
  engine::Time::setTimeScale(timeScale);
  // Game time runs at `timeScale`, so this many game seconds are `delay` real seconds.
  invoke(ResumeScaleTimeMethodName, timeScale * delay, [this] { ResumeScaleTime(); });
}

// Cancelling first keeps the scheduled restore from firing later over a scale set in the meantime.
void NSGameManager::StopScaleTime() {
  cancelInvoke(ResumeScaleTimeMethodName);
  ResumeScaleTime();
}

void NSGameManager::ResumeScaleTime() { engine::Time::setTimeScale(oldScaleTime); }

std::optional<std::type_index> NSGameManager::popDelayType() {
  // Calling top or pop on an empty std::stack is undefined, so the empty case is answered first.
  // The type pushed last comes out first.
  if (delayDisplayStack_.empty()) return std::nullopt;
  auto top = delayDisplayStack_.top();
  delayDisplayStack_.pop();
  return top;
}

NSAssetLoader<std::string>::Result NSAssetLoader<std::string>::builtIn(const std::string& path) {
  return engine::Resources::shared().loadText(path);
}
// The unnamed path parameter is not needed for texts; it gives all loaders one signature, so that
// loadAsset can call them alike.
NSAssetLoader<std::string>::Result NSAssetLoader<std::string>::fromBundle(engine::Bundle& b, const std::string& name,
                                                                          const std::string&) {
  return b.loadText(name);
}
NSAssetLoader<std::vector<uint8_t>>::Result NSAssetLoader<std::vector<uint8_t>>::builtIn(const std::string& path) {
  return engine::Resources::shared().loadBytes(path);
}
NSAssetLoader<std::vector<uint8_t>>::Result NSAssetLoader<std::vector<uint8_t>>::fromBundle(engine::Bundle& b,
                                                                                            const std::string& name,
                                                                                            const std::string&) {
  return b.loadBytes(name);
}

namespace {
// The asset `name` of a bundle made by `make` from its bytes; null (and why, logged) when
// the bundle lacks it or the bytes are not of that kind.
template <class Make>
auto fromBundleBytes(engine::Bundle& b, const std::string& name, const std::string& path, const char* kind, Make make)
    -> decltype(make(path, std::vector<uint8_t>{})) {
  auto bytes = b.loadBytes(name);
  // Null tells loadAsset to turn to the built-in resource. The trailing return type lets this
  // nullptr convert to the pointer type that make returns.
  if (!bytes) {
    engine::Log::warning("NSGameManager::loadAsset: {} has no {}", b.file(), name);
    return nullptr;
  }
  auto asset = make(path, std::move(*bytes));
  if (!asset) engine::Log::warning("NSGameManager::loadAsset: {} in {} is not a {}", name, b.file(), kind);
  return asset;
}
}  // namespace

// Defines the two functions that NS_ENGINE_ASSET_LOADER declares in the header, so a new asset
// type needs a line in both lists. LOAD is a member of engine::Resources, MAKE builds the asset
// from a path and bytes, and KIND appears only in the warning.
#define NS_ENGINE_ASSET_LOADER_IMPL(T, LOAD, MAKE, KIND)                                               \
  NSAssetLoader<T>::Result NSAssetLoader<T>::builtIn(const std::string& path) {                        \
    return engine::Resources::shared().LOAD(path);                                                     \
  }                                                                                                    \
  NSAssetLoader<T>::Result NSAssetLoader<T>::fromBundle(engine::Bundle& b, const std::string& name,    \
                                                        const std::string& path) {                     \
    return fromBundleBytes(b, name, path, KIND, [](const std::string& p, std::vector<uint8_t> bytes) { \
      return MAKE(p, std::move(bytes));                                                                \
    });                                                                                                \
  }
NS_ENGINE_ASSET_LOADER_IMPL(engine::Texture, loadTexture, engine::textureFromBytes, "PNG image")
NS_ENGINE_ASSET_LOADER_IMPL(engine::Material, loadMaterial, engine::materialFromBytes, "material")
NS_ENGINE_ASSET_LOADER_IMPL(engine::AudioClip, loadAudioClip, engine::audioClipFromBytes, "sound")
NS_ENGINE_ASSET_LOADER_IMPL(engine::Font, loadFont, engine::fontFromBytes, "font")
