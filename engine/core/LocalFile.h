#pragma once
// Reading and writing the game's own small files in its data folder. Only a
// regular file is read, and opening never blocks (a FIFO or a device in its
// place is refused, not waited on); a write puts every byte on the disk or
// reports that it could not.
#include <cstddef>
#include <string>

namespace engine {

struct LocalFileRead {
  enum class Status { Read, Missing, NotRegular, TooLarge, Failed };
  Status status = Status::Missing;
  std::string text;
  std::string why;  // the reason when the file is there but was not read
};

// Reads `path` whole when it is a regular file of at most `maxBytes`.
LocalFileRead readLocalFile(const std::string& path, std::size_t maxBytes);

// Writes `text` to "<path>.tmp" with `mode`, flushes it, and renames it over
// `path`. On failure returns false with the reason in `why` and leaves no
// temporary file; `path` is then as it was.
bool writeLocalFile(const std::string& path, const std::string& text, unsigned mode, std::string& why);

// Holds an advisory lock on a file in a data folder for as long as it lives, so
// that two processes never share the folder's records.
class DataFolderLock {
 public:
  // Tries once, without waiting; `held()` tells whether the lock is this process's.
  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why the lock is not held: the folder is in use, or the lock file cannot be made.
  const std::string& why() const { return why_; }
  static constexpr const char* kFileName = ".lock";

 private:
  int fd_ = -1;
  std::string why_;
};

}  // namespace engine
