#pragma once
// Abstract base of the application object: scene numbers, the persistent root
// object "_GameManager", the resource loader that prefers downloaded bundles
// over built-in resources, the device identifier, temporary time scaling and a
// stack of board types to show later.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Bundle.h"
#include "framework/data/ABLiist.h"
#include "framework/data/NSEnum.h"

NS_ENUM(NSSceneType, UpgradeApp = 0, Logon = 1, Community = 2, CoreGame = 3, SingleGame = 4, SingleCommunity = 5,
        PuzzleCommunity = 6)

// Resource folders shared by every subsystem.
struct NSResourcePaths {
  static constexpr const char* DynamicReading = "Prefabs/UI/DynamicReading/";  // board templates by type name
  static constexpr const char* Images = "Images/";
  static constexpr const char* Audio = "Audio/";
  static constexpr const char* EmptyTexture = "Images/empty64";
};

// What loadAsset<T> can load: a text, bytes, or an engine resource. Bundles hold texts and bytes.
template <class T>
struct NSAssetLoader;

class NSGameManager : public engine::Component {
 public:
  static constexpr const char* rootName_ = "_GameManager";
  static constexpr const char* ResumeScaleTimeMethodName = "ResumeScaleTime";

  // The persistent root object: remembered, else found by name, else made (surviving loads).
  static engine::SceneObject* findRootObject();

  // The resource at `path` from the bundle the bundle list names for it (when that bundle
  // opens), else the built-in resource. A bundle lacking a text gives nothing; a picture,
  // material, sound or font it lacks, or cannot decode, is the built-in one (with a warning).
  template <class T>
  static typename NSAssetLoader<T>::Result loadAsset(const std::string& path);
  // The first entry for a resource path wins for the rest of the process.
  static void addABList(const ABLiist& entry);
  // Forgets the bundle list and the remembered root object (tests).
  static void resetStatics();

  virtual void LoadSceneLevel(NSSceneType newLevel) = 0;
  void setCurrentSceneLevel(NSSceneType level) { CurrentSceneLevel_ = level; }

  NSSceneType TargetSceneLevel() const { return TargetSceneLevel_; }
  void setTargetSceneLevel(NSSceneType v) { TargetSceneLevel_ = v; }
  NSSceneType CurrentSceneLevel() const { return CurrentSceneLevel_; }
  void setCurrentSceneLevelProperty(NSSceneType v) { CurrentSceneLevel_ = v; }
  NSSceneType LastSceneLevel() const { return LastSceneLevel_; }
  void setLastSceneLevel(NSSceneType v) { LastSceneLevel_ = v; }
  int TargetFrameRate() const;
  void setTargetFrameRate(int fps);

  const std::string& deviceUniqueIdentifier();

  float oldScaleTime = 1.f;
  // 0.1 for 2 seconds of real time.
  void ScaleTimeTemporarily() { ScaleTimeTemporarily(0.1f, 2.f); }
  // Scales time for `delay` seconds of real time. The scale to go back to is remembered only
  // when no restore is pending, so calls in a row go back to the scale before the first.
  void ScaleTimeTemporarily(float timeScale, float delay);
  void StopScaleTime();
  void ResumeScaleTime();

  template <class T>
  void pushDelayType() {
    delayDisplayStack_.push(std::type_index(typeid(T)));
  }
  bool needDelayPop() const { return !delayDisplayStack_.empty(); }
  std::optional<std::type_index> popDelayType();
  void clearDelayTypes() { delayDisplayStack_ = {}; }

 protected:
  NSSceneType TargetSceneLevel_ = NSSceneType::UpgradeApp;
  NSSceneType CurrentSceneLevel_ = NSSceneType::UpgradeApp;
  NSSceneType LastSceneLevel_ = NSSceneType::UpgradeApp;

 private:
  // The bundle file listed for `path`, if any.
  static std::optional<std::string> bundleFor(const std::string& path);
  static std::unique_ptr<engine::Bundle> openBundle(const std::string& path, const std::string& file,
                                                    std::string& assetName);
  static void closeBundle(std::unique_ptr<engine::Bundle>& bundle);
  static void warnBuiltInInstead(const std::string& path, const std::string& file);

  std::string deviceUniqueIdentifier_;
  std::stack<std::type_index> delayDisplayStack_;
};

// Texts and bytes follow the bundle alone: a bundle lacking one gives nothing.
template <>
struct NSAssetLoader<std::string> {
  using Result = std::optional<std::string>;
  static constexpr bool builtInWhenBundleFails = false;
  static Result builtIn(const std::string& path);
  static Result fromBundle(engine::Bundle& bundle, const std::string& name, const std::string& path);
};
template <>
struct NSAssetLoader<std::vector<uint8_t>> {
  using Result = std::optional<std::vector<uint8_t>>;
  static constexpr bool builtInWhenBundleFails = false;
  static Result builtIn(const std::string& path);
  static Result fromBundle(engine::Bundle& bundle, const std::string& name, const std::string& path);
};
// Pictures, materials, sounds and fonts are made from the bundle entry's bytes and keep
// them; an entry the bundle lacks or that does not decode gives the built-in resource,
// so a broken download never leaves a sound silent or a picture blank.
#define NS_ENGINE_ASSET_LOADER(T)                                                                       \
  template <>                                                                                           \
  struct NSAssetLoader<T> {                                                                             \
    using Result = std::shared_ptr<T>;                                                                  \
    static constexpr bool builtInWhenBundleFails = true;                                                \
    static Result builtIn(const std::string& path);                                                     \
    static Result fromBundle(engine::Bundle& bundle, const std::string& name, const std::string& path); \
  };
NS_ENGINE_ASSET_LOADER(engine::Texture)
NS_ENGINE_ASSET_LOADER(engine::Material)
NS_ENGINE_ASSET_LOADER(engine::AudioClip)
NS_ENGINE_ASSET_LOADER(engine::Font)
#undef NS_ENGINE_ASSET_LOADER

template <class T>
typename NSAssetLoader<T>::Result NSGameManager::loadAsset(const std::string& path) {
  if (auto file = bundleFor(path)) {
    std::string assetName;
    if (auto bundle = openBundle(path, *file, assetName)) {
      auto asset = NSAssetLoader<T>::fromBundle(*bundle, assetName, path);
      closeBundle(bundle);
      if (asset || !NSAssetLoader<T>::builtInWhenBundleFails) return asset;
      warnBuiltInInstead(path, *file);
    }
  }
  return NSAssetLoader<T>::builtIn(path);
}
