#pragma once
// A record that is at once one request to the game server and its reply. The
// record's class fixes the route; members marked NSAsyncRequestAttribute make
// up the request body, members marked NSAsyncResponseAttribute are filled from
// the reply (JSON keys are the member names). A board creates a record, sets
// its request members and waits for sync():
//
//     auto rec = std::make_shared<UseItemWrapper>();
//     rec->itemId = 301;
//     co_await rec->sync();            // the caller keeps `rec` alive meanwhile
//     if (!rec->hasServerError()) rec->syncToMemory();
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Task.h"
#include "framework/data/NSJsonEntity.h"

// The member markers of request records (NSMark values under the names the records use).
inline constexpr uint32_t NSAsyncRequestAttribute = NSMark::AsyncRequest;
inline constexpr uint32_t NSAsyncResponseAttribute = NSMark::AsyncResponse;
inline constexpr uint32_t NSSyncAllAttribute = NSMark::SyncAll;

class NSAsyncNetEntity : public NSJsonEntity {
  NS_CLASS(NSAsyncNetEntity, NSJsonEntity)

 public:
  using Callback = std::function<void(NSAsyncNetEntity&)>;

  // Code of a reply that was delivered without data.
  static constexpr int NoDataErrorCode = 499;

  NSAsyncNetEntity(const NSAsyncNetEntity& other);
  NSAsyncNetEntity& operator=(const NSAsyncNetEntity& other);
  ~NSAsyncNetEntity() override = default;

  // Set by each record class's constructor; never mapped.
  std::string route;
  // 0 after a successful reply; the server's or the client's failure code otherwise.
  int errorCode = 0;

  // A request of this record is queued or in flight.
  bool busy() const { return busy_; }
  bool hasServerError() const { return errorCode != 0; }

  // Sends the record and waits until the reply (or the error answer) has been delivered. On a
  // busy record it logs a warning and ends at once. The coroutine refers to this record: keep
  // the record alive until the task has finished.
  engine::Task sync();
  // Queues the request; false (and nothing sent) while busy. `callback` runs once on the main
  // thread when the reply has been delivered.
  bool async(Callback callback = {});
  // Delivers a reply (main thread): fills the response members, or sets errorCode 499 when
  // there is no data; then clears busy and calls the callback of the current async.
  void onCallback(const nlohmann::json* data);

  using NSJsonEntity::unarchive;
  // Fills the response members and remembers which of them the reply carried.
  void unarchive(const nlohmann::json& data) override;
  // The last reply carried a non-null value under this member's key.
  bool received(std::string_view member) const { return received_.count(std::string(member)) > 0; }

  static void describe(NSClassBuilder<NSAsyncNetEntity>& c);

 protected:
  NSAsyncNetEntity();
  explicit NSAsyncNetEntity(std::string route);

 private:
  bool busy_ = false;
  Callback callback_;
  std::set<std::string, std::less<>> received_;
  // Replies reach the record through a weak reference to this token, so a record dropped while
  // its request is in flight is simply not called back.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

namespace NSAsyncNetEntityExtend {
// The first element whose id equals `id`, else null.
template <class T>
std::shared_ptr<T> findById(const std::vector<std::shared_ptr<T>>& arr, int id) {
  for (const auto& e : arr)
    if (e && e->id() == id) return e;
  return nullptr;
}
}  // namespace NSAsyncNetEntityExtend
