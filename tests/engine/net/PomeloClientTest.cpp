// The Pomelo client over loopback against a scripted in-test server: timed
// connect, handshake, heartbeat, request and response, kick, silence and refusals.
#include "engine/net/PomeloClient.h"
#include "engine/net/TcpConnector.h"

#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/net/ScriptedPomeloServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <asio/error.hpp>

#include <mutex>

namespace engine {
namespace {

using nettest::ScriptedPomeloServer;
using nettest::waitFor;
using nlohmann::json;
using Peer = ScriptedPomeloServer::Peer;
using namespace std::chrono_literals;

// What reached the client's callbacks, written on the net thread and read by the test.
class Recorder {
 public:
  // The calling thread's id is stored with each event, so a test can later check which thread ran
  // a callback. The lock covers the push because a test may be polling count() at the same moment.
  void add(const std::string& what, const json& data = json::object()) {
    std::lock_guard lock(mutex_);
    seen_.push_back({what, data, std::this_thread::get_id()});
  }
  int count(const std::string& what) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& s : seen_) n += s.what == what;
    return n;
  }
  // Gives a copy of the first event recorded under that name, so later duplicates do not show
  // here; count() finds those. With no such event the result is a JSON null, which makes a
  // comparison fail instead of crashing.
  json data(const std::string& what) const {
    std::lock_guard lock(mutex_);
    for (const auto& s : seen_) {
      if (s.what == what) return s.data;
    }
    return nullptr;
  }
  // The default id returned for a missing event equals no running thread's id. An EXPECT_NE
  // against the test thread would then pass for nothing, so tests wait for the event before they
  // ask for its thread.
  std::thread::id thread(const std::string& what) const {
    std::lock_guard lock(mutex_);
    for (const auto& s : seen_) {
      if (s.what == what) return s.thread;
    }
    return {};
  }
  bool waitFor(const std::string& what, std::chrono::milliseconds limit = 5s) const {
    // The name must be qualified, since this member hides the free function. Each poll takes the
    // lock inside count() and drops it before the sleep, so the net thread can add events between
    // polls.
    return nettest::waitFor([&] { return count(what) > 0; }, limit);
  }
  // Every event the client can raise, recorded under its own name.
  void listen(PomeloClient& client, std::initializer_list<std::string> extra = {}) {
    // The handlers keep a pointer to this recorder, so it has to outlive the client. Tests declare
    // the Recorder before the PomeloClient, and reverse destruction order then ends the client
    // first.
    for (const char* e : {PomeloClient::disconnectEvent, PomeloClient::kickEvent, PomeloClient::errorEvent}) {
      client.on(e, [this, e](const json& d) { add(e, d); });
    }
    // The name is captured by value because the initializer list is gone once listen() returns,
    // while the handler stays registered.
    for (const auto& e : extra) client.on(e, [this, e](const json& d) { add(e, d); });
  }

 private:
  struct Seen {
    std::string what;
    json data;
    std::thread::id thread;
  };
  // Mutable so that the const readers can lock it; it guards seen_ on both the writing and the
  // reading side.
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
};

json bodyOf(const PomeloPackage& p) { return json::parse(p.body); }

// Reads the client's handshake and answers it.
void acceptHandshake(Peer& peer, const json& reply) {
  // The order is fixed: the client speaks first, the reply follows, and the client confirms with
  // an ack. An empty read counts as a failure just like a package of the wrong type. After this
  // returns, the next package read is whatever the client sends once its handshake is done.
  auto hs = peer.read();
  if (!hs || hs->type != PomeloPackageType::Handshake) throw std::runtime_error("no handshake");
  peer.writeJson(PomeloPackageType::Handshake, reply);
  auto ack = peer.read();
  if (!ack || ack->type != PomeloPackageType::HandshakeAck) throw std::runtime_error("no handshake ack");
}

// Scripts using this reply take the next package after the ack to be a request, so they rely on no
// heartbeat arriving in between. Tests that want heartbeats send their own reply with an interval
// of 1.
const json okReply = {{"code", 200}, {"sys", {{"heartbeat", 0}}}, {"user", json::object()}};

// Connects and starts the protocol; the handshake result lands in the recorder as "handshake".
void connectAndStart(PomeloClient& client, int port, Recorder& rec, ConnectMode mode = ConnectMode::Async) {
  // Both captures are references, so client and recorder must live as long as the connection can
  // call back. In Blocking mode this callback has already run when connect() returns; in Async
  // mode it runs later on another thread.
  client.connect("127.0.0.1", port, 5s, mode, [&client, &rec](std::error_code ec) {
    rec.add("connect", {{"error", ec.value()}});
    // After a failed connect nothing is started, so the recorder gets "connect" with a non-zero
    // error and no "handshake".
    if (!ec) client.start(json::object(), [&rec](const json& user) { rec.add("handshake", user); });
  });
}

TEST(PomeloClient, HandshakeHeartbeatAndOneRequest) {
  // Declared before the server so they are still alive while its script writes to them. They are
  // plain variables without a lock, so the test reads them only after server.finished() is true.
  json seenHandshake, seenRequest;
  bool sawHeartbeat = false;
  ScriptedPomeloServer server([&](Peer& peer) {
    seenHandshake = bodyOf(peer.need());
    // Written a byte at a time: the client must reassemble the reply across reads.
    peer.writeTrickle(PomeloCodec::encodePackage(
        PomeloPackageType::Handshake,
        PomeloCodec::jsonBytes({{"code", 200}, {"sys", {{"heartbeat", 1}}}, {"user", {{"motd", "hi"}}}})));
    if (peer.need().type != PomeloPackageType::HandshakeAck) throw std::runtime_error("no ack");
    // Answer the request only once the client's first heartbeat (after one interval) came in.
    std::optional<PomeloMessage> request;
    // The request and the heartbeat may come in either order, so the loop runs until it has both.
    // Holding the response back until then means that a response seen by the test also proves a
    // heartbeat was sent. Each read allows 3 s, well over the 1 s interval.
    while (!(sawHeartbeat && request)) {
      auto p = peer.read(3s);
      if (!p) throw std::runtime_error("client went quiet");
      if (p->type == PomeloPackageType::Heartbeat) {
        sawHeartbeat = true;
        // The heartbeat is answered because an unanswered one would in the end make the client
        // disconnect, as HeartbeatTimeOutDisconnects shows.
        peer.write(PomeloPackageType::Heartbeat);
      } else if (p->type == PomeloPackageType::Data) {
        request = PomeloCodec::decodeMessage(p->body);
        seenRequest = {{"id", request->id},
                       {"route", request->route},
                       {"compressed", request->routeCompressed},
                       {"body", json::parse(request->body)}};
      }
    }
    peer.respond(request->id, {{"code", 200}, {"echo", seenRequest["body"]}});
    // Keeps the socket open until the client leaves. If the script closed first, the disconnect
    // reason could be "closed by the server" instead of the one checked below.
    peer.waitClosed();
  });

  Recorder rec;
  PomeloClient client;
  rec.listen(client);
  connectAndStart(client, server.port(), rec);
  ASSERT_TRUE(rec.waitFor("handshake"));
  EXPECT_EQ(rec.data("handshake"), json({{"motd", "hi"}}));
  // With an async connect the handshake callback must not run on the test's thread.
  EXPECT_NE(rec.thread("handshake"), std::this_thread::get_id());
  EXPECT_EQ(client.state(), PomeloClient::State::Working);
  // The text is one three-byte UTF-8 character, so the echo also shows that non-ASCII bytes pass
  // unchanged in both directions.
  client.request("game.debugHandler.echo", {{"n", 1}, {"text", "\xe4\xb8\xad"}},
                 [&rec](const json& body) { rec.add("response", body); });
  ASSERT_TRUE(rec.waitFor("response"));
  client.disconnect();
  ASSERT_TRUE(rec.waitFor(PomeloClient::disconnectEvent));
  ASSERT_TRUE(waitFor([&] { return server.finished(); }));
  EXPECT_EQ(server.failure(), "");

  EXPECT_EQ(seenHandshake, json::parse(R"({"sys":{"version":"0.3.0","type":"cpp-socket"},"user":{}})"));
  EXPECT_TRUE(sawHeartbeat);
  // The first request of a client gets id 1, and the response is matched to its callback by that
  // id.
  EXPECT_EQ(seenRequest["id"], 1);
  EXPECT_EQ(seenRequest["route"], "game.debugHandler.echo");
  // The handshake reply carried no dictionary, so the route has to travel as text.
  EXPECT_EQ(seenRequest["compressed"], false);
  EXPECT_EQ(rec.data("response"), json({{"code", 200}, {"echo", {{"n", 1}, {"text", "\xe4\xb8\xad"}}}}));
  EXPECT_EQ(rec.count("response"), 1);
  EXPECT_EQ(rec.count(PomeloClient::errorEvent), 0);
  EXPECT_EQ(rec.data(PomeloClient::disconnectEvent)["reason"], "disconnected by the client");
  EXPECT_EQ(client.state(), PomeloClient::State::Closed);
}

TEST(PomeloClient, RouteDictionaryCompressesRequestsAndNamesPushes) {
  json seen;
  ScriptedPomeloServer server([&](Peer& peer) {
    // The dictionary works both ways: the client's request for the echo route must go out as code
    // 7, and a push that carries code 9 must be raised as "onNews". This reply also leaves out
    // heartbeat and user, which the client has to accept.
    acceptHandshake(peer, {{"code", 200}, {"sys", {{"dict", {{"game.debugHandler.echo", 7}, {"onNews", 9}}}}}});
    auto m = PomeloCodec::decodeMessage(peer.need().body);
    seen = {{"compressed", m.routeCompressed}, {"code", m.routeCode}};
    PomeloMessage push;
    push.type = PomeloMessageType::Push;
    // With this flag set the message carries the two-byte code and no route text, so the client
    // can name the event only by looking 9 up in the dictionary.
    push.routeCompressed = true;
    push.routeCode = 9;
    push.body = PomeloCodec::jsonBytes({{"news", 1}});
    PomeloMessage textPush;
    textPush.type = PomeloMessageType::Push;
    // This route is not in the dictionary; a text route must still work on a connection that has
    // one.
    textPush.route = "onChat";
    textPush.body = PomeloCodec::jsonBytes({{"chat", 2}});
    // Three packages in one write: the client splits them.
    Bytes all = PomeloCodec::encodePackage(PomeloPackageType::Data, PomeloCodec::encodeMessage(push));
    Bytes second = PomeloCodec::encodePackage(PomeloPackageType::Data, PomeloCodec::encodeMessage(textPush));
    all.insert(all.end(), second.begin(), second.end());
    // A response has no route, only the id taken from the request, and the client finds the
    // waiting callback through it.
    PomeloMessage response;
    response.type = PomeloMessageType::Response;
    response.id = m.id;
    response.body = PomeloCodec::jsonBytes({{"ok", true}});
    Bytes third = PomeloCodec::encodePackage(PomeloPackageType::Data, PomeloCodec::encodeMessage(response));
    all.insert(all.end(), third.begin(), third.end());
    peer.writeRaw(all);
    peer.waitClosed();
  });
  Recorder rec;
  PomeloClient client;
  // The push handlers are registered before connecting, so no push can arrive ahead of them.
  rec.listen(client, {"onNews", "onChat"});
  connectAndStart(client, server.port(), rec);
  ASSERT_TRUE(rec.waitFor("handshake"));
  client.request("game.debugHandler.echo", json::object(), [&rec](const json& b) { rec.add("response", b); });
  ASSERT_TRUE(rec.waitFor("response"));
  ASSERT_TRUE(rec.waitFor("onChat"));
  EXPECT_EQ(seen, json({{"compressed", true}, {"code", 7}}));
  // There is no separate wait for onNews: its package comes before onChat's in the same write, so
  // it has been handled once onChat is recorded.
  EXPECT_EQ(rec.data("onNews"), json({{"news", 1}}));
  EXPECT_EQ(rec.data("onChat"), json({{"chat", 2}}));
  EXPECT_EQ(rec.data("response"), json({{"ok", true}}));
  client.disconnect();
}

TEST(PomeloClient, KickEndsTheConnectionWithoutAnAnswer) {
  ScriptedPomeloServer server([&](Peer& peer) {
    acceptHandshake(peer, okReply);
    // The request is read but left unanswered, so its callback is still pending when the kick
    // arrives.
    if (!peer.read()) throw std::runtime_error("no request");
    peer.writeJson(PomeloPackageType::Kick, {{"reason", "maintenance"}});
    peer.waitClosed();
  });
  Recorder rec;
  PomeloClient client;
  rec.listen(client);
  connectAndStart(client, server.port(), rec);
  ASSERT_TRUE(rec.waitFor("handshake"));
  client.request("game.x.y", json::object(), [&rec](const json& b) { rec.add("response", b); });
  ASSERT_TRUE(rec.waitFor(PomeloClient::disconnectEvent));
  // Read without a wait of its own after the disconnect event, so the client must raise the kick
  // event before the disconnect event.
  EXPECT_EQ(rec.data(PomeloClient::kickEvent), json({{"reason", "maintenance"}}));
  EXPECT_EQ(rec.data(PomeloClient::disconnectEvent)["reason"], "kicked by the server");
  EXPECT_EQ(client.state(), PomeloClient::State::Closed);
  ASSERT_TRUE(waitFor([&] { return server.finished(); }));
  // The pending request is dropped with the connection; its callback is not called with an empty
  // or error body.
  EXPECT_EQ(rec.count("response"), 0);
  // A later disconnect changes nothing.
  client.disconnect();
  // The wait is expected to run out: false means that 50 ms went by without a second disconnect
  // event.
  EXPECT_FALSE(waitFor([&] { return rec.count(PomeloClient::disconnectEvent) > 1; }, 50ms));
}

TEST(PomeloClient, ServerThatNeverAnswersTheHandshake) {
  // Atomic because the test polls it while the script is still running, unlike results that are
  // read after the script has finished.
  std::atomic<bool> gotHandshake{false};
  ScriptedPomeloServer server([&](Peer& peer) {
    if (peer.read()) gotHandshake = true;
    peer.waitClosed();
  });
  Recorder rec;
  PomeloClient client;
  rec.listen(client);
  connectAndStart(client, server.port(), rec);
  ASSERT_TRUE(waitFor([&] { return gotHandshake.load(); }));
  // The script has read the handshake and stays silent, so the client cannot leave this state on
  // its own before the check.
  EXPECT_EQ(client.state(), PomeloClient::State::Handshaking);
  // A request made before the handshake is done is refused through the error event. It is not
  // queued for later, and its callback is never called.
  client.request("game.x.y", json::object(), [&rec](const json& b) { rec.add("response", b); });
  ASSERT_TRUE(rec.waitFor(PomeloClient::errorEvent));
  EXPECT_NE(rec.data(PomeloClient::errorEvent)["message"].get<std::string>().find("handshake has not finished"),
            std::string::npos);
  // The owner gives up (its own time-out); the client closes cleanly.
  client.disconnect();
  ASSERT_TRUE(rec.waitFor(PomeloClient::disconnectEvent));
  // The script ends only when it sees the socket close, so this shows that disconnecting in
  // mid-handshake really closes the connection.
  ASSERT_TRUE(waitFor([&] { return server.finished(); }));
  EXPECT_EQ(rec.count("handshake"), 0);
  EXPECT_EQ(rec.count("response"), 0);
}

TEST(PomeloClient, RefusedHandshakeRaisesAnErrorAndNoCallback) {
  ScriptedPomeloServer server([&](Peer& peer) {
    peer.read();
    peer.writeJson(PomeloPackageType::Handshake, {{"code", 500}});
    peer.waitClosed();
  });
  Recorder rec;
  PomeloClient client;
  rec.listen(client);
  connectAndStart(client, server.port(), rec);
  ASSERT_TRUE(rec.waitFor(PomeloClient::disconnectEvent));
  // The error is read right after the disconnect event, so it must have been raised first.
  EXPECT_NE(rec.data(PomeloClient::errorEvent)["message"].get<std::string>().find(
                "Handshake error! Please check your handshake config."),
            std::string::npos);
  EXPECT_EQ(rec.count("handshake"), 0);
}

// Hostile handshakes and kicks end the connection with an error (or an empty kick body); the client keeps running.
TEST(PomeloClient, HostileHandshakeOrKickEndsTheConnection) {
  // The brackets balance, so this is well-formed JSON and only its depth of 100,000 is extreme. At
  // 200,000 bytes it still fits the three-byte package length and reaches the client as one
  // ordinary package.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* name;
    std::string handshake;  // the reply, or the kick body after a good handshake when `kick` is set
    bool kick;
  };
  // The second code is 4294967296 + 200. Cut to 32 bits it would read as 200 and pass for success,
  // so the client must check the range before it narrows the number.
  const Case cases[] = {
      {"deepHandshake", R"({"code":200,"user":)" + deep + "}", false},
      {"codeThatWrapsTo200", R"({"code":4294967496,"sys":{"heartbeat":0}})", false},
      {"deepKick", deep, true},
  };
  for (const Case& c : cases) {
    ScriptedPomeloServer server([&](Peer& peer) {
      const Bytes body(c.handshake.begin(), c.handshake.end());
      if (c.kick) {
        acceptHandshake(peer, okReply);
        peer.write(PomeloPackageType::Kick, body);
      } else {
        peer.read();
        peer.write(PomeloPackageType::Handshake, body);
      }
      peer.waitClosed();
    });
    Recorder rec;
    PomeloClient client;
    rec.listen(client);
    connectAndStart(client, server.port(), rec);
    ASSERT_TRUE(rec.waitFor(PomeloClient::disconnectEvent)) << c.name;
    if (c.kick) {
      // A kick still ends the connection when its body cannot be used; listeners then get an empty
      // object in place of the body.
      EXPECT_EQ(rec.data(PomeloClient::kickEvent), json::object()) << c.name;
    } else {
      EXPECT_EQ(rec.count(PomeloClient::errorEvent), 1) << c.name;
      EXPECT_EQ(rec.count("handshake"), 0) << c.name;
    }
    EXPECT_EQ(client.state(), PomeloClient::State::Closed) << c.name;
  }
}

TEST(PomeloClient, HeartbeatTimeOutDisconnects) {
  ScriptedPomeloServer server([&](Peer& peer) {
    acceptHandshake(peer, {{"code", 200}, {"sys", {{"heartbeat", 1}}}});
    // Silent from here on: the client's heartbeats go unanswered.
    peer.waitClosed(6s);
  });
  Recorder rec;
  PomeloClient client;
  rec.listen(client);
  connectAndStart(client, server.port(), rec);
  ASSERT_TRUE(rec.waitFor("handshake"));
  // The limit is above the default 5 s because the client must first let its interval and the
  // time-out pass. The reason is checked next, since a disconnect alone could also come from the
  // server closing.
  ASSERT_TRUE(rec.waitFor(PomeloClient::disconnectEvent, 8s));
  EXPECT_EQ(rec.data(PomeloClient::disconnectEvent)["reason"], "heartbeat time-out");
  ASSERT_TRUE(waitFor([&] { return server.finished(); }));
}

TEST(PomeloClient, ServerClosingDisconnects) {
  ScriptedPomeloServer server([&](Peer& peer) {
    acceptHandshake(peer, okReply);
    peer.close();
  });
  Recorder rec;
  PomeloClient client;
  rec.listen(client);
  connectAndStart(client, server.port(), rec);
  // The script closes straight after the ack, so the test waits for the disconnect only and does
  // not depend on seeing the handshake callback first.
  ASSERT_TRUE(rec.waitFor(PomeloClient::disconnectEvent));
  EXPECT_EQ(rec.data(PomeloClient::disconnectEvent)["reason"], "closed by the server");
}

// Bodies this client does not speak are refused with an error; the connection stays usable.
TEST(PomeloClient, RefusedBodies) {
  // The response is a function of the id because that is known only once the request has arrived.
  // The message is a fragment to be found in the error text, not the whole of it.
  struct Case {
    const char* name;
    std::function<Bytes(std::uint32_t id)> response;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"gzip",
       [](std::uint32_t id) {
         // Built by hand because encodeMessage() throws for a gzipped message. In 0x14 the type
         // sits above the lowest bit, so 0x04 is type 2, a response, and 0x10 marks gzip. With id
         // 1 the message is 14 01 1f 8b.
         Bytes m = {0x14};  // response with the gzip bit
         PomeloCodec::appendId(m, id);
         m.push_back(0x1f);
         m.push_back(0x8b);
         return m;
       },
       "gzip-compressed body on route 'game.x.y' refused"},
      {"protobuf",
       [](std::uint32_t id) {
         PomeloMessage r;
         r.type = PomeloMessageType::Response;
         r.id = id;
         // The first byte, 0x08, cannot begin a JSON text, so parsing fails at once.
         r.body = {0x08, 0x96, 0x01};
         return PomeloCodec::encodeMessage(r);
       },
       "not JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPomeloServer server([&](Peer& peer) {
      acceptHandshake(peer, okReply);
      auto first = PomeloCodec::decodeMessage(peer.need().body);
      peer.write(PomeloPackageType::Data, c.response(first.id));
      // Getting a second request on the same socket, and having its answer delivered, proves that
      // the refused body did not close the connection.
      auto second = PomeloCodec::decodeMessage(peer.need().body);
      peer.respond(second.id, {{"fine", true}});
      peer.waitClosed();
    });
    Recorder rec;
    PomeloClient client;
    rec.listen(client);
    connectAndStart(client, server.port(), rec);
    ASSERT_TRUE(rec.waitFor("handshake"));
    client.request("game.x.y", json::object(), [&rec](const json& b) { rec.add("first", b); });
    ASSERT_TRUE(rec.waitFor(PomeloClient::errorEvent));
    EXPECT_NE(rec.data(PomeloClient::errorEvent)["message"].get<std::string>().find(c.message), std::string::npos)
        << rec.data(PomeloClient::errorEvent);
    client.request("game.x.z", json::object(), [&rec](const json& b) { rec.add("second", b); });
    ASSERT_TRUE(rec.waitFor("second"));
    // A refused response uses up the request without calling its callback; only the error event
    // reports it.
    EXPECT_EQ(rec.count("first"), 0);
    client.disconnect();
  }
}

TEST(PomeloClient, ProtobufRoutesFromTheHandshakeAreRefused) {
  ScriptedPomeloServer server([&](Peer& peer) {
    acceptHandshake(
        peer, {{"code", 200},
               {"sys",
                {{"protos",
                  {{"client", {{"game.pb.up", json::object()}}}, {"server", {{"game.pb.down", json::object()}}}}}}}});
    peer.waitClosed();
  });
  Recorder rec;
  PomeloClient client;
  rec.listen(client);
  connectAndStart(client, server.port(), rec);
  ASSERT_TRUE(rec.waitFor("handshake"));
  // The route is listed under "client" in the protos, so the client refuses to send a JSON body on
  // it. The script reads nothing after the ack, so the error cannot come from an answer.
  client.request("game.pb.up", json::object(), [&rec](const json& b) { rec.add("up", b); });
  ASSERT_TRUE(rec.waitFor(PomeloClient::errorEvent));
  EXPECT_NE(rec.data(PomeloClient::errorEvent)["message"].get<std::string>().find("wants a protobuf body"),
            std::string::npos);
  client.request("game.pb.down", json::object(), [&rec](const json& b) { rec.add("down", b); });
  // Counts to 2 because the error from the first request is already recorded, and waiting for the
  // event by name would succeed at once. The second route is listed only under "server" and is
  // refused too.
  ASSERT_TRUE(waitFor([&] { return rec.count(PomeloClient::errorEvent) == 2; }));
  EXPECT_EQ(rec.count("up") + rec.count("down"), 0);
  client.disconnect();
}

// A listener with backlog 0 that never accepts: once its queue is full, the next connect hangs.
class FullListener {
 public:
  FullListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one on bind, and getsockname reads back
    // which one it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 0);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // This connection completes in the kernel without an accept and takes up the queue's place. It
    // stays open for the object's life so that the queue remains full.
    filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~FullListener() {
    ::close(filler_);
    ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1, filler_ = -1, port_ = 0;
};

TEST(PomeloClient, ConnectTimesOutExactlyOnce) {
  for (ConnectMode mode : {ConnectMode::Async, ConnectMode::Blocking}) {
    SCOPED_TRACE(mode == ConnectMode::Async ? "async" : "blocking");
    // A new listener for each mode, so a connection attempt left over from the first round cannot
    // affect the second.
    FullListener listener;
    Recorder rec;
    PomeloClient client;
    rec.listen(client);
    client.connect("127.0.0.1", listener.port(), 300ms, mode, [&rec](std::error_code ec) {
      rec.add("connect", {{"timedOut", ec == asio::error::timed_out}});
    });
    ASSERT_TRUE(rec.waitFor("connect"));
    EXPECT_EQ(rec.data("connect")["timedOut"], true);
    // The blocking mode calls back on the caller's thread before connect() returns, while the
    // async mode calls back from another thread. Code in the callback must allow for both.
    if (mode == ConnectMode::Blocking) {
      EXPECT_EQ(rec.thread("connect"), std::this_thread::get_id());
    } else {
      EXPECT_NE(rec.thread("connect"), std::this_thread::get_id());
    }
    client.disconnect();  // after a failed connect: no error
    ASSERT_TRUE(rec.waitFor(PomeloClient::disconnectEvent));
    // Watches a further 100 ms for a second call, such as one from the abandoned attempt ending
    // after the time-out was reported.
    EXPECT_FALSE(waitFor([&] { return rec.count("connect") > 1; }, 100ms));
    EXPECT_EQ(rec.count(PomeloClient::errorEvent), 0);
  }
}

TEST(PomeloClient, RefusedConnectReportsTheCauseOnce) {
  for (ConnectMode mode : {ConnectMode::Async, ConnectMode::Blocking}) {
    nettest::UnlistenedPort closed;
    Recorder rec;
    PomeloClient client;
    client.connect("127.0.0.1", closed.port(), 2s, mode, [&rec](std::error_code ec) {
      rec.add("connect", {{"refused", ec == asio::error::connection_refused}});
    });
    ASSERT_TRUE(rec.waitFor("connect"));
    // The limit of 2 s is far longer than a loopback refusal takes, so the callback must carry the
    // real cause and not a time-out.
    EXPECT_EQ(rec.data("connect")["refused"], true);
    EXPECT_FALSE(waitFor([&] { return rec.count("connect") > 1; }, 50ms));
  }
}

TEST(PomeloClient, BlockingConnectThenHandshake) {
  ScriptedPomeloServer server([&](Peer& peer) {
    acceptHandshake(peer, okReply);
    peer.waitClosed();
  });
  Recorder rec;
  PomeloClient client;
  connectAndStart(client, server.port(), rec, ConnectMode::Blocking);
  EXPECT_EQ(rec.count("connect"), 1);  // already called, on this thread
  // Only the connect is blocking. The handshake still finishes in the background and has to be
  // waited for.
  ASSERT_TRUE(rec.waitFor("handshake"));
  client.disconnect();
}

TEST(PomeloClient, MisuseIsRefused) {
  Recorder rec;  // outlives the client, whose close still reports to it
  PomeloClient client;
  try {
    client.connect("localhost", 80, 1s, ConnectMode::Async, {});
    FAIL() << "a host name was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "TcpConnector::endpoint: host 'localhost' is not an IPv4 address literal (names are not resolved)");
  }
  EXPECT_THROW(client.connect("::1", 80, 1s, ConnectMode::Async, {}), std::invalid_argument);
  // Ports must lie in 1 to 65535. Cut to 16 bits, 70000 would become 4464, a valid but different
  // port, so it has to be refused before narrowing.
  EXPECT_THROW(client.connect("127.0.0.1", 0, 1s, ConnectMode::Async, {}), std::invalid_argument);
  EXPECT_THROW(client.connect("127.0.0.1", 70000, 1s, ConnectMode::Async, {}), std::invalid_argument);

  nettest::UnlistenedPort closed;
  // This call is accepted although four calls before it threw, so a call refused for its arguments
  // does not use up the client's connect.
  client.connect("127.0.0.1", closed.port(), 1s, ConnectMode::Async, [&rec](std::error_code) { rec.add("connect"); });
  // The arguments are valid here, so what is refused is the second connect on the same client. It
  // throws at the call and does not report through a callback.
  EXPECT_THROW(client.connect("127.0.0.1", closed.port(), 1s, ConnectMode::Async, {}), std::logic_error);
  ASSERT_TRUE(rec.waitFor("connect"));
  rec.listen(client);
  // The connect has failed by now, so there is no connection to start on. That is reported as an
  // error event, and the handshake callback is not called.
  client.start(json::object(), [&rec](const json&) { rec.add("handshake"); });
  ASSERT_TRUE(rec.waitFor(PomeloClient::errorEvent));
  EXPECT_EQ(rec.count("handshake"), 0);
}

}  // namespace
}  // namespace engine
