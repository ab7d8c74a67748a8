#pragma once
// HTTP GET and form POST on libcurl's multi interface, without blocking the
// frame: a transfer is started on the main thread and advanced by update(),
// which the client runs itself from a frame-start hook of the engine while a
// transfer is under way (without an engine, the caller runs update()).
//
// Completion (the callback, and done() turning true) happens inside update(),
// so on the main thread. A task waits with
//     co_await engine::waitUntil([&] { return request->done(); });
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class HttpClient;

// One transfer and its outcome. Read it on the main thread.
class HttpRequest {
 public:
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& url() const { return url_; }
  // Finished, whether it succeeded, failed, timed out or was cancelled.
  bool done() const { return done_; }
  // Finished with a reply (of any status) and no transfer error.
  bool ok() const { return done_ && error_.empty(); }
  // Empty unless the transfer failed; names the cause ("timed out", "cancelled", curl's text).
  const std::string& error() const { return error_; }
  bool timedOut() const { return timedOut_; }
  // HTTP status of the reply; 0 while none arrived.
  long status() const { return status_; }
  const std::string& body() const { return body_; }
  // Received share of the announced length, 0..1; 0 while the length is unknown.
  float progress() const;
  std::int64_t bytesReceived() const { return received_; }
  // The announced length, or -1 while unknown.
  std::int64_t bytesTotal() const { return total_; }

  // Stops the transfer; it completes with error "cancelled" (callback included) at once.
  void cancel();
  // Bounds the reply body (0: no bound). A reply announced or grown past it is cut
  // and the transfer fails with an error naming the bound. Set it before the
  // first update() after the request started.
  void setMaxBytes(std::int64_t maxBytes) { maxBytes_ = maxBytes; }
  bool tooLarge() const { return tooLarge_; }
  // The transfer's body sink: appends `n` bytes, or takes none once the bound would be passed.
  std::size_t takeBody(const char* data, std::size_t n);

 private:
  friend class HttpClient;
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}
  std::string url_;
  void* easy_ = nullptr;  // CURL*
  HttpClient* client_ = nullptr;
  std::function<void(HttpRequest&)> completion_;
  std::string postFields_;
  std::string body_;
  std::string error_;
  char errorBuffer_[256] = {};
  long status_ = 0;
  std::int64_t received_ = 0;
  std::int64_t total_ = -1;
  std::int64_t maxBytes_ = 0;
  bool tooLarge_ = false;
  bool done_ = false;
  bool timedOut_ = false;
};

class HttpClient {
 public:
  using Completion = std::function<void(HttpRequest&)>;
  using Fields = std::vector<std::pair<std::string, std::string>>;

  static HttpClient& shared();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // timeoutSeconds <= 0: no time-out. The completion runs inside a later update().
  std::shared_ptr<HttpRequest> get(const std::string& url, float timeoutSeconds = 0, Completion completion = {});
  // application/x-www-form-urlencoded; names and values escaped by escape().
  std::shared_ptr<HttpRequest> postForm(const std::string& url, const Fields& fields, float timeoutSeconds = 0,
                                        Completion completion = {});

  // Advances every transfer without waiting and completes the finished ones.
  void update();
  // Transfers started and not yet completed.
  std::size_t active() const { return active_.size(); }

  // Percent-encoding of a form field (curl_easy_escape).
  static std::string escape(std::string_view text);
  static std::string formBody(const Fields& fields);

 private:
  friend class HttpRequest;
  HttpClient();
  std::shared_ptr<HttpRequest> start(std::shared_ptr<HttpRequest> request, float timeoutSeconds, Completion completion,
                                     const char* method);
  void checkThread(const char* method);
  void finish(HttpRequest& request, int curlCode);
  void cancel(HttpRequest& request);
  void detach(HttpRequest& request);
  void ensureHook();
  void dropHookWhenIdle();

  void* multi_ = nullptr;  // CURLM*
  std::vector<std::shared_ptr<HttpRequest>> active_;
  std::thread::id ownerThread_;
  std::weak_ptr<int> hookToken_;  // alive while the frame-start hook is
  Engine* hookEngine_ = nullptr;
  int hookId_ = 0;
};

}  // namespace engine
