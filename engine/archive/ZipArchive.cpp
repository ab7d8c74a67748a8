/*
 * Unpacks zip archives through libzip and can also pack a few entries into one. The public unpack
 * calls differ in where the archive comes from and whether they stage; they hand an opener to the
 * free function run, which opens the archive, sets the password and drives an Unpacker over the
 * entries in index order. An entry has to pass the name, file type and link checks and then the
 * callback before its bytes go to a part file that is renamed onto the target. Inside an unpack
 * failures travel as exceptions and run turns them into a result, while packFile throws to its
 * caller.
 */
#include "engine/archive/ZipArchive.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Thrown inside an unpack; turned into UnzipResult::error.
struct UnpackFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Closes by discarding, which never writes. An exception in packFile therefore drops the pending
// archive, and a successful pack has to call zip_close itself.
struct ZipClose {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipClose>;

// Ignores the code zip_fclose returns, so this is the path for failures only; writeFile closes by
// hand when it needs that code.
struct ZipFileClose {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string zipErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  // The text belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

// Reads the last error kept in the archive, so it has to be called while the handle is still open.
std::string archiveError(zip_t* za) { return zip_error_strerror(zip_get_error(za)); }

// The relative path of an entry name, or nothing when the name may not be written.
std::optional<fs::path> safeRelativePath(std::string_view name, std::string* why) {
  if (name.find('\0') != std::string_view::npos) {
    *why = "holds a NUL character";
    return std::nullopt;
  }
  // front() needs a non-empty name; entry returns early on an empty one.
  if (name.front() == '/' || name.front() == '\\') {
    *why = "is an absolute path";
    return std::nullopt;
  }
  if (name.size() >= 2 && name[1] == ':') {
    *why = "names a drive";
    return std::nullopt;
  }
  // Both slashes separate parts on every platform, and empty and "." parts drop out: "a//./b\c"
  // becomes a/b/c. A ".." part rejects the whole name instead of being resolved, so "a/../b" is
  // refused although it would end inside the folder.
  fs::path rel;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "..") {
      *why = "has a \"..\" part";
      return std::nullopt;
    }
    if (!part.empty() && part != ".") rel /= std::string(part);
    // When the last part ends at name.size(), start becomes one more than the size and the loop
    // ends. A trailing slash gives one more round with an empty part, which is ignored.
    start = end + 1;
  }
  // Names such as "./" leave nothing to append, and the target would be the root folder itself.
  if (rel.empty()) {
    *why = "names no file";
    return std::nullopt;
  }
  return rel;
}

// Compares part by part, not as text: "/data/res2" is outside "/data/res" although the string
// begins the same. Both paths must already be canonical, since ".." parts and links are not
// resolved here. A path counts as within itself.
bool isWithin(const fs::path& canonicalRoot, const fs::path& canonicalPath) {
  auto r = canonicalRoot.begin();
  auto p = canonicalPath.begin();
  for (; r != canonicalRoot.end(); ++r, ++p) {
    if (p == canonicalPath.end() || *r != *p) return false;
  }
  return true;
}

// True when every existing folder on the way from `root` to `root/rel` (the
// entry itself included) stays inside `root` once links are followed.
bool staysInside(const fs::path& root, const fs::path& canonicalRoot, const fs::path& rel) {
  fs::path p = root;
  for (const auto& part : rel) {
    p /= part;
    std::error_code ec;
    auto st = fs::symlink_status(p, ec);
    if (ec || !fs::exists(st)) return true;  // nothing beyond here exists yet
    if (fs::is_symlink(st)) {
      // weakly_canonical also resolves a path whose last parts do not exist, so a link to a
      // missing place is still judged by where it points.
      fs::path target = fs::weakly_canonical(p, ec);
      if (ec || !isWithin(canonicalRoot, target)) return false;
    }
  }
  return true;
}

// Shared by all unpacks of the process and atomic, so that unpacks on several threads draw
// different numbers. Together with the process id this gives suffixes such as "4711-0" and
// "4711-1".
std::atomic<unsigned> gSequence{0};

// The deployment setting "archiveMaxUnpackedBytes" bounds what one unpack writes in all; 1 GiB when it is unset.
zip_uint64_t maxUnpackedBytes() {
  constexpr zip_uint64_t fallback = zip_uint64_t{1} << 30;
  const std::string text = Settings::shared().text("archiveMaxUnpackedBytes", "");
  if (text.empty()) return fallback;
  try {
    std::size_t used = 0;
    const unsigned long long v = std::stoull(text, &used);
    // The whole text must be a number: "100MB" stops after 3 of 5 characters and falls through to
    // the warning. "0" is accepted as a limit of zero bytes, not as no limit.
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  Log::warning("ZipArchive: the setting archiveMaxUnpackedBytes is not a number of bytes; using {}", fallback);
  return fallback;
}

std::string uniqueSuffix() { return std::to_string(::getpid()) + "-" + std::to_string(gSequence.fetch_add(1)); }

void makeFolders(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir))
    throw UnpackFailure("cannot create the folder \"" + dir.string() + "\": " + ec.message());
}

// Takes one open archive through a single pass and adds to the caller's result as it goes, so the
// counts reached before a failure survive the exception. It writes under writeRoot_ but reports
// paths under finalRoot_; the two are equal unless the unpack is staged. The archive, callback and
// result are borrowed and must outlive it.
class Unpacker {
 public:
  Unpacker(zip_t* za, fs::path writeRoot, fs::path finalRoot, UnzipCallback* callback, UnzipResult& result)
      : za_(za),
        writeRoot_(std::move(writeRoot)),
        finalRoot_(std::move(finalRoot)),
        callback_(callback),
        result_(result),
        budget_(maxUnpackedBytes()) {
    // Resolved once, before the first entry. In a staged unpack the final folder may not exist
    // yet, which weakly_canonical accepts.
    finalCanonical_ = fs::weakly_canonical(finalRoot_);
    writeCanonical_ = fs::weakly_canonical(writeRoot_);
  }

  void run() {
    zip_int64_t count = zip_get_num_entries(za_, 0);
    for (zip_int64_t i = 0; i < count; ++i) entry(static_cast<zip_uint64_t>(i));
  }

 private:
  // Leaving an entry out does not fail the unpack: the result can be ok with skipped above zero.
  void skip(const std::string& name, const std::string& why) {
    Log::warning("ZipArchive: entry \"{}\" left out: {}", name, why);
    ++result_.skipped;
  }

  // Handles one entry: a return leaves only this entry out, a throw ends the whole unpack. The
  // checks come before the callback, so the callback sees only entries that passed them, and
  // nothing is created on disk until it agrees.
  void entry(zip_uint64_t index) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      throw UnpackFailure("damaged entry " + std::to_string(index) + ": " + archiveError(za_));
    std::string name = st.name;
    if (name.empty()) return;

    std::string why;
    auto rel = safeRelativePath(name, &why);
    if (!rel) return skip(name, why);
    bool isDirectory = name.back() == '/' || name.back() == '\\';

    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za_, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
      // For entries made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 shifted gives
      // 0xA1FF, and its type bits 0xA000 mean a symbolic link. A type of 0 means none was
      // recorded, and then the trailing slash alone decides between file and folder.
      mode_t type = (attributes >> 16) & S_IFMT;
      if (type == S_IFLNK) return skip(name, "is a link");
      if (type != 0 && type != S_IFREG && type != S_IFDIR) return skip(name, "is not a file or folder");
      if (type == S_IFDIR) isDirectory = true;
    }
    // Links already present in the target folder may not lead an entry out of it.
    if (!staysInside(finalRoot_, finalCanonical_, *rel) ||
        (writeRoot_ != finalRoot_ && !staysInside(writeRoot_, writeCanonical_, *rel)))
      return skip(name, "its path goes through a link that leaves the folder");

    ZipEntry e{name, finalRoot_ / *rel, (st.valid & ZIP_STAT_SIZE) ? st.size : 0, isDirectory};
    if (callback_ && !callback_->onPreUnzip(e)) return skip(name, "refused");

    fs::path target = writeRoot_ / *rel;
    if (isDirectory) {
      makeFolders(target);
      // Counts folder entries, including those whose folder already existed. Parents made for a
      // file entry are not counted.
      ++result_.foldersCreated;
    } else {
      // An archive need not list its folders, or may list them after their files, so the parents
      // are made here.
      makeFolders(target.parent_path());
      writeFile(index, name, st, target);
      ++result_.filesWritten;
    }
    if (callback_) callback_->onPostUnzip(e);
  }

  void writeFile(zip_uint64_t index, const std::string& name, const zip_stat_t& st, const fs::path& target) {
    std::error_code ec;
    // Looks at the target itself without following a link, so a link to a folder passes and is
    // replaced by the rename. The check also catches an archive that holds "a/b" and later a file
    // "a".
    if (fs::is_directory(fs::symlink_status(target, ec)))
      throw UnpackFailure("entry \"" + name + "\" would replace a folder");
    // An encryption method the library cannot read is refused before it opens the entry: libzip
    // 1.7's open fails then, but leaves the entry's reading layers (and so the archive's source)
    // allocated.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE &&
        !zip_encryption_method_supported(st.encryption_method, 0))
      throw UnpackFailure("entry \"" + name + "\" is encrypted with a method that cannot be read");
    std::unique_ptr<zip_file_t, ZipFileClose> in(zip_fopen_index(za_, index, 0));
    if (!in) throw UnpackFailure("cannot read entry \"" + name + "\": " + archiveError(za_));

    // A short name of its own: the entry's name may already be as long as the file system allows.
    fs::path part = target.parent_path() / (".unzip-" + uniqueSuffix() + ".part");
    // Removes the part file on each way out except success. It is declared before the stream, so
    // the stream is destroyed, and with it closed, before the file is removed.
    struct PartGuard {
      fs::path path;
      bool keep = false;
      ~PartGuard() {
        std::error_code ignored;
        if (!keep) fs::remove(path, ignored);
      }
    } guard{part};

    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) throw UnpackFailure("cannot create \"" + part.string() + "\"");
    std::vector<char> chunk(64 * 1024);
    zip_uint64_t total = 0;
    for (;;) {
      zip_int64_t got = zip_fread(in.get(), chunk.data(), chunk.size());
      // A wrong traditional password passes the one-byte check now and then; it shows up here.
      if (got < 0)
        throw UnpackFailure("cannot read entry \"" + name +
                            "\" (wrong password or damaged archive): " + zip_file_strerror(in.get()));
      if (got == 0) break;
      total += static_cast<zip_uint64_t>(got);
      // The entry's declared size is all it may write, and the unpack as a whole stays within its bound.
      if ((st.valid & ZIP_STAT_SIZE) && total > st.size)
        throw UnpackFailure("entry \"" + name + "\" is damaged: it holds more than its declared " +
                            std::to_string(st.size) + " bytes");
      // Compared before subtracting because budget_ is unsigned and would wrap to a huge value.
      // With 1000 bytes left, a chunk of 1001 fails and none of it is written. The budget carries
      // over from entry to entry.
      if (static_cast<zip_uint64_t>(got) > budget_)
        throw UnpackFailure("entry \"" + name + "\" passes the limit of bytes one unpack may write");
      budget_ -= static_cast<zip_uint64_t>(got);
      out.write(chunk.data(), got);
      if (!out) throw UnpackFailure("cannot write \"" + target.string() + "\"");
    }
    // Closing can still report an error in the entry's data, so the code is checked before the
    // file goes into place. release() keeps the guard from closing the entry a second time.
    int closeError = zip_fclose(in.release());
    if (closeError != 0) throw UnpackFailure("entry \"" + name + "\" is damaged: " + zipErrorText(closeError));
    // The loop already stopped entries that are too long, so this catches those that ended early.
    if ((st.valid & ZIP_STAT_SIZE) && total != st.size)
      throw UnpackFailure("entry \"" + name + "\" is damaged: " + std::to_string(total) + " of " +
                          std::to_string(st.size) + " bytes");
    // Buffered bytes may reach the disk only now, so a full disk can show up here. It has to come
    // before the rename, or a short file could replace a good one.
    out.close();
    if (!out) throw UnpackFailure("cannot write \"" + target.string() + "\"");
    // Renaming replaces a link at the target itself, never what it points to.
    fs::rename(part, target, ec);
    if (ec) throw UnpackFailure("cannot move \"" + target.string() + "\" into place: " + ec.message());
    // Set only after the rename: the part name no longer exists, so there is nothing left to
    // remove.
    guard.keep = true;
  }

  zip_t* za_;
  fs::path writeRoot_;
  fs::path finalRoot_;
  fs::path finalCanonical_;
  fs::path writeCanonical_;
  UnzipCallback* callback_;
  UnzipResult& result_;
  zip_uint64_t budget_;
};

// Makes the folder absolute and drops a trailing slash: "/data/res/" becomes "/data/res". With the
// slash left on, parent_path() would give the folder itself, and run could not place the staging
// folder beside it. The root folder stays as it is.
fs::path normalFolder(const fs::path& folder) {
  fs::path f = fs::absolute(folder).lexically_normal();
  if (!f.has_filename() && f.has_parent_path() && f != f.root_path()) f = f.parent_path();
  return f;
}

// Moves the contents of `staging` into `folder`: checks every clash first so
// that nothing moves when one of them would fail.
void moveIntoPlace(const fs::path& staging, const fs::path& folder) {
  std::error_code ec;
  // With no folder there yet, the whole staging folder becomes the target in one rename.
  if (!fs::exists(fs::symlink_status(folder, ec))) {
    makeFolders(folder.parent_path());
    fs::rename(staging, folder, ec);
    if (ec) throw UnpackFailure("cannot move the staging folder into place: " + ec.message());
    return;
  }
  if (!fs::is_directory(folder)) throw UnpackFailure("\"" + folder.string() + "\" is not a folder");
  std::vector<std::pair<fs::path, bool>> items;  // relative path, is a folder (parents first)
  for (auto it = fs::recursive_directory_iterator(staging); it != fs::recursive_directory_iterator(); ++it) {
    fs::path rel = fs::relative(it->path(), staging);
    bool isDir = it->is_directory();
    fs::path dest = folder / rel;
    if (fs::exists(dest, ec)) {
      if (isDir && !fs::is_directory(dest))
        throw UnpackFailure("\"" + dest.string() + "\" is a file, the archive has a folder there");
      if (!isDir && fs::is_directory(dest))
        throw UnpackFailure("\"" + dest.string() + "\" is a folder, the archive has a file there");
    }
    // The iterator visits a folder before its contents, so the list has parents first and the
    // second loop can create one level at a time.
    items.emplace_back(rel, isDir);
  }
  for (const auto& [rel, isDir] : items) {
    fs::path dest = folder / rel;
    if (isDir) {
      // A folder that already exists is no error here, so its other files stay; only the files the
      // archive names are replaced below.
      fs::create_directory(dest, ec);
      if (ec) throw UnpackFailure("cannot create \"" + dest.string() + "\": " + ec.message());
    } else {
      fs::rename(staging / rel, dest, ec);
      if (ec) throw UnpackFailure("cannot move \"" + dest.string() + "\" into place: " + ec.message());
    }
  }
  // The files have moved out by now and only empty folders remain, so an error in removing them
  // does not fail the unpack.
  fs::remove_all(staging, ec);
}

// Shared body of the unpack calls; `method` only names the caller in error texts. Each return
// reports to onFinished first, including those for an empty archive or folder argument.
UnzipResult run(const char* method, const std::function<ZipHandle(std::string*)>& open, bool empty,
                const fs::path& folderIn, const std::string& password, UnzipCallback* callback, bool staged) {
  UnzipResult result;
  const std::string prefix = std::string("ZipArchive::") + method + ": ";
  auto fail = [&](const std::string& why) {
    result.ok = false;
    result.error = prefix + why;
    if (callback) callback->onFinished(false);
    return result;
  };
  if (empty) return fail("no archive");
  if (folderIn.empty()) return fail("no target folder");

  fs::path staging;
  try {
    fs::path folder = normalFolder(folderIn);
    std::string why;
    ZipHandle za = open(&why);
    if (!za) return fail("cannot open the archive: " + why);
    if (!password.empty() && zip_set_default_password(za.get(), password.c_str()) != 0)
      return fail("cannot set the password: " + archiveError(za.get()));

    fs::path writeRoot = folder;
    if (staged) {
      // Inside the folder when it exists, so that an unpack cut short leaves
      // nothing outside it (removeLeftovers clears it at the next start).
      std::error_code ec;
      const bool inside = fs::is_directory(fs::symlink_status(folder, ec));
      staging =
          (inside ? folder : folder.parent_path()) / (ZipArchive::kLeftoverPrefix + ("staging-" + uniqueSuffix()));
      fs::remove_all(staging, ec);
    }
    if (staged) writeRoot = staging;
    makeFolders(writeRoot);
    // A staged unpack does not create a missing target, so a failure leaves none behind and
    // moveIntoPlace can rename staging as a whole.
    if (!staged) makeFolders(folder);
    Unpacker(za.get(), writeRoot, folder, callback, result).run();
    if (staged) {
      moveIntoPlace(staging, folder);
      staging.clear();
    }
  } catch (const std::exception& e) {
    // The path is set only for staged unpacks and cleared once the move succeeded, so a plain
    // unpack keeps the entries it finished.
    if (!staging.empty()) {
      std::error_code ec;
      fs::remove_all(staging, ec);
    }
    return fail(e.what());
  }
  result.ok = true;
  if (callback) callback->onFinished(true);
  return result;
}

// The opener copies the span, not the bytes, and libzip reads from them during the whole unpack.
// The caller's buffer must stay alive and unchanged until run returns.
std::function<ZipHandle(std::string*)> memoryOpener(ZipArchive::Bytes bytes) {
  return [bytes](std::string* why) -> ZipHandle {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!src) {
      *why = zip_error_strerror(&error);
      zip_error_fini(&error);
      return nullptr;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!za) {
      *why = zip_error_strerror(&error);
      // An opened archive owns its source and frees it on close; after a failed open the source is
      // still ours to free.
      zip_source_free(src);
    }
    zip_error_fini(&error);
    return ZipHandle(za);
  };
}

std::function<ZipHandle(std::string*)> fileOpener(const fs::path& file) {
  return [file](std::string* why) -> ZipHandle {
    int code = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) *why = "\"" + file.string() + "\": " + zipErrorText(code);
    return ZipHandle(za);
  };
}

ZipArchive::Bytes asBytes(std::string_view s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

}  // namespace

UnzipResult ZipArchive::unpack(Bytes archive, const fs::path& folder, const std::string& password,
                               UnzipCallback* callback) {
  return run("unpack", memoryOpener(archive), archive.empty(), folder, password, callback, false);
}
UnzipResult ZipArchive::unpack(std::string_view archive, const fs::path& folder, const std::string& password,
                               UnzipCallback* callback) {
  return unpack(asBytes(archive), folder, password, callback);
}
UnzipResult ZipArchive::unpackFile(const fs::path& archive, const fs::path& folder, const std::string& password,
                                   UnzipCallback* callback) {
  return run("unpackFile", fileOpener(archive), archive.empty(), folder, password, callback, false);
}
std::size_t ZipArchive::removeLeftovers(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> found;
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Matches names that start with the prefix, which covers both staging folders and single part
    // files.
    if (it->path().filename().string().rfind(kLeftoverPrefix, 0) != 0) continue;
    found.push_back(it->path());
    // A staging folder is removed whole, so its contents are not searched and it counts as one.
    // Removal waits until the walk is over, so the iterator never stands in a deleted folder.
    it.disable_recursion_pending();
  }
  std::size_t removed = 0;
  for (const auto& p : found) {
    std::error_code rm;
    fs::remove_all(p, rm);
    if (!rm) ++removed;
  }
  return removed;
}

UnzipResult ZipArchive::unpackStaged(Bytes archive, const fs::path& folder, const std::string& password,
                                     UnzipCallback* callback) {
  return run("unpackStaged", memoryOpener(archive), archive.empty(), folder, password, callback, true);
}
UnzipResult ZipArchive::unpackStaged(std::string_view archive, const fs::path& folder, const std::string& password,
                                     UnzipCallback* callback) {
  return unpackStaged(asBytes(archive), folder, password, callback);
}
UnzipResult ZipArchive::unpackFileStaged(const fs::path& archive, const fs::path& folder, const std::string& password,
                                         UnzipCallback* callback) {
  return run("unpackFileStaged", fileOpener(archive), archive.empty(), folder, password, callback, true);
}

void ZipArchive::packFile(const fs::path& file, const std::vector<Input>& entries, const std::string& password,
                          ZipEncryption encryption) {
  const std::string prefix = "ZipArchive::packFile: ";
  if (encryption != ZipEncryption::None && password.empty())
    throw std::runtime_error(prefix + "encryption needs a password");
  int code = 0;
  ZipHandle za(zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!za) throw std::runtime_error(prefix + "cannot create \"" + file.string() + "\": " + zipErrorText(code));
  for (const auto& entry : entries) {
    zip_int64_t index;
    if (!entry.name.empty() && entry.name.back() == '/') {
      index = zip_dir_add(za.get(), entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The buffer is not copied: `entries` must keep its contents until zip_close below has read
      // them.
      zip_source_t* src = zip_source_buffer(za.get(), entry.content.data(), entry.content.size(), 0);
      index = src ? zip_file_add(za.get(), entry.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
      // Only a source that was not added is freed here. Once zip_file_add succeeds the archive
      // owns it, even when setting the encryption then fails.
      if (index < 0 && src) zip_source_free(src);
      if (index >= 0 && encryption != ZipEncryption::None &&
          zip_file_set_encryption(za.get(), static_cast<zip_uint64_t>(index),
                                  encryption == ZipEncryption::Aes256 ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE,
                                  password.c_str()) != 0)
        index = -1;
    }
    if (index < 0) throw std::runtime_error(prefix + "cannot add \"" + entry.name + "\": " + archiveError(za.get()));
  }
  // The archive is written to disk only here. When that fails the handle stays valid for the error
  // text and is then discarded; after success libzip has freed it, so the guard must let go.
  if (zip_close(za.get()) != 0)
    throw std::runtime_error(prefix + "cannot write \"" + file.string() + "\": " + archiveError(za.get()));
  (void)za.release();  // closed
}

}  // namespace engine
