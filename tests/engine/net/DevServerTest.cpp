// End to end: the C++ clients against the real local server (tools/devserver),
// started as a child process for this suite.
#include "engine/core/Settings.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Des.h"
#include "engine/net/HttpClient.h"
#include "engine/net/PomeloClient.h"

#include "tests/engine/net/DevServerProcess.h"
#include "tests/engine/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

// The payload cipher, written here from the crypto primitives so the server's
// half is checked against an independent client half.
std::string seal(const json& body, char digit) {
  // The key is the configured prefix plus one digit, and that digit travels in clear as the first
  // character so the receiver can rebuild the key. Des takes keys of exactly 8 bytes, so the
  // prefix has to be 7 bytes long. With digit '5' the message reads "5" followed by the Base64 of
  // the cipher text.
  const std::string key = Settings::shared().text("payloadDesKeyPrefix") + digit;
  const Bytes cipher = Des::encryptCbc(body.dump(), key, Settings::shared().text("payloadDesIV"));
  return std::string(1, digit) + Base64::encode(cipher);
}

json open(const std::string& msg) {
  // Reverses seal(): at(0) picks the key digit and throws on an empty message, and the rest is
  // Base64.
  const std::string key = Settings::shared().text("payloadDesKeyPrefix") + msg.at(0);
  return json::parse(
      toText(Des::decryptCbc(Base64::decode(msg.substr(1)), key, Settings::shared().text("payloadDesIV"))));
}

// One server process serves the whole suite, so what it stores carries over from test to test.
// Tests that count something therefore log in for a token of their own.
class DevServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A missing node is not a failure: server_ stays null and SetUp() skips each test.
    if (nettest::DevServerProcess::node().empty()) return;
    // The process id keeps test runs that overlap in separate directories.
    dir_ = fs::temp_directory_path() / ("devserver-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "root");
    std::ofstream(dir_ / "root" / "Version.txt") << "version\t1\n";
    settings_ = nettest::DevServerProcess::sourceDir() + "/assets/Settings/deployment.json";
    server_ = new nettest::DevServerProcess({(dir_ / "root").string(), (dir_ / "data").string(), settings_});
  }
  static void TearDownTestSuite() {
    // The server must be gone before its data directory is removed. Without node both steps do
    // nothing, as server_ is null and dir_ is empty.
    delete server_;
    server_ = nullptr;
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void SetUp() override {
    if (!server_) GTEST_SKIP() << "node is not installed: the local server cannot run";
    // The server was given the same file, so both sides derive the same keys and initialisation
    // vector.
    Settings::shared().loadFile(settings_);
  }

  // One request on a connection of its own, as the game sends every request.
  static std::optional<json> requestOnce(int port, const std::string& route, const json& body) {
    // The callbacks hold references to the mutex and the reply, so both are declared outside the
    // block that ends the client's life. The lock allows the callbacks to run on another thread
    // than the one waiting.
    std::mutex m;
    std::optional<json> reply;
    {
      PomeloClient client;
      // Each step starts inside the callback of the one before: connect, handshake, request. When
      // connecting fails the chain just ends, the wait runs out, and the caller gets an empty
      // optional.
      client.connect("127.0.0.1", port, 5s, ConnectMode::Async, [&](std::error_code ec) {
        if (ec) return;
        client.start(json::object(), [&](const json&) {
          client.request(route, body, [&](const json& r) {
            std::lock_guard lock(m);
            reply = r;
          });
        });
      });
      nettest::waitFor([&] {
        std::lock_guard lock(m);
        return reply.has_value();
      });
    }
    std::lock_guard lock(m);
    return reply;
  }

  // A login token of a fresh visitor account, as the game obtains one.
  static std::string visitorToken() {
    // Logging in takes two calls: the first yields the account's cuid, the second trades it for
    // the token. They use different key digits, '2' and '4', so the server has to read the digit
    // from each message. A failure in either gives an empty string.
    const auto visitor = requestOnce(server_->connector, "connector.entryHandler.visterLogin",
                                     {{"m", seal({{"userIMEI", "device-1"}, {"channelId", ""}}, '2')}});
    if (!visitor || (*visitor)["code"] != 200) return {};
    const std::string cuid = open((*visitor)["msg"].get<std::string>())["cuid"].get<std::string>();
    const auto signed_ =
        requestOnce(server_->connector, "connector.entryHandler.signToken",
                    {{"m", seal({{"imei", "device-1"}, {"channelId", ""}, {"areaId", 1}, {"cuid", cuid}}, '4')}});
    if (!signed_ || (*signed_)["code"] != 200) return {};
    return open((*signed_)["msg"].get<std::string>())["tk"].get<std::string>();
  }

  static int jsonFiles() {
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "data")) files += e.path().extension() == ".json";
    return files;
  }

  static inline nettest::DevServerProcess* server_ = nullptr;
  static inline fs::path dir_;
  static inline std::string settings_;
};

TEST_F(DevServerTest, GateNamesTheConnectorAndTheConnectorEchoes) {
  const auto gate = requestOnce(server_->gate, "gate.gateHandler.queryEntry", {{"uid", "device-1"}});
  ASSERT_TRUE(gate);
  // Comparing the whole object also catches fields that should not be there.
  EXPECT_EQ(*gate, json({{"code", 200}, {"host", "127.0.0.1"}, {"port", server_->connector}}));

  const std::string token = visitorToken();
  ASSERT_FALSE(token.empty());
  // Counted after the login, so that files written for the new account do not blur the comparison
  // below.
  const int filesBefore = jsonFiles();
  const json body = {{"text", "\xe4\xb8\xad\xe6\x96\x87"}, {"n", 3}};
  // The two passes seal with digits '3' and '6'. Each opens a new connection, so a count of 2 can
  // only come from state kept under the token's account.
  for (int count = 1; count <= 2; ++count) {
    const auto reply = requestOnce((*gate)["port"].get<int>(), "game.debugHandler.echo",
                                   {{"tk", token}, {"m", seal(body, static_cast<char>('0' + count * 3))}});
    ASSERT_TRUE(reply);
    ASSERT_EQ((*reply)["code"], 200) << *reply;
    const json plain = open((*reply)["msg"].get<std::string>());
    EXPECT_EQ(plain["echo"], body);
    EXPECT_EQ(plain["count"], count);  // kept per account across connections
  }
  // The account's echo state lives in the server's database, not in a file of its own.
  EXPECT_EQ(jsonFiles() - filesBefore, 0);
  EXPECT_TRUE(fs::exists(dir_ / "data" / "records.sqlite"));
}

TEST_F(DevServerTest, BadEnvelopesAndUnknownRoutesGetFailureCodes) {
  // The first body has a valid key digit but broken Base64, the second lacks "m" altogether. The
  // third is sealed properly, which leaves the route as the reason for its 404.
  const struct {
    const char* route;
    json body;
    int code;
  } cases[] = {
      {"game.debugHandler.echo", {{"tk", "t"}, {"m", "7not base64!"}}, 400},
      {"game.debugHandler.echo", {{"tk", "t"}}, 400},
      {"game.noSuchHandler.x", {{"tk", "t"}, {"m", seal(json::object(), '1')}}, 404},
  };
  for (const auto& c : cases) {
    const auto reply = requestOnce(server_->connector, c.route, c.body);
    ASSERT_TRUE(reply) << c.route;
    EXPECT_EQ((*reply)["code"], c.code) << *reply;
  }
  // The gate query needs a uid; an empty body must still get an answer, with code 500.
  const auto gate = requestOnce(server_->gate, "gate.gateHandler.queryEntry", json::object());
  ASSERT_TRUE(gate);
  EXPECT_EQ((*gate)["code"], 500);
}

TEST_F(DevServerTest, HttpServesFilesAndTheFormVariant) {
  auto& http = HttpClient::shared();
  const std::string base = "http://127.0.0.1:" + std::to_string(server_->http);
  auto file = http.get(base + "/Version.txt?t=638000000000000000", 10.0f);
  // Encoded slashes make this one path segment, so it is not folded as ".." on the way and the
  // server itself has to refuse it. Decoded it would read /../../etc/passwd.
  auto escape = http.get(base + "/..%2f..%2fetc%2fpasswd", 10.0f);
  // The form variant carries the same envelope as the socket, as JSON text in the "data" field
  // next to the route.
  const json envelope = {{"tk", visitorToken()}, {"m", seal({{"via", "http"}}, '5')}};
  auto post = http.postForm(base + "/iosCheckHandler8200?t=638000000000000000",
                            {{"route", "game.debugHandler.echo"}, {"data", envelope.dump()}}, 10.0f);
  // All three requests are in flight together; the last argument drives them between checks of the
  // condition.
  ASSERT_TRUE(
      nettest::waitFor([&] { return file->done() && escape->done() && post->done(); }, 10s, [&] { http.update(); }));
  EXPECT_EQ(file->status(), 200);
  EXPECT_EQ(file->body(), "version\t1\n");
  EXPECT_EQ(escape->status(), 404);
  ASSERT_EQ(post->status(), 200) << post->error();
  const json reply = json::parse(post->body());
  ASSERT_EQ(reply["code"], 200) << reply;
  // The count is 1 because the token belongs to an account that has not echoed before.
  EXPECT_EQ(open(reply["msg"].get<std::string>()), json({{"echo", {{"via", "http"}}}, {"count", 1}}));
}

}  // namespace
}  // namespace engine
