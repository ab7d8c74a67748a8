#pragma once
// Unpacks password-protected zip archives (traditional encryption or AES)
// into a folder, every entry confined to that folder; used for the update
// archives. Also packs a few entries into an archive, for fixtures.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One archive entry as the callback sees it.
struct ZipEntry {
  std::string name;            // as stored in the archive
  std::filesystem::path path;  // where it lands in the target folder
  std::uint64_t size = 0;      // uncompressed
  bool isDirectory = false;
};

// Optional observer of an unpack. Called on the unpacking thread.
class UnzipCallback {
 public:
  virtual ~UnzipCallback() = default;
  // Answer false to leave the entry out.
  virtual bool onPreUnzip(const ZipEntry& entry) {
    (void)entry;
    return true;
  }
  virtual void onPostUnzip(const ZipEntry& entry) { (void)entry; }
  // Last call of every unpack, also of one that failed before the first entry.
  virtual void onFinished(bool succeeded) { (void)succeeded; }
};

struct UnzipResult {
  bool ok = false;
  // Why it failed, starting "ZipArchive::<method>: "; empty on success. Never holds the password.
  std::string error;
  int filesWritten = 0;
  int foldersCreated = 0;
  // Entries left out: unsafe names, links, refused by the callback.
  int skipped = 0;
  explicit operator bool() const { return ok; }
};

enum class ZipEncryption { None, Traditional, Aes256 };

class ZipArchive {
 public:
  using Bytes = std::span<const std::uint8_t>;

  // Unpacks into `folder` (created when missing). An empty password means none.
  // Entries with an absolute name, ".." parts, links or other special files,
  // or a path through an existing link that leaves the folder are skipped
  // (logged as warnings). A wrong password, a damaged archive or entry, or a
  // write failure ends the unpack with ok == false; the entries written before
  // stay, each one whole (a file is written beside its place and renamed in).
  static UnzipResult unpack(Bytes archive, const std::filesystem::path& folder, const std::string& password,
                            UnzipCallback* callback = nullptr);
  static UnzipResult unpack(std::string_view archive, const std::filesystem::path& folder, const std::string& password,
                            UnzipCallback* callback = nullptr);
  static UnzipResult unpackFile(const std::filesystem::path& archive, const std::filesystem::path& folder,
                                const std::string& password, UnzipCallback* callback = nullptr);

  // The same, but everything is first unpacked into a staging folder (inside
  // `folder` when it exists, else beside it) and moved into place only when all
  // entries succeeded: on failure `folder` keeps what it held. Files already in `folder` that the archive does
  // not name stay; those it names are replaced.
  static UnzipResult unpackStaged(Bytes archive, const std::filesystem::path& folder, const std::string& password,
                                  UnzipCallback* callback = nullptr);
  static UnzipResult unpackStaged(std::string_view archive, const std::filesystem::path& folder,
                                  const std::string& password, UnzipCallback* callback = nullptr);
  // Every name an unpack writes before moving it into place starts with this.
  static constexpr const char* kLeftoverPrefix = ".unzip-";
  // Removes what unpacks cut short (a kill, a power cut) left under `folder`:
  // staging folders and partly written files. Call it only while no unpack
  // runs on the folder. Returns how many were removed.
  static std::size_t removeLeftovers(const std::filesystem::path& folder);

  static UnzipResult unpackFileStaged(const std::filesystem::path& archive, const std::filesystem::path& folder,
                                      const std::string& password, UnzipCallback* callback = nullptr);

  // Writes an archive of `entries` (name, content; a name ending in "/" is a
  // folder) to `file`. Throws std::runtime_error starting "ZipArchive::packFile: ".
  struct Input {
    std::string name;
    std::string content;
  };
  static void packFile(const std::filesystem::path& file, const std::vector<Input>& entries,
                       const std::string& password = {}, ZipEncryption encryption = ZipEncryption::None);
};

}  // namespace engine
