#pragma once
// The key/value preference store of texts: every local record of the game lives
// here. One JSON object file in a folder (the user's data folder for the shared
// store), replaced atomically so a crash never leaves half a file.
//
// Saving is coalesced by frame: save() only marks the store changed; at the end
// of the frame (FrameEvents) the entries as they stand are handed to a writer
// thread, which writes them durably (temporary file, flushed to the device,
// renamed over the old file, folder flushed). A frame that saved a thousand
// times costs one write, and no frame waits for the device. After a kill at any
// moment the file holds the entries of some frame's end, never a mix; what is
// lost is what the frames since the last finished write saved. flush() writes
// at once and waits, for what must be on the device before the game goes on
// (receipts, quit); the application going to the background flushes too.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class PreferenceStore {
 public:
  static constexpr const char* kDefaultFileName = "prefs.json";
  // A store file larger than this is not read (it is kept aside as damaged).
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  // The store of the user's data folder (Paths::dataDir()), opened on first use.
  static PreferenceStore& shared();
  // Drops the shared store (what was saved is written first; changes never saved are
  // lost); the next shared() opens the store of Paths::dataDir() as it is then. For
  // tests that switch folders.
  static void resetShared();

  // Opens the store file `fileName` in `folder`. A missing file starts empty; a
  // corrupt one, or anything not a regular file in its place, is moved aside to "<file>.<timestamp>.corrupt" and the
  // store starts empty; a leftover temporary file of an interrupted save is removed.
  explicit PreferenceStore(std::string folder, std::string fileName = kDefaultFileName);
  // Writes what was saved and not yet written, and waits for the writer.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  std::string getString(const std::string& key, const std::string& defaultValue = std::string()) const;
  // Throws std::invalid_argument when the key or the value is not valid UTF-8.
  void setString(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();
  // Marks the store changed: every entry is written at the end of the frame.
  // Returns false (and logs why) when the store will not write (its file was
  // damaged and could not be moved aside); a write that fails later is logged.
  bool save();
  // Writes every entry now and waits until they are on the device. Returns false
  // (and logs why) when the file could not be written; the entries stay in memory.
  bool flush();
  // Hands the entries to the writer when anything was saved since the last
  // hand-over, without waiting (the end of a frame; drivers without an engine may call it).
  void endFrame();
  // Waits until the writer has finished every hand-over made so far.
  void waitForWrites();
  // Durable writes finished so far (successful or not).
  std::uint64_t writeCount() const;

  std::string filePath() const;
  std::string temporaryPath() const;
  std::size_t size() const;

 private:
  using Entries = std::map<std::string, std::string>;
  void load();
  void moveAside(const std::string& reason);
  // Hands a copy of the entries to the writer when anything was saved since the
  // last hand-over; returns the hand-over's number (0: nothing handed over).
  std::uint64_t handOver();
  void waitWritten(std::uint64_t number);
  void writerLoop();
  bool write(const Entries& entries);

  mutable std::mutex mutex_;
  std::string folder_;
  std::string fileName_;
  Entries values_;
  // Set when a damaged file could not be moved aside: saving would destroy it.
  bool blocked_ = false;
  bool changed_ = false;  // saved since the last hand-over

  // The writer: the newest entries not yet taken, and how far it has come.
  mutable std::mutex writerMutex_;
  std::condition_variable writerWake_;
  std::condition_variable writerDone_;
  std::optional<Entries> pending_;
  std::uint64_t handedOver_ = 0;  // number of the newest hand-over
  std::uint64_t written_ = 0;     // number of the newest hand-over written (or failed)
  std::uint64_t writes_ = 0;
  bool lastWriteFailed_ = false;
  bool stopping_ = false;
  std::thread writer_;
  int listener_ = 0;
};

}  // namespace engine
