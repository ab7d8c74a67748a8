// The update scene against the local server over loopback, headless: the
// configuration texts, published updates installed and recorded, archives
// that are tampered with, unsigned, signed for another version, of another
// size than listed or escaping the data folder refused (and tried again at
// the next start), version lists without a valid signature or replayed, a
// configuration host that is down or a download that stalls.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/LocalKeys.h"
#include "app/net/LoginRecords.h"
#include "app/startup/UpdateSelection.h"
#include "engine/archive/ZipArchive.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/patch/Patches.h"
#include "engine/platform/Permissions.h"
#include "StartupTestSupport.h"

namespace startuptest {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const fs::path& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }

int listenOnLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(fd, 4);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

// An HTTP server that announces a large body, sends a few bytes and then nothing.
class StallingServer {
 public:
  StallingServer() {
    fd_ = listenOnLoopback(port);
    thread_ = std::thread([this] {
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\nPK";
      (void)!::write(client, head.data(), head.size());
      while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ::close(client);
    });
  }
  ~StallingServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  int port = 0;

 private:
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// An HTTP server whose reply never ends: no announced length, bytes for as long as the client reads.
class EndlessServer {
 public:
  EndlessServer() {
    fd_ = listenOnLoopback(port);
    thread_ = std::thread([this] {
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nPK";
      (void)!::write(client, head.data(), head.size());
      const std::string chunk(64 * 1024, '\0');
      while (!stop_ && ::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) sent += chunk.size();
      ::close(client);
    });
  }
  ~EndlessServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  int port = 0;
  std::atomic<std::size_t> sent{0};

 private:
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

using EndToEnd = StartupTest;

TEST_F(EndToEnd, WithoutUpdatesTheDownloadedTextsAreReadAndTheLogonSceneFollows) {
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_TRUE(gm_->versions.empty());
  ASSERT_TRUE(gm_->openState);
  EXPECT_EQ(gm_->openState->memoryState, ActivityState::Open);
  EXPECT_EQ(gm_->openState->challengeState, ActivityState::Open);
  EXPECT_EQ(gm_->openState->newVersionState, ActivityState::Close);
  ASSERT_TRUE(gm_->notice);
  EXPECT_EQ(gm_->notice->name(), "公告");
  EXPECT_FALSE(gm_->statusCodes.empty());
  EXPECT_EQ(NSStatusCode::messageByCode(475), "网络连接超时(475)");
  // Each address carries the ticks query; no archive, bundle list or patch file is asked for.
  const std::string base = "gc:http://127.0.0.1:" + std::to_string(server_->http) + "/dev/Version.txt?t=";
  EXPECT_TRUE(log_->contains(base));
  EXPECT_FALSE(log_->contains("downloadUpdateFiles:"));
  EXPECT_FALSE(log_->contains("ABList.txt"));
  // The permissions were asked one after the other; the installed version is the built-in one.
  const auto asked = engine::Permissions::shared().requested();
  ASSERT_EQ(asked.size(), 6u);
  EXPECT_EQ(asked.front(), "android.permission.CAMERA");
  EXPECT_EQ(asked.back(), "android.permission.WRITE_EXTERNAL_STORAGE");
  EXPECT_EQ(nlohmann::json::parse(storedVersion()),
            (nlohmann::json{{"majorVer", 1}, {"minorVer", 0}, {"codeVer", 0}, {"resVer", 0}}));
}

TEST_F(EndToEnd, APublishedUpdateIsInstalledRecordedAndNotFetchedAgain) {
  publish("1.0.0.1", {{"Data/Readme.txt", "update one"}, {"Bundles/extra.bytes", std::string("\0\1\2", 3)}});
  publish("1.0.0.2", {{"Data/Readme.txt", "update two"}});
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_EQ(readAll(dataDir_ / "Data/Readme.txt"), "update two");
  EXPECT_EQ(readAll(dataDir_ / "Bundles/extra.bytes"), std::string("\0\1\2", 3));
  EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 2);
  EXPECT_EQ(gm_->versions.size(), 2u);
  // The list held rows: the bundle list and the patch file were looked for (neither exists here).
  EXPECT_TRUE(log_->contains("loadABList:"));
  EXPECT_TRUE(log_->contains("the patch file Fix/Android/patch does not exist"));

  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_FALSE(log_->contains("downloadUpdateFiles:"));
  EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 2);
}

// An update cut short by a kill leaves its staging inside the data folder; the next start
// removes it, and an update stages nowhere but there.
TEST_F(EndToEnd, LeftoversOfAnInterruptedUpdateAreRemovedAndNothingLandsOutsideTheDataFolder) {
  fs::create_directories(dataDir_);
  fs::create_directories(dataDir_ / ".unzip-staging-4242-0" / "Data");
  writeAll(dataDir_ / ".unzip-staging-4242-0" / "Data" / "Readme.txt", "half");
  const auto beside = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dataDir_.parent_path()))
      if (e.path().filename().string().rfind(".unzip-", 0) == 0) names.push_back(e.path().filename().string());
    return names;
  };
  publish("1.0.0.1", {{"Data/Readme.txt", "update one"}});
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_EQ(readAll(dataDir_ / "Data/Readme.txt"), "update one");
  EXPECT_FALSE(fs::exists(dataDir_ / ".unzip-staging-4242-0"));
  EXPECT_TRUE(log_->contains("removed 1 leftovers of an interrupted update"));
  EXPECT_TRUE(beside().empty());
}

TEST_F(EndToEnd, ATamperedArchiveIsRefusedAndTriedAgainAtTheNextStart) {
  const fs::path archive = publish("1.0.0.1", {{"Data/Readme.txt", "update one"}});
  publish("1.0.0.2", {{"Data/Other.txt", "update two"}});
  const std::string good = readAll(archive);
  std::string bad = good;
  bad[bad.size() / 2] = static_cast<char>(bad[bad.size() / 2] ^ 0x5a);
  writeAll(archive, bad);

  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_FALSE(fs::exists(dataDir_ / "Data/Readme.txt"));
  // The later update builds on the failed one: the walk stopped.
  EXPECT_FALSE(fs::exists(dataDir_ / "Data/Other.txt"));
  EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 0);
  EXPECT_TRUE(log_->contains("does not match", engine::LogLevel::Error));

  writeAll(archive, good);
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_EQ(readAll(dataDir_ / "Data/Readme.txt"), "update one");
  EXPECT_EQ(readAll(dataDir_ / "Data/Other.txt"), "update two");
  EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 2);
}

TEST_F(EndToEnd, ArchivesWithoutAValidSignatureAreNeverUnpacked) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& sig)> spoil;
  } cases[] = {
      {"no signature", [](const fs::path& sig) { fs::remove(sig); }},
      {"a signature of other bytes",
       [](const fs::path& sig) {
         const fs::path other = sig.parent_path() / "other.bin";
         writeAll(other, "something else");
         sign(other);
         fs::copy_file(fs::path(other.string() + ".sig"), sig, fs::copy_options::overwrite_existing);
       }},
      {"not a signature", [](const fs::path& sig) { writeAll(sig, "zz-not-hex"); }},
      // A signature of the bytes alone does not say which version they are.
      {"a signature of the archive's bytes alone",
       [](const fs::path& sig) { sign(fs::path(sig).replace_extension()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearVersions();
    const fs::path archive = publish("1.0.0.1", {{"Data/Readme.txt", c.name}});
    c.spoil(fs::path(archive.string() + ".sig"));
    startClient();
    ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
    EXPECT_FALSE(fs::exists(dataDir_ / "Data/Readme.txt"));
    EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 0);
  }
}

TEST_F(EndToEnd, AnArchiveWithAnEntryOutsideTheDataFolderIsRefusedWhole) {
  const fs::path prepared = dir_ / "escaping.zip";
  const std::string password = engine::Settings::shared().text("updateArchivePassword");
  engine::ZipArchive::packFile(prepared, {{"Data/Readme.txt", "inside"}, {"../escaped.txt", "outside"}}, password,
                               engine::ZipEncryption::Aes256);
  publishArchive("1.0.0.1", prepared);
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_FALSE(fs::exists(dataDir_.parent_path() / "escaped.txt"));
  EXPECT_FALSE(fs::exists(dataDir_ / "Data/Readme.txt"));
  EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 0);
}

TEST_F(EndToEnd, ASignedBundleListIsRegisteredAndAnUnsignedOneIgnored) {
  publish("1.0.0.1", {{"Bundles/boards.bytes", "bundle"}});
  writeAll(channelDir() / "ABList.txt",
           "id\tabSource\tabName\n编号\t资源\t包\n1\tPrefabs/UI/DynamicReading/BoardShop\tBundles/boards.bytes\n"
           "2\tData/Tables/Evil\t../../outside.bytes\n");
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_FALSE(log_->contains("abSource:Prefabs/UI/DynamicReading/BoardShop"));
  EXPECT_TRUE(log_->contains("the signature of", engine::LogLevel::Error));

  clearVersions();
  publish("1.0.0.2", {{"Bundles/boards.bytes", "bundle two"}});
  sign(channelDir() / "ABList.txt");
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_TRUE(log_->contains("abSource:Prefabs/UI/DynamicReading/BoardShop"));
  // A bundle name that leads out of the data folder is not registered.
  EXPECT_TRUE(log_->contains("leaves the data folder", engine::LogLevel::Error));
}

TEST_F(EndToEnd, WithTheConfigurationHostDownTheBuiltInStatusCodesAreUsed) {
  int port = 0;
  ::close(listenOnLoopback(port));
  startClient("127.0.0.1:" + std::to_string(port));
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_TRUE(gm_->versions.empty());
  EXPECT_FALSE(gm_->openState);
  EXPECT_FALSE(gm_->notice);
  EXPECT_FALSE(gm_->statusCodes.empty());
  EXPECT_FALSE(log_->contains("downloadUpdateFiles:"));
}

// An endless archive is cut at the archive bound, an oversized version list is refused
// whole; either way start-up goes on to the logon scene with nothing installed.
TEST_F(EndToEnd, AnEndlessArchiveIsCutAtItsBound) {
  EndlessServer endless;
  engine::Settings::shared().set("updateArchiveMaxBytes", "2097152");
  listRow("1.0.0.1", "127.0.0.1:" + std::to_string(endless.port), "u.zip", 0);
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon), 15.0));
  EXPECT_TRUE(log_->contains("larger than 2097152 bytes", engine::LogLevel::Error));
  EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 0);
}

TEST_F(EndToEnd, AVersionListPastItsBoundIsRefusedAsIfNoUpdateWereOffered) {
  publish("1.0.0.1", {{"Data/Readme.txt", "update one"}});
  writeAll(channelDir() / "Version.txt",
           readAll(channelDir() / "Version.txt") + std::string(std::size_t{1} << 20, '\t') + "\n");
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_TRUE(log_->contains("loadServerVersions: larger than 1048576 bytes", engine::LogLevel::Error));
  EXPECT_TRUE(gm_->versions.empty());
  EXPECT_FALSE(fs::exists(dataDir_ / "Data/Readme.txt"));
  EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 0);
}

// The list decides what is installed: one without a valid signature of its own bytes offers no
// update at all, so the walk, the bundle list and the patch file are skipped.
TEST_F(EndToEnd, AVersionListWithoutAValidSignatureOffersNoUpdate) {
  const fs::path list = channelDir() / "Version.txt";
  const fs::path sig = channelDir() / "Version.txt.sig";
  struct Case {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"no signature", [&] { fs::remove(sig); }},
      {"not a signature", [&] { writeAll(sig, "zz-not-hex"); }},
      {"a signature of other bytes",
       [&] {
         const fs::path other = channelDir() / "other.bin";
         writeAll(other, "something else");
         sign(other);
         fs::copy_file(fs::path(other.string() + ".sig"), sig, fs::copy_options::overwrite_existing);
       }},
      {"a row added after signing",
       [&] { writeAll(list, readAll(list) + "9\t1\t0\t0\t9\t127.0.0.1:1\tu.zip\tu.zip\t\t0\n"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearVersions();
    publish("1.0.0.1", {{"Data/Readme.txt", c.name}});
    c.spoil();
    startClient();
    ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
    EXPECT_TRUE(log_->contains("Version.txt", engine::LogLevel::Error));
    EXPECT_TRUE(gm_->versions.empty());
    EXPECT_FALSE(log_->contains("downloadUpdateFiles:"));
    EXPECT_FALSE(log_->contains("loadABList:"));
    EXPECT_FALSE(fs::exists(dataDir_ / "Data/Readme.txt"));
    EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 0);
  }
}

// An archive's signature names the version it was published as: listed under another (by
// whoever can write the list), it is refused and the walk stops there.
TEST_F(EndToEnd, AnArchiveSignedForOneVersionListedAsAnotherIsRefused) {
  const fs::path archive = publish("1.0.0.1", {{"Data/Readme.txt", "update one"}});
  const std::string host = "127.0.0.1:" + std::to_string(server_->http);
  for (const char* replayed : {"1.0.0.9", "1.0.0.10"})
    listRow(replayed, host, "dev/updates/1.0.0.1.zip", static_cast<std::int64_t>(fs::file_size(archive)));
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_EQ(readAll(dataDir_ / "Data/Readme.txt"), "update one");
  EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 1);
  EXPECT_TRUE(log_->contains("does not match", engine::LogLevel::Error));
  EXPECT_TRUE(log_->contains("the update to 1.0.0.9 failed; stopping here", engine::LogLevel::Warning));
}

// The signed list names each archive's size: the download is cut there, and an archive of
// another size is not used; a listed size above the deployment's bound is not fetched at all.
TEST_F(EndToEnd, TheSizeInTheSignedListBoundsTheArchive) {
  const fs::path archive = publish("1.0.0.1", {{"Data/Readme.txt", std::string(4096, 'u')}});
  const auto size = static_cast<std::int64_t>(fs::file_size(archive));
  const std::string host = "127.0.0.1:" + std::to_string(server_->http);
  struct Case {
    const char* name;
    std::int64_t listed;
    std::int64_t bound;
    std::string logged;
  } cases[] = {
      {"listed smaller", size - 1, size, "larger than " + std::to_string(size - 1) + " bytes"},
      {"listed larger", size + 1, size + 1, "the signed list names " + std::to_string(size + 1)},
      {"listed above the bound", size, size - 1, "more than the " + std::to_string(size - 1) + " one archive may have"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearVersions();
    listRow("1.0.0.1", host, "dev/updates/1.0.0.1.zip", c.listed);
    engine::Settings::shared().set("updateArchiveMaxBytes", std::to_string(c.bound));
    startClient();
    ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
    EXPECT_TRUE(log_->contains(c.logged, engine::LogLevel::Error));
    EXPECT_FALSE(fs::exists(dataDir_ / "Data/Readme.txt"));
    EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 0);
  }
}

// An older list, replayed with its valid signature, offers nothing newer: nothing is fetched and
// the installed version never goes back.
TEST_F(EndToEnd, AnOlderSignedListReplayedInstallsNothingAndTheVersionNeverGoesBack) {
  publish("1.0.0.1", {{"Data/Readme.txt", "update one"}});
  const std::string oldList = readAll(channelDir() / "Version.txt");
  const std::string oldSignature = readAll(channelDir() / "Version.txt.sig");
  publish("1.0.0.2", {{"Data/Readme.txt", "update two"}});
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 2);

  writeAll(channelDir() / "Version.txt", oldList);
  writeAll(channelDir() / "Version.txt.sig", oldSignature);
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  EXPECT_EQ(gm_->versions.size(), 1u);
  EXPECT_FALSE(log_->contains("downloadUpdateFiles:"));
  EXPECT_EQ(readAll(dataDir_ / "Data/Readme.txt"), "update two");
  for (int resVer : {1, 2}) EXPECT_FALSE(gm_->recordInstalledUpdate({1, 0, 0, resVer}));
  EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 2);
}

TEST_F(EndToEnd, AStalledArchiveDownloadIsGivenUp) {
  StallingServer stalling;
  GameManager::downloadStallSeconds = 1.f;
  listRow("1.0.0.1", "127.0.0.1:" + std::to_string(stalling.port), "u.zip", 0);
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon), 15.0));
  EXPECT_TRUE(log_->contains("stalled", engine::LogLevel::Error));
  EXPECT_EQ(nlohmann::json::parse(storedVersion())["resVer"], 0);
}

}  // namespace
}  // namespace startuptest

namespace startuptest {
namespace {

using ToTheLobby = StartupTest;

// The whole path of a start: update scene, logon scene, login, lobby; then a second start of
// the same device logs in with the stored binding.
TEST_F(ToTheLobby, AFirstStartAsVisitorAndASecondWithTheStoredBindingReachTheLobby) {
  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  gm_->loginToServer();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::SingleCommunity)));
  ASSERT_TRUE(gm_->playerData);
  ASSERT_TRUE(gm_->user);
  EXPECT_FALSE(gm_->user->tk.empty());
  const std::string binding = gm_->getLocalData("BindingUserData");
  EXPECT_FALSE(binding.empty());

  startClient();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
  gm_->loginToServer();
  ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::SingleCommunity)));
  EXPECT_EQ(gm_->getLocalData("BindingUserData"), binding);
  ASSERT_TRUE(gm_->playerData);
}

}  // namespace
}  // namespace startuptest

namespace startuptest {
namespace {

TEST_F(EndToEnd, ASignedPatchFileFromABundleReplacesItsHookAndAnUnsignedOneDoesNot) {
  engine::Patches::unloadAll();
  const std::string patch = "patch.replace('BoardShop.closeClick', function(board, handler) return true end)\n";
  // The patch and its signature travel in a bundle of an update; the bundle list names it for their paths.
  const fs::path loose = channelDir() / "patch.lua";
  writeAll(loose, patch);
  sign(loose);
  const std::string signature = readAll(fs::path(loose.string() + ".sig"));
  struct Case {
    const char* name;
    std::string sig;
    bool replaced;
  };
  const Case cases[] = {{"signed", signature, true}, {"signed for other bytes", std::string(128, '0'), false}};
  int version = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Patches::unloadAll();
    clearVersions();
    const fs::path bundle = channelDir() / "fix.bundle";
    // Assets in a bundle go by the last part of their path; the signature comes first on purpose.
    engine::ZipArchive::packFile(bundle, {{"patch.sig", c.sig}, {"patch", patch}});
    publish("1.0.0." + std::to_string(version++), {{"Bundles/fix.bytes", readAll(bundle)}});
    writeAll(channelDir() / "ABList.txt",
             "id\tabSource\tabName\n编号\t资源\t包\n1\tFix/Android/patch\tBundles/fix.bytes\n"
             "2\tFix/Android/patch.sig\tBundles/fix.bytes\n");
    sign(channelDir() / "ABList.txt");
    startClient();
    ASSERT_TRUE(reachScene(static_cast<int>(NSSceneType::Logon)));
    EXPECT_EQ(engine::Patches::findBoardClick("BoardShop", "closeClick") != nullptr, c.replaced);
  }
  engine::Patches::unloadAll();
}

}  // namespace
}  // namespace startuptest
