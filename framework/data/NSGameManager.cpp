#include "framework/data/NSGameManager.h"

#include <mutex>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Bundle.h"
#include "engine/resources/Resources.h"

namespace {

struct Statics {
  std::mutex mutex;
  engine::Handle<engine::SceneObject> root;
  std::map<std::string, ABLiist> abList;
};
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
  return it->second.dataPath;
}

std::unique_ptr<engine::Bundle> NSGameManager::openBundle(const std::string& path, const std::string& file,
                                                          std::string& assetName) {
  const size_t slash = path.rfind('/');
  assetName = slash == std::string::npos ? path : path.substr(slash + 1);
  engine::Log::info("abName:" + file);
  auto bundle = engine::Bundle::open(file);
  if (bundle) engine::Log::info("abList_：" + assetName);
  return bundle;
}

void NSGameManager::closeBundle(std::unique_ptr<engine::Bundle>& bundle) {
  bundle->close();
  bundle.reset();
}

int NSGameManager::TargetFrameRate() const { return engine::Engine::current().targetFrameRate(); }
void NSGameManager::setTargetFrameRate(int fps) { engine::Engine::current().setTargetFrameRate(fps); }

const std::string& NSGameManager::deviceUniqueIdentifier() {
  if (deviceUniqueIdentifier_.empty()) deviceUniqueIdentifier_ = engine::Device::uniqueIdentifier();
  return deviceUniqueIdentifier_;
}

void NSGameManager::ScaleTimeTemporarily(float timeScale, float delay) {
  if (isInvoking(ResumeScaleTimeMethodName))
    cancelInvoke(ResumeScaleTimeMethodName);
  else
    oldScaleTime = engine::Time::timeScale();
  engine::Time::setTimeScale(timeScale);
  // Game time runs at `timeScale`, so this many game seconds are `delay` real seconds.
  invoke(ResumeScaleTimeMethodName, timeScale * delay, [this] { ResumeScaleTime(); });
}

void NSGameManager::StopScaleTime() {
  cancelInvoke(ResumeScaleTimeMethodName);
  ResumeScaleTime();
}

void NSGameManager::ResumeScaleTime() { engine::Time::setTimeScale(oldScaleTime); }

std::optional<std::type_index> NSGameManager::popDelayType() {
  if (delayDisplayStack_.empty()) return std::nullopt;
  auto top = delayDisplayStack_.top();
  delayDisplayStack_.pop();
  return top;
}

NSAssetLoader<std::string>::Result NSAssetLoader<std::string>::builtIn(const std::string& path) {
  return engine::Resources::shared().loadText(path);
}
NSAssetLoader<std::string>::Result NSAssetLoader<std::string>::fromBundle(engine::Bundle& b, const std::string& name) {
  return b.loadText(name);
}
NSAssetLoader<std::vector<uint8_t>>::Result NSAssetLoader<std::vector<uint8_t>>::builtIn(const std::string& path) {
  return engine::Resources::shared().loadBytes(path);
}
NSAssetLoader<std::vector<uint8_t>>::Result NSAssetLoader<std::vector<uint8_t>>::fromBundle(engine::Bundle& b,
                                                                                            const std::string& name) {
  return b.loadBytes(name);
}

#define NS_ENGINE_ASSET_LOADER_IMPL(T, LOAD)                                                                     \
  NSAssetLoader<T>::Result NSAssetLoader<T>::builtIn(const std::string& path) {                                  \
    return engine::Resources::shared().LOAD(path);                                                               \
  }                                                                                                              \
  NSAssetLoader<T>::Result NSAssetLoader<T>::fromBundle(engine::Bundle& b, const std::string& name) {            \
    engine::Log::warning("NSGameManager::loadAsset: {} in {} is not a text; bundles hold texts and bytes", name, \
                         b.file());                                                                              \
    return nullptr;                                                                                              \
  }
NS_ENGINE_ASSET_LOADER_IMPL(engine::Texture, loadTexture)
NS_ENGINE_ASSET_LOADER_IMPL(engine::Material, loadMaterial)
NS_ENGINE_ASSET_LOADER_IMPL(engine::AudioClip, loadAudioClip)
NS_ENGINE_ASSET_LOADER_IMPL(engine::Font, loadFont)
