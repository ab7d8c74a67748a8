#pragma once
// The phone's native layer beside the game (payment partner, advertising
// identifier, download page, messaging apps). The game calls its entry points
// by name with one text argument; the native layer answers with texts
// "code$payload" that reach the receiver on the main thread, at the next drain
// of the MainThreadQueue. On Linux there is no native layer: calls do nothing.
// The partner payment is the entry point kPay with the payment request JSON;
// its outcome comes back as an answer like any other.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class NativeBridge {
 public:
  using Receiver = std::function<void(const std::string& message)>;

  static constexpr const char* kInit = "_initSDK";
  static constexpr const char* kPay = "_payIOS";
  static constexpr const char* kDownloadNewVersion = "_downloadNewVersion";
  static constexpr const char* kAddQQGroup = "_addQQGroup";
  static constexpr const char* kGetNewIDFA = "_getNewIDFA";

  // The bridge in use: the do-nothing one unless another was installed.
  static NativeBridge& shared();
  // Puts `bridge` in use; nullptr puts the do-nothing one back.
  static void install(std::unique_ptr<NativeBridge> bridge);

  // Who gets the native answers (the game's bridge component); empty drops them.
  static void setReceiver(Receiver receiver);
  // An answer from the native layer, from any thread; handed to the receiver
  // on the main thread.
  static void deliver(std::string message);

  virtual ~NativeBridge() = default;
  virtual void call(const std::string& entryPoint, const std::string& argument);
};

// A native layer for tests: records every call and answers the calls it was told to.
class ScriptedNativeBridge : public NativeBridge {
 public:
  struct Call {
    std::string entryPoint, argument;
  };

  void call(const std::string& entryPoint, const std::string& argument) override;
  // The next call of `entryPoint` is answered with `message` (answers queue up in order).
  void answerNext(const std::string& entryPoint, std::string message);
  std::vector<Call> calls() const;
  void clearCalls();

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::map<std::string, std::deque<std::string>> answers_;
};

}  // namespace engine
