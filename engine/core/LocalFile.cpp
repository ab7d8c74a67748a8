/*
 * Reads and replaces whole files through POSIX calls, and claims a folder with an flock. A read
 * opens the path first and then examines the open descriptor, so the type and size checked belong
 * to the file whose bytes follow. A write fills a neighbouring file, syncs it and renames it into
 * place, so a reader of the target finds either the old text or the new.
 */
#include "engine/core/LocalFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  // One write may take fewer bytes than asked, so the loop advances until none are left. A call
  // interrupted by a signal is simply repeated.
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

LocalFileRead readLocalFile(const std::string& path, std::size_t maxBytes) {
  LocalFileRead r;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Missing is the default status, so an absent file returns with no reason text.
    if (errno == ENOENT) return r;
    r.status = errno == EISDIR ? LocalFileRead::Status::NotRegular : LocalFileRead::Status::Failed;
    r.why = errnoText();
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.status = LocalFileRead::Status::NotRegular;
    r.why = "not a regular file";
    ::close(fd);
    return r;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    r.status = LocalFileRead::Status::TooLarge;
    r.why = "larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return r;
  }
  std::string text;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.status = LocalFileRead::Status::Failed;
      r.why = errnoText();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // The size from fstat is a snapshot and the file can grow while it is read, so the limit is
    // tested again on the bytes gathered.
    if (text.size() > maxBytes) {
      r.status = LocalFileRead::Status::TooLarge;
      r.why = "larger than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return r;
    }
  }
  ::close(fd);
  r.status = LocalFileRead::Status::Read;
  r.text = std::move(text);
  return r;
}

bool writeLocalFile(const std::string& path, const std::string& text, unsigned mode, std::string& why) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) {
    why = "cannot create " + tmp + ": " + errnoText();
    return false;
  }
  // The umask can trim the mode given to open, and a leftover temporary file keeps its old one, so
  // fchmod sets it outright. The sync must precede the rename, or a crash could leave the new name
  // on incomplete data.
  bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  why = ok ? std::string() : errnoText();
  // A close error is reported only when nothing failed earlier, which keeps the first reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errnoText();
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    why = errnoText();
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Syncing the folder makes the rename itself durable. A bare name such as "a.json" has an empty
  // parent, so "." is opened instead.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

DataFolderLock::DataFolderLock(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string file = (std::filesystem::path(folder) / kFileName).string();
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    why_ = "cannot open " + file + ": " + errnoText();
    return;
  }
  // The kernel drops an flock when its last descriptor closes, even after a crash, so a lock file
  // left on disk does not block the next start.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    why_ = errno == EWOULDBLOCK ? "the data folder " + folder + " is in use by another running game"
                                : "cannot lock " + file + ": " + errnoText();
    ::close(fd);
    return;
  }
  // Set only once the lock is taken, since held() and the destructor both go by it.
  fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
