/*
 * Runs HTTP downloads and form posts side by side on one thread by means of a curl multi handle.
 * get() and postForm() build a request and pass it to start(), which configures a curl handle and
 * queues it; the network work happens in update(), which a frame-start hook calls when an engine
 * exists. update() collects ended transfers, stores their outcome through finish(), detaches them
 * and then runs their completions. active_ shares ownership of each request while curl holds raw
 * pointers to it. checkThread() ties these calls to the first thread that makes one.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<HttpRequest*>(user);
  return r->takeBody(data, size * count);
}

CURL* easyOf(const HttpRequest* r, void* easy) {
  (void)r;
  return static_cast<CURL*>(easy);
}

}  // namespace

HttpRequest::~HttpRequest() {
  // By now the handle has left the multi handle, because active_ keeps a request alive until it is
  // detached.
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

std::size_t HttpRequest::takeBody(const char* data, std::size_t n) {
  // A bound of 0 or less means no limit, and a body that ends exactly on the bound is accepted:
  // with 100 allowed and 90 stored, 10 more bytes pass and 11 do not.
  if (maxBytes_ > 0 && static_cast<std::int64_t>(body_.size() + n) > maxBytes_) {
    tooLarge_ = true;
    return 0;  // curl ends the transfer with a write error
  }
  body_.append(data, n);
  return n;
}

float HttpRequest::progress() const {
  // Without a known length there is no fraction to give, so the value jumps from 0 to 1 on
  // success; an empty body ends at 1 as well.
  if (total_ <= 0) return done_ && error_.empty() ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(static_cast<double>(received_) / static_cast<double>(total_)), 0.0f, 1.0f);
}

void HttpRequest::cancel() {
  // client_ is null once the request is detached or the client is gone, so a late or repeated call
  // does nothing.
  if (!done_ && client_) client_->cancel(*this);
}

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) throw std::runtime_error("HttpClient::HttpClient: curl_multi_init failed");
}

HttpClient::~HttpClient() {
  for (auto& r : active_) {
    // Handles must leave the multi handle before it is cleaned up. Requests that callers still
    // hold lose their client_ pointer, and their completions are not run.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r->easy_));
    r->client_ = nullptr;
  }
  active_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::checkThread(const char* method) {
  // The first thread that uses the client is taken as the main thread.
  if (ownerThread_ == std::thread::id{}) ownerThread_ = std::this_thread::get_id();
  if (ownerThread_ != std::this_thread::get_id()) {
    throw std::logic_error(fmt::format("HttpClient::{}: called off the main thread", method));
  }
}

std::string HttpClient::escape(std::string_view text) {
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) throw std::runtime_error("HttpClient::escape: curl_easy_escape failed");
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

// Joins escaped pairs in the order of fields: q = "a b" and n = "1" give "q=a%20b&n=1".
std::string HttpClient::formBody(const Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += escape(name);
    out += '=';
    out += escape(value);
  }
  return out;
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, float timeoutSeconds, Completion completion) {
  checkThread("get");
  return start(std::shared_ptr<HttpRequest>(new HttpRequest(url)), timeoutSeconds, std::move(completion), "GET");
}

std::shared_ptr<HttpRequest> HttpClient::postForm(const std::string& url, const Fields& fields, float timeoutSeconds,
                                                  Completion completion) {
  checkThread("postForm");
  auto request = std::shared_ptr<HttpRequest>(new HttpRequest(url));
  request->postFields_ = formBody(fields);
  return start(std::move(request), timeoutSeconds, std::move(completion), "POST");
}

std::shared_ptr<HttpRequest> HttpClient::start(std::shared_ptr<HttpRequest> request, float timeoutSeconds,
                                               Completion completion, const char* method) {
  CURL* easy = curl_easy_init();
  if (!easy) throw std::runtime_error("HttpClient::start: curl_easy_init failed");
  request->easy_ = easy;
  request->client_ = this;
  request->completion_ = std::move(completion);
  HttpRequest* r = request.get();
  curl_easy_setopt(easy, CURLOPT_URL, r->url_.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Addresses come from downloaded lists: only the web schemes, never file: or others.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // The request owns both this buffer and the handle that writes to it, so the buffer lives as
  // long as curl needs it.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, r);
  // Progress reports are off by default in curl, and the callback below would not run without
  // this.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(
      easy, CURLOPT_XFERINFOFUNCTION,
      +[](void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) -> int {
        auto* req = static_cast<HttpRequest*>(user);
        req->received_ = dlNow;
        if (dlTotal > 0) req->total_ = dlTotal;
        // A length announced past the bound ends the transfer before its body arrives.
        if (req->maxBytes_ > 0 && dlTotal > req->maxBytes_) {
          req->tooLarge_ = true;
          return 1;
        }
        return 0;
      });
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, r);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, r);
  if (timeoutSeconds > 0) {
    // curl reads 0 as no timeout, so a tiny value such as 0.0004 s, which truncates to 0 ms, is
    // raised to 1.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeoutSeconds * 1000.0f)));
  }
  if (std::string_view(method) == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The size must be set before the body is copied, or curl would measure the text up to its
    // first zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r->postFields_.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r->postFields_.c_str());
  }
  const CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
  if (added != CURLM_OK) {
    throw std::runtime_error(
        fmt::format("HttpClient::start: curl_multi_add_handle failed: {}", curl_multi_strerror(added)));
  }
  active_.push_back(request);
  ensureHook();
  return request;
}

// Like physics, the client drives itself while it has work: a frame-start hook on the engine
// that runs while a transfer is under way, removed once none is.
// The hook holds a token: once the engine that ran it is gone (or the hook was removed), the
// token has expired and a later transfer adds a hook to the engine of its time.
void HttpClient::ensureHook() {
  // Without an engine nothing calls update() by itself, so the caller has to; with a live hook, a
  // second one would be superfluous.
  if (!Engine::exists() || !hookToken_.expired()) return;
  auto token = std::make_shared<int>(0);
  // hookToken_ only observes the token. Once this method returns, the hook's closure is what keeps
  // it alive, so the token dies with the hook.
  hookToken_ = token;
  hookEngine_ = &Engine::current();
  hookId_ = hookEngine_->addHook(Engine::Hook::FrameStart, [this, token] { update(); });
}

void HttpClient::dropHookWhenIdle() {
  if (!active_.empty() || hookToken_.expired()) return;
  if (Engine::exists() && &Engine::current() == hookEngine_) hookEngine_->removeHook(hookId_);
  hookToken_.reset();
  hookEngine_ = nullptr;
  hookId_ = 0;
}

void HttpClient::detach(HttpRequest& request) {
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), easyOf(&request, request.easy_));
  request.client_ = nullptr;
}

void HttpClient::finish(HttpRequest& r, int code) {
  const auto curlCode = static_cast<CURLcode>(code);
  long status = 0;
  curl_easy_getinfo(easyOf(&r, r.easy_), CURLINFO_RESPONSE_CODE, &status);
  r.status_ = status;
  r.received_ = static_cast<std::int64_t>(r.body_.size());
  // An HTTP status such as 404 still counts as success here, since curl is not told to fail on it;
  // callers have to look at the status.
  if (curlCode == CURLE_OK) {
    if (r.total_ < 0) r.total_ = r.received_;
  } else if (r.tooLarge_) {
    // Tested before other failures because curl itself reports just a write error or an aborted
    // callback; the partial body is dropped.
    r.error_ = fmt::format("larger than {} bytes", r.maxBytes_);
    r.body_.clear();
  } else {
    r.timedOut_ = curlCode == CURLE_OPERATION_TIMEDOUT;
    r.error_ = r.timedOut_
                   ? std::string("timed out")
                   : (r.errorBuffer_[0] ? std::string(r.errorBuffer_) : std::string(curl_easy_strerror(curlCode)));
  }
  r.done_ = true;
}

void HttpClient::update() {
  checkThread("update");
  if (active_.empty()) return;
  int running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  std::vector<std::shared_ptr<HttpRequest>> finished;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    HttpRequest* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    auto it = std::find_if(active_.begin(), active_.end(), [raw](const auto& p) { return p.get() == raw; });
    if (it == active_.end()) continue;
    finish(**it, msg->data.result);
    finished.push_back(*it);
  }
  // Detaching waits until every message is read, because removing a handle invalidates the
  // messages curl returned for it.
  for (auto& r : finished) {
    detach(*r);
    active_.erase(std::remove(active_.begin(), active_.end(), r), active_.end());
  }
  dropHookWhenIdle();
  // Completions may start new transfers, so they run after the bookkeeping.
  for (auto& r : finished) {
    // Moved out first so that it runs at most once and whatever it captured is released
    // afterwards, even if that is the request itself.
    auto completion = std::move(r->completion_);
    r->completion_ = nullptr;
    if (completion) completion(*r);
  }
}

void HttpClient::cancel(HttpRequest& r) {
  checkThread("cancel");
  auto it = std::find_if(active_.begin(), active_.end(), [&r](const auto& p) { return p.get() == &r; });
  if (it == active_.end()) return;
  // Holds a reference, since erasing the entry could otherwise destroy r while it is still in use.
  auto keep = *it;
  detach(r);
  active_.erase(it);
  r.error_ = "cancelled";
  r.done_ = true;
  auto completion = std::move(r.completion_);
  r.completion_ = nullptr;
  if (completion) completion(r);
}

}  // namespace engine
