/*
 * Keeps text values by key in memory and writes them to one JSON file from a thread of its own.
 * The setters change only the map; save() marks it as changed, and endFrame() hands a copy to the
 * writer, so the caller does not wait for the disk. Each hand-over has a number, and flush() and
 * waitForWrites() block until the writer has reached it. mutex_ guards the map and writerMutex_
 * the hand-over; where both are needed mutex_ is taken first. Damaged files are moved aside, not
 * overwritten.
 */
#include "engine/store/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/FrameEvents.h"
#include "engine/core/LocalFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Utf8.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Built on first use, so it works even when called while other globals are still being set up.
std::mutex& sharedMutex() {
  static std::mutex m;
  return m;
}
std::unique_ptr<PreferenceStore>& sharedSlot() {
  static std::unique_ptr<PreferenceStore> s;
  return s;
}

// Every open store, so that a store opening a file another one of this process
// has saved to reads what was saved (a test that closes and reopens the application).
struct OpenStores {
  std::mutex mutex;
  std::vector<PreferenceStore*> all;
};
// Never freed, so that a store destroyed at the end of the program, such as the shared one, can
// still take itself off the list.
OpenStores& openStores() {
  static auto* stores = new OpenStores;
  return *stores;
}

std::string errnoText() { return std::strerror(errno); }

// Two stores of one process on the same file would otherwise share its temporary file.
std::mutex& fileWriteMutex() {
  static std::mutex m;
  return m;
}

// write() may take only part of the data or be interrupted by a signal, so it goes on from where
// it stopped. On failure errno is left for the caller.
bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Local time to the second. Two calls within a second give the same text, which is why moveAside()
// also counts.
std::string timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

PreferenceStore& PreferenceStore::shared() {
  std::lock_guard lock(sharedMutex());
  auto& slot = sharedSlot();
  if (!slot) slot = std::make_unique<PreferenceStore>(Paths::dataDir());
  return *slot;
}

// Destroying the store writes what was saved and joins its thread. References from shared() are
// invalid afterwards, and the next call there reads the file anew.
void PreferenceStore::resetShared() {
  std::lock_guard lock(sharedMutex());
  sharedSlot().reset();
}

PreferenceStore::PreferenceStore(std::string folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {
  // A slash could lead out of the folder.
  if (fileName_.empty() || fileName_.find('/') != std::string::npos)
    throw std::invalid_argument("PreferenceStore::PreferenceStore: file name must be a plain name: " + fileName_);
  {
    auto& open = openStores();
    std::lock_guard lock(open.mutex);
    // This has to come before load(), which would otherwise read old values and could delete the
    // temporary file of a write still under way.
    for (PreferenceStore* other : open.all) {
      if (fs::path(other->filePath()).lexically_normal() != fs::path(filePath()).lexically_normal()) continue;
      other->endFrame();
      other->waitForWrites();
    }
    open.all.push_back(this);
  }
  load();
  listener_ = FrameEvents::add([this](FrameEvents::Moment moment) {
    if (moment == FrameEvents::Moment::FrameEnd) {
      endFrame();
    } else {
      // Going to the background: what was saved is on the device before the system may end the process.
      endFrame();
      waitForWrites();
    }
  });
}

// Leaves the list and the frame events first, so that nobody calls into a store that is going
// away. The last saved state is then handed over; values set without a save() are lost.
PreferenceStore::~PreferenceStore() {
  {
    auto& open = openStores();
    std::lock_guard lock(open.mutex);
    std::erase(open.all, this);
  }
  FrameEvents::remove(listener_);
  endFrame();
  {
    std::lock_guard lock(writerMutex_);
    stopping_ = true;
  }
  writerWake_.notify_all();
  // The writer finishes what it was handed before it stops.
  if (writer_.joinable()) writer_.join();
}

std::string PreferenceStore::filePath() const { return (fs::path(folder_) / fileName_).string(); }
std::string PreferenceStore::temporaryPath() const { return filePath() + ".tmp"; }

// All or nothing: entries are gathered in a local map that replaces values_ only once each of them
// proved to be text. A missing file simply means an empty store, while other trouble goes to
// moveAside().
void PreferenceStore::load() {
  std::error_code ec;
  // A temporary file is only ever complete once renamed; one still lying here
  // is from a save that never finished, so the last renamed file wins.
  if (fs::exists(temporaryPath(), ec)) {
    Log::warning("PreferenceStore: removing {} left by an interrupted save", temporaryPath());
    fs::remove(temporaryPath(), ec);
  }
  // Only a regular file is read, without blocking: a folder, FIFO or device in
  // its place is damage like any other.
  LocalFileRead file = readLocalFile(filePath(), kMaxFileBytes);
  switch (file.status) {
    case LocalFileRead::Status::Missing: return;
    case LocalFileRead::Status::Read: break;
    case LocalFileRead::Status::NotRegular: moveAside("is not a regular file"); return;
    case LocalFileRead::Status::TooLarge:
    case LocalFileRead::Status::Failed: moveAside("cannot be read (" + file.why + ")"); return;
  }
  // The false turns exceptions off, so bad text comes back as a discarded value.
  auto j = nlohmann::json::parse(file.text, nullptr, false);
  if (j.is_discarded()) {
    moveAside("is not valid JSON");
    return;
  }
  if (!j.is_object()) {
    moveAside("is not a JSON object");
    return;
  }
  std::map<std::string, std::string> values;
  for (auto& [key, value] : j.items()) {
    if (!value.is_string()) {
      moveAside("has a value that is not text under key \"" + key + "\"");
      return;
    }
    values.emplace(key, value.get<std::string>());
  }
  values_ = std::move(values);
}

void PreferenceStore::moveAside(const std::string& reason) {
  const std::string path = filePath();
  std::string base = path + "." + timestamp();
  std::string target = base + ".corrupt";
  std::error_code ec;
  // If the name is taken, "-1", "-2" and so on are put before ".corrupt", so an earlier damaged
  // file is kept.
  for (int i = 1; fs::exists(target, ec) && i < 1000; ++i) target = base + "-" + std::to_string(i) + ".corrupt";
  fs::rename(path, target, ec);
  if (ec) {
    // From here on save() and handOver() refuse, which protects the file still lying at the path.
    blocked_ = true;
    Log::error(
        "PreferenceStore: {} {}, and it could not be moved aside ({}); the store starts empty and will not "
        "save over it",
        path, reason, ec.message());
    return;
  }
  Log::error("PreferenceStore: {} {}; kept as {}, the store starts empty", path, reason, target);
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

// Text is checked here, where the caller can handle the exception. Invalid UTF-8 would otherwise
// make the JSON dump throw later, on the writer thread.
void PreferenceStore::setString(const std::string& key, const std::string& value) {
  if (!engine::isValidUtf8(key)) throw std::invalid_argument("PreferenceStore::setString: key is not valid UTF-8");
  if (!engine::isValidUtf8(value))
    throw std::invalid_argument("PreferenceStore::setString: value of key \"" + key + "\" is not valid UTF-8");
  std::lock_guard lock(mutex_);
  values_[key] = value;
}

bool PreferenceStore::hasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) != 0;
}

void PreferenceStore::deleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  values_.erase(key);
}

void PreferenceStore::deleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
}

std::size_t PreferenceStore::size() const {
  std::lock_guard lock(mutex_);
  return values_.size();
}

// Takes no copy yet, so changes made after it but before the hand-over are written as well. True
// means only that the save was accepted; flush() tells whether it was written.
bool PreferenceStore::save() {
  std::lock_guard lock(mutex_);
  if (blocked_) {
    Log::error("PreferenceStore::save: {} is damaged and could not be moved aside; not saving over it", filePath());
    return false;
  }
  changed_ = true;
  return true;
}

bool PreferenceStore::flush() {
  if (!save()) return false;
  const std::uint64_t number = handOver();
  // Zero means that nothing was handed over.
  if (number == 0) return false;
  waitWritten(number);
  std::lock_guard lock(writerMutex_);
  // This is the result of the latest write, which holds this hand-over or a newer one.
  return !lastWriteFailed_;
}

void PreferenceStore::endFrame() { handOver(); }

// Covers only what was already handed over, so callers run endFrame() first to include a fresh
// save().
void PreferenceStore::waitForWrites() {
  std::uint64_t newest;
  {
    std::lock_guard lock(writerMutex_);
    newest = handedOver_;
  }
  waitWritten(newest);
}

std::uint64_t PreferenceStore::writeCount() const {
  std::lock_guard lock(writerMutex_);
  return writes_;
}

std::uint64_t PreferenceStore::handOver() {
  // Both locks at once: hand-overs reach the writer in the order their copies were taken.
  std::lock_guard lock(mutex_);
  if (!changed_ || blocked_) return 0;
  changed_ = false;
  std::lock_guard writerLock(writerMutex_);
  pending_ = values_;  // a newer copy replaces one the writer has not taken yet
  const std::uint64_t number = ++handedOver_;
  // The thread starts with the first hand-over; a store that never saves has none.
  if (!writer_.joinable()) writer_ = std::thread([this] { writerLoop(); });
  writerWake_.notify_one();
  return number;
}

// A number of 0 is reached at once.
void PreferenceStore::waitWritten(std::uint64_t number) {
  std::unique_lock lock(writerMutex_);
  writerDone_.wait(lock, [&] { return written_ >= number; });
}

void PreferenceStore::writerLoop() {
  std::unique_lock lock(writerMutex_);
  for (;;) {
    // The condition is checked under the lock, so a hand-over made before the wait begins is not
    // missed.
    writerWake_.wait(lock, [&] { return pending_.has_value() || stopping_; });
    // Pending work goes before stopping, so the thread ends only with nothing left to write.
    if (!pending_) return;
    Entries entries = std::move(*pending_);
    pending_.reset();
    // Belongs to the copy just taken. If hand-overs 4 and 5 both came before the writer woke, it
    // writes the copy of 5 and written_ goes straight to 5, which also releases whoever waits for
    // 4.
    const std::uint64_t number = handedOver_;
    // Unlocked during the disk work, so a frame can hand over the next copy meanwhile.
    lock.unlock();
    const bool ok = write(entries);
    lock.lock();
    // Moves on after a failed write too, or the waiting callers would never wake; the failure is
    // kept separately.
    written_ = number;
    ++writes_;
    lastWriteFailed_ = !ok;
    writerDone_.notify_all();
  }
}

// Writes a temporary file, syncs it and renames it over the real one, so the file at the path is
// either the old or the new one in full.
bool PreferenceStore::write(const Entries& entries) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : entries) j[k] = v;
  const std::string text = j.dump(1);
  std::lock_guard fileLock(fileWriteMutex());
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    Log::error("PreferenceStore::save: cannot create folder {}: {}", folder_, ec.message());
    return false;
  }
  const std::string tmp = temporaryPath();
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::error("PreferenceStore::save: cannot create {}: {}", tmp, errnoText());
    return false;
  }
  // Synced before the rename; otherwise a power cut could leave the real name on a file whose data
  // never reached the disk.
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  // Kept at once, since the close and unlink calls below may change errno. The first error is the
  // one reported.
  std::string why = ok ? std::string() : errnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errnoText();
  }
  if (ok && ::rename(tmp.c_str(), filePath().c_str()) != 0) {
    ok = false;
    why = errnoText();
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    Log::error("PreferenceStore::save: cannot write {}: {}", filePath(), why);
    return false;
  }
  syncFolder(folder_);
  return true;
}

}  // namespace engine
