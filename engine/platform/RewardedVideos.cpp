/*
 * Offers rewarded videos through one replaceable service and reports their progress to a single
 * listener. Notices go through the main thread queue, so the listener hears of an event after the
 * call that caused it. The base class does nothing, the development version plays through an
 * optional presenter, and the scripted version follows preset outcomes and logs its calls. In both
 * working versions a show needs initialize first and is refused while another is running.
 */
#include "engine/platform/RewardedVideos.h"

#include <mutex>

#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {
std::unique_ptr<RewardedVideos>& slot() {
  static std::unique_ptr<RewardedVideos> s;
  return s;
}
// The slot does not own the listener, so it must be cleared with setListener(nullptr) before the
// listener is destroyed.
struct ListenerSlot {
  std::mutex mutex;
  RewardedVideoListener* listener = nullptr;
};
ListenerSlot& listenerSlot() {
  static ListenerSlot l;
  return l;
}
// Runs `f` with the listener of the moment the notice is handed over.
template <typename F>
void postToListener(F f) {
  MainThreadQueue::shared().post([f = std::move(f)] {
    // The pointer is read under the lock, but the lock is free again when f runs, so a listener
    // may replace itself. Without a listener the notice is dropped.
    if (auto* l = RewardedVideos::listener()) f(*l);
  });
}
}  // namespace

RewardedVideos& RewardedVideos::shared() {
  auto& s = slot();
  if (!s) s = std::make_unique<RewardedVideos>();
  return *s;
}

// The former service is destroyed here, which ends references taken from shared().
void RewardedVideos::install(std::unique_ptr<RewardedVideos> sdk) { slot() = std::move(sdk); }

void RewardedVideos::setListener(RewardedVideoListener* listener) {
  auto& l = listenerSlot();
  std::lock_guard lock(l.mutex);
  l.listener = listener;
}

RewardedVideoListener* RewardedVideos::listener() {
  auto& l = listenerSlot();
  std::lock_guard lock(l.mutex);
  return l.listener;
}

void RewardedVideos::initialize(const std::string&, bool, bool) {}
void RewardedVideos::setDebugMode(bool) {}
void RewardedVideos::load(const std::string&) {}
bool RewardedVideos::isReady(const std::string&) const { return false; }
void RewardedVideos::show(const std::string&) {}

void RewardedVideos::notifyReady(const std::string& id) {
  postToListener([id](RewardedVideoListener& l) { l.onAdReady(id); });
}
void RewardedVideos::notifyError(const std::string& message) {
  postToListener([message](RewardedVideoListener& l) { l.onAdDidError(message); });
}
void RewardedVideos::notifyStart(const std::string& id) {
  postToListener([id](RewardedVideoListener& l) { l.onAdDidStart(id); });
}
void RewardedVideos::notifyFinish(const std::string& id, ShowResult result) {
  postToListener([id, result](RewardedVideoListener& l) { l.onAdDidFinish(id, result); });
}

void DevelopmentRewardedVideos::initialize(const std::string&, bool, bool) { initialized_ = true; }

void DevelopmentRewardedVideos::load(const std::string& placementId) {
  // Loading before initialize is ignored without an error notice.
  if (initialized_) notifyReady(placementId);
}

bool DevelopmentRewardedVideos::isReady(const std::string&) const { return initialized_; }

void DevelopmentRewardedVideos::show(const std::string& placementId) {
  if (!initialized_ || *showing_) {
    notifyError("cannot show " + placementId);
    return;
  }
  *showing_ = true;
  notifyStart(placementId);
  // The callback shares the flag instead of holding this object, so a presenter may still call it
  // after the service has been replaced.
  std::shared_ptr<bool> showing = showing_;
  auto done = [showing, placementId, ended = std::make_shared<bool>(false)](ShowResult result) {
    // Each show has its own ended flag, so a repeated call sends no second finish and cannot clear
    // the showing state of a later video.
    if (*ended) return;
    *ended = true;
    *showing = false;
    notifyFinish(placementId, result);
  };
  if (presenter_) {
    presenter_(placementId, done);
  } else {
    // With no presenter the video counts as watched at once, so start and finish are both posted
    // within this call.
    done(ShowResult::Finished);
  }
}

void ScriptedRewardedVideos::initialize(const std::string& gameId, bool testMode, bool perPlacementLoad) {
  calls_.push_back("initialize:" + gameId + ":test=" + (testMode ? "1" : "0") +
                   ":perPlacement=" + (perPlacementLoad ? "1" : "0"));
  initialized_ = true;
}

void ScriptedRewardedVideos::setDebugMode(bool on) { calls_.push_back(std::string("debug:") + (on ? "1" : "0")); }

void ScriptedRewardedVideos::load(const std::string& placementId) {
  calls_.push_back("load:" + placementId);
  if (!initialized_) {
    notifyError("load " + placementId + " before initialisation");
  } else if (loadsSucceed_) {
    makeReady(placementId);
  } else {
    notifyError("no fill for " + placementId);
  }
}

void ScriptedRewardedVideos::makeReady(const std::string& placementId) {
  // Readiness is recorded before the notice and without checking initialization; show still
  // refuses until initialize has run.
  ready_.insert(placementId);
  notifyReady(placementId);
}

bool ScriptedRewardedVideos::isReady(const std::string& placementId) const { return ready_.count(placementId) != 0; }

void ScriptedRewardedVideos::show(const std::string& placementId) {
  calls_.push_back("show:" + placementId);
  // A refused show leaves a ready placement ready, because it is used up only after this test.
  if (!initialized_ || showing_ || !isReady(placementId)) {
    notifyError("cannot show " + placementId);
    return;
  }
  // A shown video is used up; the placement needs another load.
  ready_.erase(placementId);
  showing_ = true;
  current_ = placementId;
  notifyStart(placementId);
  // The hold covers one show only: the video stays open until finishShowing is called, and the
  // next one ends by itself again.
  if (hold_) {
    hold_ = false;
    return;
  }
  finishShowing(showResult_);
}

void ScriptedRewardedVideos::finishShowing(ShowResult result) {
  // Without a running video there is nothing to end, so a second call posts no further finish.
  if (!showing_) return;
  showing_ = false;
  notifyFinish(current_, result);
}

}  // namespace engine
