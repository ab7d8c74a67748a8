// The game-server client's queue with a scripted transport: the gate phase,
// one request at a time, the envelope, failures and the recovery operations.
#include <gtest/gtest.h>

#include <set>

#include "app/net/LoginRecords.h"
#include "app/net/NSNetApplication.h"
#include "app/net/NSNetExceptions.h"
#include "app/net/PlayerData.h"
#include "app/net/PlayerRoutes.h"
#include "app/net/RoundRoutes.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "ScriptedTransport.h"

namespace {

using nettest::ScriptedTransport;
using nlohmann::json;

// Seven characters, because the eighth byte of the DES key is a digit chosen per message. That
// digit also leads the cipher text in the clear, so the receiver can complete the key: a text
// starting with "4" is read with these seven characters plus "4".
constexpr const char* kKeys = "Kx7_pQ2";
constexpr const char* kIV = "31415926";

// Runs record tasks.
class TaskHost : public engine::Component {};

// Runs the manager against a scripted transport inside a real engine loop. A test opens the gate,
// starts a record, steps frames, then plays the server on the newest connection. Replies and
// failures put into a connection are normally taken up when frames run, so most checks follow a
// frames() call.
class PomeloManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    holder_.deviceIdentifier = "dev-1";
    // The holder has to be current before the manager is used, since it supplies the device
    // identifier sent as "uid" and the login record that decides the envelope's "tk".
    NSNetApplication::setCurrent(&holder_);
    manager_ = NSPomeloManager::current();
    manager_->setCipherSettings(kKeys, kIV);
    manager_->setConnectionFactory(transport_.factory());
    manager_->OnRequested = [this](const NSPomeloMessage& m) { requested_.push_back(m.route); };
    manager_->OnResponsed = [this](const NSPomeloMessage& m) { responded_.push_back(m.route); };
    // The message may be null when an error belongs to no request, so it is recorded with an empty
    // route instead of being dereferenced.
    manager_->OnError = [this](const NSPomeloMessage* m, std::exception_ptr e) {
      errors_.push_back({m ? m->route : "", NSPomeloManager::errorCodeOf(e)});
    };
    host_ = engine::SceneObject::create("host")->addComponent<TaskHost>();
  }
  void TearDown() override { NSNetApplication::setCurrent(nullptr); }

  // Steps the engine by n ticks of 0.02 s, so frames(3) covers 0.06 s.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_.step(0.02f);
  }
  // Queries the gate and lets it answer with a connector.
  void openGate() {
    // ConnectGate opens its connection at once, so last() is the gate's without a frame in
    // between. The answer does need the frame at the end. Afterwards the transport holds one
    // connection, which is why tests that send one request expect two in total.
    manager_->ConnectGate("10.0.0.1", 3010);
    auto& gate = transport_.last();
    gate.acceptHandshake();
    ASSERT_EQ(gate.route, "gate.gateHandler.queryEntry");
    // The gate's answer is plain: host and port stand beside the code, with no cipher text around
    // them.
    gate.reply({{"code", 200}, {"host", "10.0.0.2"}, {"port", 3050}});
    frames();
  }
  // Plays the server's side of the cipher. The same envelope builder encrypts the reply with digit
  // 4, but the text moves from "m", the key requests use, to "msg", where the client looks for it
  // in replies.
  json sealed(const json& reply) const { return {{"code", 200}, {"msg", manager_->buildEnvelope(reply, 4)->at("m")}}; }
  // Reverses the envelope of a captured request, so tests can compare bodies without knowing which
  // digit was drawn.
  json opened(const json& envelope) const { return *manager_->DecryptDES(envelope.at("m").get<std::string>()); }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::Engine engine_;
  NSNetApplicationHolder holder_;
  ScriptedTransport transport_;
  // Not owned: the manager is a component of its own scene object, found or made by current().
  NSPomeloManager* manager_ = nullptr;
  TaskHost* host_ = nullptr;
  std::vector<std::string> requested_, responded_;
  std::vector<std::pair<std::string, int>> errors_;
  engine::LogCapture log_;
};

// Pins the wire format to fixed vectors, since a round trip through the same code would not notice
// a change made to both directions. The first text is digit 3 plus 32 base64 characters, or 24
// bytes: the 21 bytes of JSON padded to three DES blocks.
TEST_F(PomeloManagerTest, EnvelopeMatchesTheServersEncoder) {
  // Vectors made with the local server's own cipher (node's OpenSSL) for these settings.
  EXPECT_EQ(manager_->DecryptDES(std::string("37ihqD4zZeVwRyzpC23rmsJF5wGnsb0SH")),
            json::parse(R"({"uid":"dev-1","n":5})"));
  // Text outside ASCII has to come through as UTF-8, and a different leading digit has to select a
  // different key.
  EXPECT_EQ(manager_->DecryptDES(std::string("0dLdCNSy3Ex31PPOJYCymqnBgbH+9wYSNY4tNHYjuR/A=")),
            json::parse(R"({"name":"安娜","money":120})"));
  // Keys are written in name order; their order carries no meaning.
  EXPECT_EQ(manager_->buildEnvelope(json::parse(R"({"uid":"dev-1","n":5})"), 3)->at("m"),
            "3i2M1k2N1tJH/ldpA18ZtKErZJGTSTRPp");
  // No login record: no "tk"; a login record without a token: "tk" null; then the token.
  EXPECT_FALSE(manager_->buildEnvelope(json::object(), 1)->contains("tk"));
  holder_.user = std::make_shared<LoginUserData>();
  EXPECT_TRUE(manager_->buildEnvelope(json::object(), 1)->at("tk").is_null());
  holder_.user->tk = "t0k";
  EXPECT_EQ(manager_->buildEnvelope(json::object(), 1)->at("tk"), "t0k");
  // Bad cipher text, bad digit, not an object: no result.
  for (const char* bad : {"", "x37ihq", "3AAAA", "3!!!!", "37ihqD4zZeVwRyzpC23rmsJF5wGnsb0SI"})
    EXPECT_FALSE(manager_->DecryptDES(std::string(bad))) << bad;
}

TEST_F(PomeloManagerTest, RequestsWaitForTheGateAndGoOutOneAtATime) {
  // Both records are queued before a gate is known. They must neither be lost nor open a
  // connection until a connector address has arrived.
  auto first = std::make_shared<GetEnergyWrapper>();
  auto second = std::make_shared<UpdateUserData>();
  second->language = 40;
  second->version = "1.0.0.0";
  first->async();
  second->async();
  frames(3);
  EXPECT_TRUE(transport_.connections.empty());  // no connector known yet

  openGate();
  EXPECT_TRUE(manager_->isConnectGateOK());
  // The gate query carries the device identifier as a plain body, outside the encrypted envelope
  // used for game requests.
  EXPECT_EQ(transport_.connections[0]->body, json({{"uid", "dev-1"}}));
  frames();
  ASSERT_EQ(transport_.connections.size(), 2u);
  auto& c1 = transport_.last();
  EXPECT_EQ(c1.host, "10.0.0.2");
  EXPECT_EQ(c1.port, 3050);
  c1.acceptHandshake();
  EXPECT_EQ(c1.route, "game.playerHandler.getEnergy");
  // This record has no members marked for requests, yet it still sends an encrypted empty object
  // and not a missing body.
  EXPECT_EQ(opened(c1.body), json::object());
  frames(3);
  EXPECT_EQ(transport_.connections.size(), 2u);  // the second waits for the first

  c1.reply(sealed({{"energy", 7}}));
  frames();
  EXPECT_FALSE(first->busy());
  EXPECT_EQ(first->energy, 7);
  // A connection serves one request and is closed once its answer is taken. The next request then
  // opens a third one: gate, first record, second record.
  EXPECT_TRUE(c1.disconnected);
  frames();
  ASSERT_EQ(transport_.connections.size(), 3u);
  transport_.last().acceptHandshake();
  EXPECT_EQ(opened(transport_.last().body), json::parse(R"({"language":40,"version":"1.0.0.0"})"));
  // An empty object is a complete answer: it ends the request even though it fills no member.
  transport_.last().reply(sealed(json::object()));
  frames(2);
  EXPECT_FALSE(second->busy());
  EXPECT_EQ(requested_.size(), 3u);
  // The gate query is reported to the callbacks too, but under a placeholder route and not the
  // gate route sent on the wire. Listeners that match on routes have to expect it.
  EXPECT_EQ(responded_, (std::vector<std::string>{NSPomeloManager::gatePlaceholderRoute, "game.playerHandler.getEnergy",
                                                  "game.playerHandler.updateUserData"}));
}

TEST_F(PomeloManagerTest, SyncWaitsAndASecondSyncIsRefused) {
  openGate();
  auto rec = std::make_shared<GetEnergyWrapper>();
  bool done = false;
  // The record and the flag are passed as parameters and not captured. A coroutine keeps its
  // parameters in its own frame, while captures live in the lambda object, a temporary that is
  // gone by the time the task resumes.
  host_->startTask([](std::shared_ptr<GetEnergyWrapper> r, bool& d) -> engine::Task {
    co_await r->sync();
    d = true;
  }(rec, done));
  // No frame has run yet: starting the task already marks the record busy, and that is what the
  // second sync() and the async() below run into.
  EXPECT_TRUE(rec->busy());
  host_->startTask(rec->sync());
  EXPECT_TRUE(
      log_.contains("NSAsyncNetEntity(GetEnergyWrapper)::sync: current ins is busy!", engine::LogLevel::Warning));
  EXPECT_FALSE(rec->async());
  frames();
  // The one accepted request has left the queue to become the current one, and the two refused
  // calls added nothing behind it.
  EXPECT_EQ(manager_->queuedCount(), 0u);
  transport_.last().acceptHandshake();
  transport_.last().reply(sealed({{"errorCode", 0}, {"money", 3}}));
  frames(3);
  EXPECT_TRUE(done);
  EXPECT_EQ(rec->money, 3);
  // One gate connection and one request: the refused calls sent nothing either.
  EXPECT_EQ(transport_.connections.size(), 2u);
}

TEST_F(PomeloManagerTest, ServerCodeRaisesOneErrorAndGivingUpAnswersWithIt) {
  openGate();
  auto rec = std::make_shared<GetEnergyWrapper>();
  rec->async();
  frames();
  transport_.last().acceptHandshake();
  // A refusal carries its message as plain text. The code is judged first, so this text is not
  // treated as cipher text, which would have turned 603 into 4000.
  transport_.last().reply({{"code", 603}, {"msg", "elsewhere"}});
  // Several frames, to show that a standing error is reported once and not again on each step.
  frames(3);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], (std::pair<std::string, int>{"game.playerHandler.getEnergy", 603}));
  EXPECT_TRUE(manager_->isError());
  // An error does not end the request. The record stays busy until the game either resends it or
  // gives it up, so a caller waiting on it is not released with a half-finished result.
  EXPECT_TRUE(rec->busy());
  EXPECT_FALSE(log_.contains("elsewhere"));
  // Giving up completes the record with the code of the standing error, which frees both the
  // record and the manager.
  manager_->ClearErrorAndResponseMessage();
  EXPECT_FALSE(rec->busy());
  EXPECT_EQ(rec->errorCode, 603);
  EXPECT_TRUE(rec->hasServerError());
  EXPECT_FALSE(manager_->busy());
}

// Failures that bring no usable server code are mapped to client codes: 475 for a time-out, 476
// for a socket failure, 4000 for a reply that cannot be understood. The error callback and the
// record must both get the same code.
TEST_F(PomeloManagerTest, FailuresWithoutAServerCodeAnswerWithTheClientCode) {
  struct Case {
    const char* name;
    std::function<void(nettest::ScriptedConnection&)> fail;
    int code;
  };
  const Case cases[] = {
      {"connect time-out", [](auto& c) { c.failHandshake(std::make_exception_ptr(NSTimeoutException())); }, 475},
      {"kick after the handshake",
       [](auto& c) {
         c.acceptHandshake();
         c.failRequest(std::make_exception_ptr(NSSocketException("kicked")));
       },
       476},
      {"undecryptable reply",
       [](auto& c) {
         c.acceptHandshake();
         c.reply({{"code", 200}, {"msg", "5notbase64!"}});
       },
       4000},
      {"reply that is no object",
       [](auto& c) {
         c.acceptHandshake();
         // The base64 part decodes to eight bytes, one whole DES block, so this reply is refused
         // for what it decrypts to and not for its length or alphabet.
         c.reply({{"code", 200}, {"msg", "4" + std::string("AAAAAAAAAAA=")}});
       },
       4000},
      {"reply without a code",
       [](auto& c) {
         c.acceptHandshake();
         // Without a code the reply counts neither as success nor as a server refusal, so it
         // becomes a protocol error.
         c.reply({{"msg", 1}});
       },
       4000},
  };
  openGate();
  for (const Case& c : cases) {
    errors_.clear();
    auto rec = std::make_shared<GetEnergyWrapper>();
    rec->async();
    frames();
    c.fail(transport_.last());
    frames();  // the failure is reported at once, not after a busy time-out
    ASSERT_EQ(errors_.size(), 1u) << c.name;
    EXPECT_EQ(errors_[0].second, c.code) << c.name;
    // Needed before the next case: a standing error holds the queue, so the next record would not
    // go out and last() would still be this case's connection.
    manager_->ClearErrorAndResponseMessage();
    EXPECT_EQ(rec->errorCode, c.code) << c.name;
    EXPECT_FALSE(rec->busy()) << c.name;
  }
}

TEST_F(PomeloManagerTest, AnEncryptionFailureFailsTheRequestInsteadOfSendingItInTheClear) {
  openGate();
  // Five characters plus the digit give a six-byte key where DES needs eight. The gate is opened
  // beforehand, so the failure falls on the record's own request.
  manager_->setCipherSettings("short", kIV);  // key of the wrong length
  auto rec = std::make_shared<UpdatePlayerNameWrapper>();
  rec->userName = "plain-name";
  rec->async();
  frames(2);
  EXPECT_EQ(transport_.connections.size(), 1u);  // nothing was sent
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].second, 4000);
  manager_->ClearErrorAndResponseMessage();
  EXPECT_EQ(rec->errorCode, 4000);
}

// A list of numbers becomes one record per number (the puzzle stars), so a reply may carry only
// as many list entries as the game can use; past that it is refused whole as a protocol error.
TEST_F(PomeloManagerTest, AReplyWithListsPastTheirBoundIsRefusedWith4000) {
  const json star = 3;
  json mails = json::array();
  // Each accessory list has 8000 entries, below the 10000 a single list may have, but three of
  // them make 24000 and pass the joint limit of 20000. This case can therefore be refused by the
  // total alone.
  for (int i = 0; i < 3; ++i) mails.push_back({{"id", i}, {"accessory", json(std::vector<json>(8000, star))}});
  struct Case {
    const char* name;
    json reply;
    const char* refusal;  // null: accepted
  } cases[] = {
      {"a list at its bound", {{"puzzleRoundstars", std::vector<int>(10000, 3)}}, nullptr},
      {"a list past its bound",
       {{"puzzleRoundstars", std::vector<int>(10001, 3)}},
       "the list \"puzzleRoundstars\" has 10001 entries"},
      {"lists past the bound together", {{"mails", mails}}, "more than 20000 entries together"},
  };
  openGate();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.clear();
    log_.clear();
    auto rec = std::make_shared<LoadPuzzleRoundDatasWrapper>();
    rec->async();
    frames();
    transport_.last().acceptHandshake();
    transport_.last().reply(sealed(c.reply));
    frames();
    // An accepted reply leaves no error to clear, so the case ends here. The checks after this
    // branch are for refusals.
    if (!c.refusal) {
      EXPECT_TRUE(errors_.empty());
      EXPECT_EQ(rec->errorCode, 0);
      EXPECT_EQ(rec->puzzleRoundstars.size(), 10000u);
      continue;
    }
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].second, 4000);
    EXPECT_TRUE(log_.contains(c.refusal, engine::LogLevel::Warning));
    manager_->ClearErrorAndResponseMessage();
    EXPECT_EQ(rec->errorCode, 4000);
    // The reply is refused before it is mapped, so the record keeps no part of the list.
    EXPECT_TRUE(rec->puzzleRoundstars.empty());
  }
}

TEST_F(PomeloManagerTest, ABodyThatIsNotUtf8FailsItsOwnRequestOnly) {
  openGate();
  auto bad = std::make_shared<UpdatePlayerNameWrapper>();
  // The bytes FF and FE cannot occur in UTF-8, and the JSON library's dump() throws on such text
  // by default. The failure has to stay with this record and not escape into the engine's frame.
  bad->userName = "ab\xff\xfe";
  auto next = std::make_shared<GetEnergyWrapper>();
  bad->async();
  next->async();
  // The second frame would be enough to send the next record, but it stays queued while the error
  // of the first one stands.
  frames(2);
  EXPECT_EQ(transport_.connections.size(), 1u);  // nothing was sent
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], (std::pair<std::string, int>{"game.playerHandler.updatePlayerName", 4000}));
  EXPECT_TRUE(log_.contains("game.playerHandler.updatePlayerName"));
  manager_->ClearErrorAndResponseMessage();
  EXPECT_EQ(bad->errorCode, 4000);
  EXPECT_FALSE(bad->busy());
  // The request after it goes out as usual.
  frames();
  transport_.last().acceptHandshake();
  transport_.last().reply(sealed({{"energy", 4}}));
  frames();
  EXPECT_EQ(next->energy, 4);
}

// A reply's texts that are not valid Unicode read with U+FFFD in their place, so one bad name in a
// list costs neither the list nor the reply; a reply that is no JSON is logged as such.
TEST_F(PomeloManagerTest, TextsThatAreNotUnicodeReadWithReplacementsAndBrokenJsonIsNamedAsSuch) {
  // Encrypts raw text directly, because buildEnvelope takes a JSON value and could not carry the
  // broken texts below. The digit in front and the one ending the key must be the same.
  const auto seal = [&](const std::string& plain) {
    return "4" + manager_->EncryptDES(plain, std::string(kKeys) + "4");
  };
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string plain;
    // Expected names after repair. A lone surrogate escape gives one U+FFFD, while a proper pair
    // after it still joins into one character. An escaped backslash followed by "ud800" is
    // ordinary text and stays as it is. The bytes FF, C0 and AF give one replacement each, hence
    // three between "x" and "y".
    std::vector<std::string> names;
  } cases[] = {
      {"a lone high surrogate", R"({"roundPlayers":[{"name":"a\ud800"},{"name":"b"}]})", {"a" + fffd, "b"}},
      {"a lone low surrogate before a pair",
       R"({"roundPlayers":[{"name":"\udc00\ud83d\ude00"}]})",
       {fffd + "\xF0\x9F\x98\x80"}},
      {"a high surrogate at the end of a text",
       R"({"roundPlayers":[{"name":"\ud800"},{"name":"\\ud800"}]})",
       {fffd, "\\ud800"}},
      {"bytes that are no UTF-8",
       "{\"roundPlayers\":[{\"name\":\"x\xff\xc0\xafy\"},{\"name\":\"\xe4\xb8\xad\"}]}",
       {"x" + fffd + fffd + fffd + "y", "\xe4\xb8\xad"}},
  };
  for (const Case& c : cases) {
    const auto reply = manager_->DecryptDES(seal(c.plain));
    ASSERT_TRUE(reply) << c.name;
    std::vector<std::string> names;
    for (const auto& p : reply->at("roundPlayers")) names.push_back(p.at("name").get<std::string>());
    EXPECT_EQ(names, c.names) << c.name;
  }

  openGate();
  auto rec = std::make_shared<GetEnergyWrapper>();
  rec->async();
  frames();
  transport_.last().acceptHandshake();
  // The text decrypts properly but stops after a comma, so the fault lies in the JSON. The log has
  // to say so and not point to the cipher, which would send a reader looking at the keys.
  transport_.last().reply({{"code", 200}, {"msg", seal(R"({"energy": 4,)")}});
  frames();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].second, 4000);
  EXPECT_TRUE(log_.contains("is not JSON", engine::LogLevel::Warning));
  EXPECT_FALSE(log_.contains("decrypt"));
}

TEST_F(PomeloManagerTest, ResendDrawsANewDigitOnANewConnectionAndIgnoresTheOldOne) {
  openGate();
  // A fixed seed makes the drawn digits repeatable, so the comparison of cipher texts below gives
  // the same result on each run.
  manager_->seedKeyDigits(7);
  auto rec = std::make_shared<OpinionWrapper>();
  rec->opinionContent = "same body";
  rec->async();
  frames();
  // Keeps its own handle on the first connection, since last() moves on with each resend and this
  // one has to answer late.
  auto old = transport_.connections.back();
  old->acceptHandshake();
  old->failRequest(std::make_exception_ptr(NSSocketException("closed")));
  frames();
  ASSERT_EQ(errors_.size(), 1u);
  // With a fixed initial vector, the same body under the same digit gives the same cipher text.
  // Two different texts in this set therefore prove that the digit changed. Digits may repeat, so
  // the check asks for more than one text and not for seven.
  std::set<std::string> bodies{old->body.at("m").get<std::string>()};
  for (int i = 0; i < 6; ++i) {
    // Uses the resend that fits the state: ResendMessage while an error stands,
    // TimeOutResendMessage while the request is merely waiting. Both open the new connection at
    // once, without a frame.
    manager_->isError() ? manager_->ResendMessage() : manager_->TimeOutResendMessage();
    auto& c = transport_.last();
    c.acceptHandshake();
    EXPECT_EQ(opened(c.body), json({{"opinionContent", "same body"}}));
    bodies.insert(c.body.at("m").get<std::string>());
  }
  EXPECT_GT(bodies.size(), 1u);
  // The earlier connection answers late: dropped.
  old->reply(sealed({{"money", 1}}));
  frames();
  EXPECT_TRUE(rec->busy());
  transport_.last().reply(sealed({{"money", 2}}));
  frames();
  EXPECT_FALSE(rec->busy());
  // The value is 2 from the newest connection, not 1 from the abandoned one.
  EXPECT_EQ(rec->money, 2);
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(PomeloManagerTest, ABusyTimeOutDuringTheGateQueryAsksTheGateAgain) {
  openGate();
  // Entering the game asks a second gate while the first one's connector is known.
  manager_->ConnectGate("10.0.0.9", 3014);
  // Asking a new gate invalidates the known connector immediately, so requests cannot go to the
  // old address while the answer is pending.
  EXPECT_FALSE(manager_->isConnectGateOK());
  frames(3);  // the gate never answers
  const size_t before = transport_.connections.size();
  manager_->TimeOutResendMessage();
  ASSERT_EQ(transport_.connections.size(), before + 1);
  auto& again = transport_.last();
  // The resend repeats the gate query itself and does not fall back to the earlier connector at
  // 10.0.0.2.
  EXPECT_EQ(again.host, "10.0.0.9");
  again.acceptHandshake();
  again.reply({{"code", 200}, {"host", "10.0.0.3"}, {"port", 3051}});
  frames();
  EXPECT_TRUE(manager_->isConnectGateOK());
  EXPECT_FALSE(manager_->busy());

  // A failed gate query resent goes to the gate again too.
  manager_->ConnectGate("10.0.0.9", 3014);
  transport_.last().failHandshake(std::make_exception_ptr(NSTimeoutException()));
  frames();
  manager_->ResendMessage();
  EXPECT_EQ(transport_.last().host, "10.0.0.9");
  // A gate that answers with a failure code: reported with the client code, not 0.
  transport_.last().acceptHandshake();
  // Unlike the 603 of a game request, which reaches the game unchanged, a refusal by the gate is
  // turned into 4000.
  transport_.last().reply({{"code", 500}});
  frames();
  EXPECT_EQ(errors_.back().second, 4000);
  auto rec = std::make_shared<GetEnergyWrapper>();
  rec->async();
  // Drops the failed gate query together with the record queued behind it, leaving the manager
  // idle.
  manager_->ClearAllMessage();
  EXPECT_FALSE(manager_->busy());
  EXPECT_EQ(manager_->queuedCount(), 0u);
}

TEST_F(PomeloManagerTest, AGateQueryLeavesTheCurrentRequestItsOwnReplyOrSendsItAfterwards) {
  openGate();
  // A reply that has arrived but not yet been delivered is delivered, not sent again.
  auto answered = std::make_shared<GetEnergyWrapper>();
  answered->async();
  frames();
  transport_.last().acceptHandshake();
  // No frame follows, so the reply is in the connection but not yet in the record when the gate is
  // asked. Sending the request again would make the server carry it out twice.
  transport_.last().reply(sealed({{"energy", 9}}));
  const size_t before = transport_.connections.size();
  manager_->ConnectGate("10.0.0.9", 3014);
  EXPECT_FALSE(answered->busy());
  EXPECT_EQ(answered->energy, 9);
  EXPECT_EQ(manager_->state(), NSPomeloManager::State::Querying);
  auto& gate = transport_.last();
  gate.acceptHandshake();
  EXPECT_EQ(gate.route, "gate.gateHandler.queryEntry");
  gate.reply({{"code", 200}, {"host", "10.0.0.3"}, {"port", 3051}});
  frames();
  EXPECT_EQ(manager_->state(), NSPomeloManager::State::Idle);

  // A request still waiting goes out again after the gate, on the new connector.
  auto waiting = std::make_shared<GetEnergyWrapper>();
  waiting->async();
  frames();
  transport_.last().acceptHandshake();
  manager_->ConnectGate("10.0.0.9", 3014);
  EXPECT_TRUE(waiting->busy());
  transport_.last().acceptHandshake();
  transport_.last().reply({{"code", 200}, {"host", "10.0.0.4"}, {"port", 3052}});
  // Enough frames for the gate's answer to be taken and the waiting request to go out again.
  frames(2);
  auto& resent = transport_.last();
  EXPECT_EQ(resent.host, "10.0.0.4");
  resent.acceptHandshake();
  EXPECT_EQ(resent.route, "game.playerHandler.getEnergy");
  resent.reply(sealed({{"energy", 11}}));
  frames();
  EXPECT_EQ(waiting->energy, 11);
  EXPECT_FALSE(waiting->busy());
  // Four more than before: two gate queries, the waiting request's first sending and its resend.
  // The answered record added none.
  EXPECT_EQ(transport_.connections.size(), before + 4);
}

TEST_F(PomeloManagerTest, HttpGateNeedsNoNetwork) {
  manager_->setUseConnectType(ConnectType::Http);
  // The host text already contains the port, so 0 is passed, and it becomes the connector address
  // as given, with no query and no frame.
  manager_->ConnectGate("127.0.0.1:8080", 0);
  EXPECT_TRUE(manager_->isConnectGateOK());
  EXPECT_TRUE(transport_.connections.empty());
  EXPECT_EQ(manager_->connectorConfig()->host, "127.0.0.1:8080");
}

TEST_F(PomeloManagerTest, TheCurrentInstanceLivesOnItsOwnPersistentObject) {
  EXPECT_EQ(NSPomeloManager::current(), manager_);
  auto* obj = engine::SceneObject::find("_NSPomeloManager");
  ASSERT_TRUE(obj);
  // The object has to outlive a scene change, or the queue and the connector address would go with
  // the scene.
  EXPECT_TRUE(obj->survivesLoad());
  EXPECT_EQ(obj->getComponent<NSPomeloManager>(), manager_);
}

}  // namespace
