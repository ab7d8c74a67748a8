/*
 * Carries a record through one request: async builds the message and queues it, and onCallback
 * fills the record, clears the busy flag and runs the callback. sync wraps this in a coroutine
 * that waits frame by frame. One record can have only one request at a time.
 */
#include "app/net/NSAsyncNetEntity.h"

#include "app/net/NSPomeloManager.h"
#include "engine/core/Log.h"

void NSAsyncNetEntity::describe(NSClassBuilder<NSAsyncNetEntity>& c) {
  c.field("errorCode", &NSAsyncNetEntity::errorCode, NSAsyncResponseAttribute);
}

NSAsyncNetEntity::NSAsyncNetEntity() = default;
NSAsyncNetEntity::NSAsyncNetEntity(std::string r) : route(std::move(r)) {}

// A copy is a new record: it shares neither the request in flight nor its callback.
NSAsyncNetEntity::NSAsyncNetEntity(const NSAsyncNetEntity& other)
    : NSJsonEntity(other), route(other.route), errorCode(other.errorCode), received_(other.received_) {}

NSAsyncNetEntity& NSAsyncNetEntity::operator=(const NSAsyncNetEntity& other) {
  if (this == &other) return *this;
  NSJsonEntity::operator=(other);
  route = other.route;
  errorCode = other.errorCode;
  received_ = other.received_;
  return *this;
}

engine::Task NSAsyncNetEntity::sync() {
  if (busy_) {
    engine::Log::warning("NSAsyncNetEntity({0})::sync: current ins is busy!", typeName());
    co_return;
  }
  async();
  while (busy_) co_await engine::endOfFrame();
}

bool NSAsyncNetEntity::async(Callback callback) {
  if (busy_) return false;
  std::weak_ptr<int> alive = alive_;
  // The body is built now, so later changes to the request members do not affect this request. The
  // token is tested before this is used, as the record may be gone by then.
  NSPomeloMessage message(route, ToRequestJson(), [this, alive](const nlohmann::json& data) {
    if (alive.lock()) onCallback(&data);
  });
  message.dropped = [this, alive](int code) {
    if (!alive.lock()) return;
    // A dropped request is turned into a reply of its own: code 7 becomes {"errorCode": 7} and
    // takes the normal path, so sync() stops waiting.
    const nlohmann::json failure{{"errorCode", code}};
    onCallback(&failure);
  };
  // All state is set before Enqueue, so even an answer delivered during that call finds the record
  // ready and is not overwritten afterwards.
  busy_ = true;
  errorCode = 0;
  callback_ = std::move(callback);
  NSPomeloManager::current()->Enqueue(std::move(message));
  return true;
}

void NSAsyncNetEntity::onCallback(const nlohmann::json* data) {
  if (data && !data->is_null())
    unarchive(*data);
  else
    errorCode = NoDataErrorCode;
  busy_ = false;
  // The callback is moved out and busy is cleared first, so it can start a new request on this
  // record without its new callback being lost.
  Callback cb = std::move(callback_);
  callback_ = nullptr;
  if (cb) cb(*this);
}

void NSAsyncNetEntity::unarchive(const nlohmann::json& data) {
  received_.clear();
  if (data.is_object()) {
    for (const NSMember* m : classInfo().members()) {
      if (!m->has(NSAsyncResponseAttribute)) continue;
      auto it = data.find(m->name());
      // A key with null counts as not received, but 0, an empty string or an empty array counts as
      // received.
      if (it != data.end() && !it->is_null()) received_.insert(m->name());
    }
  }
  NSJsonEntity::unarchive(data);
}
