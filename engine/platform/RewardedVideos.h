#pragma once
// The rewarded-video advertising SDK: initialise with a game id, load
// placements one by one, ask whether one is ready or a video is showing, show
// one. Its notices (ready, error, started, finished with a result) reach the
// listener on the main thread, at the next drain of the MainThreadQueue. On
// Linux the SDK is not supported: nothing initialises, loads or shows. The
// development form (chosen by a setting) is always ready and hands each video
// to a presenter that shows a placeholder and reports how it ended.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void onAdReady(const std::string& placementId) = 0;
  virtual void onAdDidError(const std::string& message) = 0;
  virtual void onAdDidStart(const std::string& placementId) = 0;
  virtual void onAdDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class RewardedVideos {
 public:
  static RewardedVideos& shared();
  // Puts `sdk` in use; nullptr puts the unsupported one back.
  static void install(std::unique_ptr<RewardedVideos> sdk);
  // The listener that gets the notices; nullptr stops them. A listener that
  // goes away clears itself first: a notice still queued then reaches nobody.
  static void setListener(RewardedVideoListener* listener);
  static RewardedVideoListener* listener();

  virtual ~RewardedVideos() = default;
  virtual bool isSupported() const { return false; }
  virtual bool isInitialized() const { return false; }
  virtual void initialize(const std::string& gameId, bool testMode, bool perPlacementLoad);
  virtual void setDebugMode(bool on);
  virtual void load(const std::string& placementId);
  virtual bool isReady(const std::string& placementId) const;
  virtual bool isShowing() const { return false; }
  virtual void show(const std::string& placementId);

 protected:
  // Queue a notice for the main thread; safe from any thread.
  static void notifyReady(const std::string& placementId);
  static void notifyError(const std::string& message);
  static void notifyStart(const std::string& placementId);
  static void notifyFinish(const std::string& placementId, ShowResult result);
};

// The development SDK: supported, every loaded placement ready at once, a shown video handed to the
// presenter (the caller's placeholder; none: finished at once), and Finished or what the presenter
// reports sent when it ends. Calls come on the main thread.
class DevelopmentRewardedVideos : public RewardedVideos {
 public:
  // Shows the video of `placementId` and calls `done` once with how it ended.
  using Presenter = std::function<void(const std::string& placementId, std::function<void(ShowResult)> done)>;
  explicit DevelopmentRewardedVideos(Presenter presenter = {}) : presenter_(std::move(presenter)) {}

  bool isSupported() const override { return true; }
  bool isInitialized() const override { return initialized_; }
  void initialize(const std::string& gameId, bool testMode, bool perPlacementLoad) override;
  void load(const std::string& placementId) override;
  bool isReady(const std::string& placementId) const override;
  bool isShowing() const override { return *showing_; }
  void show(const std::string& placementId) override;

 private:
  Presenter presenter_;
  bool initialized_ = false;
  // Shared with the presenter's callback, which may outlive this SDK.
  std::shared_ptr<bool> showing_ = std::make_shared<bool>(false);
};

// An SDK for tests: supported, records every call, makes a loaded placement
// ready (or fails the load), and ends each shown video with the result set.
class ScriptedRewardedVideos : public RewardedVideos {
 public:
  bool isSupported() const override { return true; }
  bool isInitialized() const override { return initialized_; }
  void initialize(const std::string& gameId, bool testMode, bool perPlacementLoad) override;
  void setDebugMode(bool on) override;
  void load(const std::string& placementId) override;
  bool isReady(const std::string& placementId) const override;
  bool isShowing() const override { return showing_; }
  void show(const std::string& placementId) override;

  // Calls as texts: "initialize:<gameId>:test=<0|1>:perPlacement=<0|1>",
  // "debug:<0|1>", "load:<id>", "show:<id>".
  const std::vector<std::string>& calls() const { return calls_; }
  // Loads answer ready (the default) or an error notice.
  void setLoadsSucceed(bool succeed) { loadsSucceed_ = succeed; }
  // Result of the videos shown from now on (Finished unless set).
  void setShowResult(ShowResult result) { showResult_ = result; }
  // Leaves the next shown video running until finishShowing() is called.
  void holdNextShow() { hold_ = true; }
  void finishShowing(ShowResult result);
  // Makes a placement ready as if the network had loaded it.
  void makeReady(const std::string& placementId);

 private:
  bool initialized_ = false;
  bool loadsSucceed_ = true;
  bool hold_ = false;
  bool showing_ = false;
  ShowResult showResult_ = ShowResult::Finished;
  std::string current_;
  std::set<std::string> ready_;
  std::vector<std::string> calls_;
};

}  // namespace engine
