// GameManager: the start-up steps of the update scene — versions, update
// archives, the bundle list, the hot-patch file and the configuration texts.
#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "app/LocalKeys.h"
#include "app/startup/ConfigFetch.h"
#include "app/startup/DownloadProgressBar.h"
#include "app/startup/PublisherSignature.h"
#include "app/startup/UpdateSelection.h"
#include "engine/archive/ArchiveStatement.h"
#include "engine/archive/ZipArchive.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/patch/Patches.h"
#include "engine/store/PreferenceStore.h"
#include "framework/data/NSEntityFactory.h"

namespace fs = std::filesystem;

namespace {

// This is the settings key, not the password; the value is looked up when an archive is unpacked.
constexpr const char* ArchivePasswordSetting = "updateArchivePassword";

// Rows of a downloaded table text; none (logged) when the text is empty or does not read.
template <class T>
std::vector<std::shared_ptr<T>> readRows(const std::string& address, const std::string& text) {
  // An empty text would make the reader look for a built-in resource of that name.
  if (text.empty()) return {};
  // Reader errors end here as an empty list, so callers treat an unreadable download like one
  // without rows.
  try {
    return NSEntityFactory::createBySource<T>(address, text);
  } catch (const std::exception& e) {
    engine::Log::error("GameManager: {} does not read as a table: {}", address, e.what());
    return {};
  }
}

// Counts the entries an unpack would write; every entry is refused, so nothing is written.
class EntryCounter : public engine::UnzipCallback {
 public:
  // Entries the unpack was ready to write; archiveStaysInside compares this with the number
  // skipped.
  int offered = 0;
  bool onPreUnzip(const engine::ZipEntry&) override {
    ++offered;
    return false;
  }
};

// True when every entry of the archive would land inside the target folder. A publisher's
// archive with an entry that leads elsewhere is broken as a whole and is not used at all.
bool archiveStaysInside(const std::string& archive, std::string& why) {
  // The dry run needs a target folder, and two random numbers make a clash with an existing one
  // unlikely.
  std::random_device rd;
  const fs::path scratch = fs::temp_directory_path() / ("capsgame-scan-" + std::to_string(rd()) + std::to_string(rd()));
  EntryCounter counter;
  const engine::UnzipResult r = engine::ZipArchive::unpack(archive, scratch, "", &counter);
  std::error_code ec;
  // The error_code overload does not throw on a file system error, so a failed clean-up does not
  // change the verdict.
  fs::remove_all(scratch, ec);
  if (!r.ok) {
    why = r.error;
    return false;
  }
  // Every entry is skipped in this run: the offered ones because the counter refused them, the
  // rest because the unpack turned them down before asking. With 12 skipped and 10 offered, 2
  // entries make the archive unusable.
  const int unsafe = r.skipped - counter.offered;
  if (unsafe > 0) {
    why = std::to_string(unsafe) + " entries would lie outside the data folder or are links";
    return false;
  }
  return true;
}

// A list entry's file name must stay inside the data folder.
bool safeFileName(const std::string& name) {
  // Where a backslash is not a separator, fs::path would take "..\x" as one plain name and the
  // check for ".." below would miss it. An embedded NUL would end the name early in C-style file
  // calls.
  if (name.empty() || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
  const fs::path p(name);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Compares whole path parts, so "a..b.txt" passes while "ui/../x" is refused, even though it
  // would end up inside the folder.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

VersionNumbers GameManager::numbersOf(const NSVersionConfig& v) {
  return {v.majorVer, v.minorVer, v.codeVer, v.resVer};
}

// gameConfig has to be set before this is of use: without it host and channel are empty, and the
// result is an address without a host, not an error.
std::string GameManager::configAddress(const std::string& file) const {
  const std::string host = gameConfig ? gameConfig->serverHost : std::string();
  const std::string channel = gameConfig ? gameConfig->channelType : std::string();
  return "http://" + host + "/" + channel + "/" + file;
}

void GameManager::readVersionConfig() {
  try {
    versionConfig = NSEntityFactory::create<NSVersionConfig>(0, "Data/Config/NSVersionConfig");
  } catch (const std::exception& e) {
    // Without the built-in version every listed update counts as newer; start-up still goes on.
    engine::Log::error("GameManager::readVersionConfig: the built-in version could not be read: {}", e.what());
    // A default record instead of null, because loadLocalVersion dereferences versionConfig
    // without checking it again.
    versionConfig = std::make_shared<NSVersionConfig>();
  }
}

// Settles which version counts as installed: the built-in numbers and the stored record go to
// installedAtStart, and its answer is saved back at once through setInstalledVersion.
void GameManager::loadLocalVersion() {
  if (!versionConfig) readVersionConfig();
  const std::string text = store().getString(LocalKeys::localVersion(getLocalUniqueId()));
  std::optional<nlohmann::json> stored;
  if (!text.empty()) {
    // The last argument turns parse exceptions off; a broken text comes back as discarded and is
    // then handled like a missing record, apart from the log line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
      engine::Log::error("loadLocalVersion is Error");
    else
      stored = std::move(j);
  }
  // Text that parses as an object can still be unusable as a version; installedAtStart reports
  // that through this flag.
  bool unreadable = false;
  const VersionNumbers v = UpdateSelection::installedAtStart(numbersOf(*versionConfig), stored, &unreadable);
  if (unreadable) engine::Log::error("loadLocalVersion is Error");
  setInstalledVersion(v);
}

// Moves the installed version forward only: when v is not newer, nothing is changed or saved and
// the caller gets false. Without a currentVersion, v is compared with default numbers.
bool GameManager::recordInstalledUpdate(const VersionNumbers& v) {
  const VersionNumbers installed = currentVersion ? numbersOf(*currentVersion) : VersionNumbers{};
  if (!UpdateSelection::isNewer(v, installed)) {
    engine::Log::error("GameManager::recordInstalledUpdate: {} is not newer than the installed {}; not recorded",
                       engine::ArchiveStatement::versionText(v.majorVer, v.minorVer, v.codeVer, v.resVer),
                       engine::ArchiveStatement::versionText(installed.majorVer, installed.minorVer, installed.codeVer,
                                                             installed.resVer));
    return false;
  }
  setInstalledVersion(v);
  return true;
}

// Puts a new record in place instead of editing the old one, so whoever still holds the old
// pointer keeps consistent numbers. saveLocalVersion takes no argument, so currentVersion has to
// be assigned before it is called.
void GameManager::setInstalledVersion(const VersionNumbers& v) {
  auto record = std::make_shared<NSVersionConfig>();
  record->majorVer = v.majorVer;
  record->minorVer = v.minorVer;
  record->codeVer = v.codeVer;
  record->resVer = v.resVer;
  currentVersion = record;
  saveLocalVersion();
}

// Assigns versions only in its last step, once the list and its signature have been fetched and
// verified; every earlier exit leaves the previous list in place.
engine::Task GameManager::loadServerVersions() {
  const std::string address = ConfigFetch::withTicks(configAddress("Version.txt"));
  engine::Log::info("gc:{}", address);
  FetchResult r;
  // The 0 turns the stall check off; for this short text the overall time-out is the limit.
  co_await ConfigFetch::get(address, configTimeOutSeconds, 0.f, r);
  if (!r.ok) {
    engine::Log::error("GameManager::loadServerVersions: {}", r.error);
    co_return;
  }
  // The list decides what is installed, so it must carry the publisher's signature like the
  // archives it names; a list that does not is treated as a failed fetch.
  const std::string plain = configAddress("Version.txt");
  FetchResult signature;
  // The suffix goes on the plain address and the ticks after it; added to the address fetched
  // above, it would end up in the query.
  co_await ConfigFetch::get(ConfigFetch::withTicks(plain + PublisherSignature::Suffix), configTimeOutSeconds, 0.f,
                            signature);
  if (!signature.ok) {
    engine::Log::error(
        "GameManager::loadServerVersions: the signature of {} could not be fetched: {}; no update "
        "is offered",
        plain, signature.error);
    co_return;
  }
  if (!PublisherSignature::verify(r.body, signature.body, plain)) co_return;
  versions = readRows<NSVersion>(address, r.body);
}

// Fetches one update archive, checks it and unpacks it into the data folder. The checks run in a
// fixed order: listed size, transfer, received size, signature, entry paths. A failure at any of
// them is logged and leaves installed false. The flag is a reference, so the caller's variable
// must outlive the task.
engine::Task GameManager::downloadUpdateFiles(engine::Handle<DownloadProgressBar> slider, std::string host,
                                              std::string url, VersionNumbers version, std::int64_t size,
                                              bool& installed) {
  installed = false;
  const std::string base = "http://" + host + "/" + url;
  const std::string address = ConfigFetch::withTicks(base);
  engine::Log::info("downloadUpdateFiles:{}", address);
  const std::int64_t bound = ConfigFetch::archiveMaxBytes();
  // Refused before a byte is requested: with the default bound of 268435456 bytes, an archive
  // listed with 300000000 is not fetched.
  if (size > bound) {
    engine::Log::error(
        "downloadUpdateFiles: {} is listed with {} bytes, more than the {} one archive may have; "
        "it is not fetched",
        base, size, bound);
    // Like the other ways out of this task, this one waits a frame first, so the caller does not
    // go on within the same frame.
    co_await engine::nextFrame();
    co_return;
  }
  // No percentage equals -1, so the first report is logged; after that only a change of the whole
  // percent is, as 0.421 and 0.428 both give 42.
  int shownPercent = -1;
  FetchResult archive;
  // There is no overall time-out, so a slow but steady download may finish; only silence for
  // downloadStallSeconds ends it. The lambda may capture by reference because this coroutine's
  // frame stays alive while it waits for the transfer.
  co_await ConfigFetch::get(address, 0.f, downloadStallSeconds, size > 0 ? size : bound, archive, [&](float progress) {
    if (auto* bar = slider.get()) bar->setValue(progress);
    const int percent = static_cast<int>(progress * 100.f);
    if (percent != shownPercent) {
      shownPercent = percent;
      engine::Log::info("downloadUpdateFiles: {}", progress);
    }
  });
  if (!archive.ok) {
    engine::Log::error("downloadUpdateFiles: {}: {}", base, archive.error);
    co_await engine::nextFrame();
    co_return;
  }
  // The byte limit of the transfer stops only a body that is too long; this also catches one that
  // is too short. A listed size of 0 or less means there is nothing to compare with.
  if (size > 0 && static_cast<std::int64_t>(archive.body.size()) != size) {
    engine::Log::error("downloadUpdateFiles: {} has {} bytes, the signed list names {}; it is not used", base,
                       archive.body.size(), size);
    co_await engine::nextFrame();
    co_return;
  }
  FetchResult signature;
  co_await ConfigFetch::get(ConfigFetch::withTicks(base + PublisherSignature::Suffix), configTimeOutSeconds,
                            downloadStallSeconds, signature);
  std::string why;
  // The signed statement joins the version numbers with the archive's bytes, so the same archive
  // listed under another version does not verify.
  if (!signature.ok) {
    engine::Log::error("downloadUpdateFiles: the signature of {} could not be fetched: {}", base, signature.error);
  } else if (PublisherSignature::verify(
                 engine::ArchiveStatement::of(engine::ArchiveStatement::versionText(version.majorVer, version.minorVer,
                                                                                    version.codeVer, version.resVer),
                                              archive.body),
                 signature.body, base)) {
    if (!archiveStaysInside(archive.body, why)) {
      engine::Log::error("downloadUpdateFiles: {} is not used: {}", base, why);
    } else {
      const std::string outPath = engine::Paths::dataDir() + "/";
      engine::Log::info("outpath:{}", outPath);
      // Staged: the data folder changes only once every entry has been written.
      const engine::UnzipResult r = engine::ZipArchive::unpackStaged(
          archive.body, engine::Paths::dataDir(), engine::Settings::shared().text(ArchivePasswordSetting, ""));
      if (r.ok)
        installed = true;
      else
        engine::Log::error("[ZipUtility.UnzipFile]: {}", r.error);
    }
  }
  co_await engine::nextFrame();
}

// A list that cannot be fetched or verified adds no bundles at all, while a bad file name costs
// only its own row. The closing log line is written in either case.
engine::Task GameManager::loadABList() {
  const std::string plain = configAddress("ABList.txt");
  const std::string address = ConfigFetch::withTicks(plain);
  engine::Log::info("gc:{}", address);
  FetchResult list;
  co_await ConfigFetch::get(address, 0.f, downloadStallSeconds, list);
  if (!list.ok) {
    engine::Log::error("GameManager::loadABList: {}", list.error);
  } else {
    FetchResult signature;
    co_await ConfigFetch::get(ConfigFetch::withTicks(plain + PublisherSignature::Suffix), configTimeOutSeconds,
                              downloadStallSeconds, signature);
    if (!signature.ok) {
      engine::Log::error("GameManager::loadABList: the signature of {} could not be fetched: {}", plain,
                         signature.error);
    } else if (PublisherSignature::verify(list.body, signature.body, plain)) {
      for (const auto& row : readRows<ABLiist>(address, list.body)) {
        engine::Log::info("abSource:{}", row->abSource);
        if (!safeFileName(row->abName)) {
          engine::Log::error("GameManager::loadABList: the bundle name of {} leaves the data folder; skipped",
                             row->abSource);
          continue;
        }
        ABLiist entry = *row;
        // Joined only after safeFileName has accepted the name, since a ".." part would lead out
        // of the data folder here. "ui/main" becomes the data folder plus "/ui/main".
        entry.dataPath = engine::Paths::dataDir() + "/" + row->abName;
        NSGameManager::addABList(entry);
      }
    }
  }
  engine::Log::info("loadABList:{}", address);
}

// Uses only the first row of the table. After a failed fetch or an empty table openState keeps its
// value; if that is null, the lobby leaves its buttons as they were built.
engine::Task GameManager::loadActivityState() {
  const std::string address = ConfigFetch::withTicks(configAddress("OpenState.txt"));
  FetchResult r;
  co_await ConfigFetch::get(address, configTimeOutSeconds, 0.f, r);
  if (!r.ok) {
    engine::Log::error("GameManager::loadActivityState: {}", r.error);
    co_return;
  }
  auto rows = readRows<NSOpenState>(address, r.body);
  if (!rows.empty()) openState = rows.front();
}

// Follows loadActivityState: the first row counts, and a failure keeps the notice there was.
engine::Task GameManager::loadNotice() {
  const std::string address = ConfigFetch::withTicks(configAddress("Notice.txt"));
  FetchResult r;
  co_await ConfigFetch::get(address, configTimeOutSeconds, 0.f, r);
  if (!r.ok) {
    engine::Log::error("GameManager::loadNotice: {}", r.error);
    co_return;
  }
  auto rows = readRows<NSNotice>(address, r.body);
  if (!rows.empty()) notice = rows.front();
}

engine::Task GameManager::loadStatusCode() {
  const std::string address = ConfigFetch::withTicks(configAddress("StatusCode.txt"));
  FetchResult r;
  co_await ConfigFetch::get(address, configTimeOutSeconds, 0.f, r);
  std::vector<std::shared_ptr<NSStatusCode>> rows;
  if (!r.ok)
    engine::Log::error("GameManager::loadStatusCode: {}", r.error);
  else
    rows = readRows<NSStatusCode>(address, r.body);
  // Covers a failed fetch, an unreadable text and a table without rows alike; each falls back to
  // the built-in table.
  if (rows.empty()) {
    try {
      rows = NSEntityFactory::createBySource<NSStatusCode>("Data/Config/NSStatusCode");
    } catch (const std::exception& e) {
      engine::Log::error("GameManager::loadStatusCode: the built-in status codes could not be read: {}", e.what());
    }
  }
  // Assigned even if the built-in table failed too, so the codes are then empty and not left over
  // from an earlier load.
  statusCodes = std::move(rows);
  // The error texts are looked up in the table that is current from now on.
  NSStatusCode::resetCache();
}

// Reads the patch and its signature as assets and passes the patch on only once it is verified. A
// missing patch file is a normal start and logged as information; a patch without a signature is
// an error and is not loaded.
void GameManager::loadIFix() {
  const auto text = NSGameManager::loadAsset<std::string>(patchFilePath);
  if (!text) {
    engine::Log::info("GameManager::loadIFix: the patch file {} does not exist", patchFilePath);
    return;
  }
  engine::Log::info("GameManager::loadIFix: loading the patch file {}", patchFilePath);
  const auto signature = NSGameManager::loadAsset<std::string>(patchSignaturePath);
  if (!signature) {
    engine::Log::error("GameManager::loadIFix: the patch file has no signature; it is not loaded");
    return;
  }
  // The same string in memory is verified and then loaded, so the file is not read a second time
  // in between.
  if (!PublisherSignature::verify(*text, *signature, patchFilePath)) return;
  const engine::PatchLoadResult r = engine::Patches::load(*text, patchFilePath);
  if (!r) engine::Log::error("GameManager::loadIFix: the patch file was refused: {}", r.error);
}
