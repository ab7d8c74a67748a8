// The HTTP client against a cpp-httplib server in the test process.
#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

#include "tests/engine/net/NetTestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// Runs the server on a thread of its own, while the client is the process-wide shared() instance
// and is driven from the test's thread. The release_ flag, guarded by mutex_, is what lets the
// handlers that hold back or never finish come to an end.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Get("/hello.txt",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(3 * 1024 * 1024, 'b'), "application/octet-stream");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      // Echo the raw body and the decoded fields, so the test sees both the escaping and the meaning.
      std::string out = req.body + "\n";
      // The decoded fields come sorted by name, not in the order sent, so tests look for whole
      // lines and not for positions.
      for (const auto& [k, v] : req.params) out += k + "=" + v + "\n";
      res.set_content(out, "text/plain");
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      // The predicate covers a release that came before the wait began; the 10 s limit ends the
      // handler even if none comes.
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    // A body without end, sent in chunks with no announced length.
    server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
        const std::string chunk(64 * 1024, 'e');
        {
          std::lock_guard lock(mutex_);
          // Returning false ends the stream. The lock is dropped before the write below, so a
          // write that blocks on a slow reader cannot hold up TearDown().
          if (release_) return false;
        }
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // One request per connection, so stop() need not wait out an idle keep-alive.
    server_.set_keep_alive_max_count(1);
    // Binding here, before the thread starts, makes the port known to url() and lets the system
    // pick a free one.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waiting for the listen loop keeps requests, and the stop() of a very short test, from racing
    // with its start.
    ASSERT_TRUE(nettest::waitFor([this] { return server_.is_running(); }));
  }

  void TearDown() override {
    {
      // Setting the flag under the lock means a handler cannot test it, miss the change and then
      // sleep through the notification. The order matters: handlers are released first, then the
      // server is stopped, then its thread is joined, which would otherwise wait for a stalled
      // handler.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Drives the client as the frame loop would, until the request is done.
  static bool pump(const std::shared_ptr<HttpRequest>& r) {
    // Completion happens inside update(), so waiting without that step would just run into the 10
    // s limit and return false.
    return nettest::waitFor([&] { return r->done(); }, std::chrono::seconds(10), [] { HttpClient::shared().update(); });
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

TEST_F(HttpClientTest, GetCompletesInsideUpdateOnTheCallingThread) {
  std::thread::id completedOn;
  int calls = 0;
  auto r = HttpClient::shared().get(url("/hello.txt"), 10.0f, [&](HttpRequest& done) {
    completedOn = std::this_thread::get_id();
    ++calls;
    // The request already counts as done when its callback runs, so the callback may read the
    // result.
    EXPECT_TRUE(done.done());
  });
  EXPECT_FALSE(r->done());  // nothing happens before the frame drives it
  ASSERT_TRUE(pump(r));
  EXPECT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->body(), "hello world");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completedOn, std::this_thread::get_id());
  // A finished request is no longer held by the client, even though r still keeps it alive here.
  EXPECT_EQ(HttpClient::shared().active(), 0u);
}

TEST_F(HttpClientTest, StatusAndTransportFailuresAreTold) {
  auto missing = HttpClient::shared().get(url("/missing"), 10.0f);
  ASSERT_TRUE(pump(missing));
  EXPECT_TRUE(missing->ok());  // the server answered; the status tells the rest
  EXPECT_EQ(missing->status(), 404);

  nettest::UnlistenedPort closed;
  const int closedPort = closed.port();
  auto refused = HttpClient::shared().get("http://127.0.0.1:" + std::to_string(closedPort) + "/", 10.0f);
  ASSERT_TRUE(pump(refused));
  EXPECT_FALSE(refused->ok());
  EXPECT_FALSE(refused->error().empty());
  // A refused connection has to be distinguishable from a time-out, and without any response the
  // status stays 0.
  EXPECT_FALSE(refused->timedOut());
  EXPECT_EQ(refused->status(), 0);

  // The scheme itself must be refused: a local file must not come back as a body.
  auto fileScheme = HttpClient::shared().get("file:///etc/hostname", 10.0f);
  ASSERT_TRUE(pump(fileScheme));
  EXPECT_FALSE(fileScheme->ok());
  EXPECT_TRUE(fileScheme->body().empty());
}

TEST_F(HttpClientTest, FormPostEscapesEveryField) {
  // The values contain the characters that give a form its structure, such as & = + and a quote,
  // plus a name with a space and non-ASCII bytes.
  const HttpClient::Fields fields = {
      {"route", "game.debugHandler.echo"},
      {"data", R"({"tk":"a+b&c=d","m":"7QUJ/x=="})"},
      {"name with space", "\xe4\xb8\xad\xe6\x96\x87"},
  };
  auto r = HttpClient::shared().postForm(url("/form"), fields, 10.0f);
  ASSERT_TRUE(pump(r));
  ASSERT_TRUE(r->ok()) << r->error();
  const std::string& body = r->body();
  // The handler puts the raw body on the first line. Escaping leaves no line break in it, so the
  // first '\n' is where the decoded fields begin.
  const std::string raw = body.substr(0, body.find('\n'));
  EXPECT_EQ(raw, HttpClient::formBody(fields));
  // & and = are missing from this list because the raw body uses them as separators.
  EXPECT_EQ(raw.find_first_of(" {}\"+/"), std::string::npos) << raw;
  // The line breaks on both sides pin a complete field, so a value cut short at its & or = would
  // not match.
  EXPECT_NE(body.find("\ndata={\"tk\":\"a+b&c=d\",\"m\":\"7QUJ/x==\"}\n"), std::string::npos) << body;
  EXPECT_NE(body.find("\nname with space=\xe4\xb8\xad\xe6\x96\x87\n"), std::string::npos) << body;
  EXPECT_NE(body.find("\nroute=game.debugHandler.echo\n"), std::string::npos) << body;
}

TEST_F(HttpClientTest, EscapeTable) {
  // Escaping works byte by byte with upper-case hex, so one three-byte UTF-8 character turns into
  // three groups. A space becomes %20, not +, and a literal + becomes %2B, which leaves no doubt
  // when decoding.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"abcXYZ019-._~", "abcXYZ019-._~"}, {"a b", "a%20b"}, {"a+b", "a%2Bb"}, {"&=", "%26%3D"}, {"/?#", "%2F%3F%23"},
      {"\xe4\xb8\xad", "%E4%B8%AD"},      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(HttpClient::escape(in), out) << in;
  EXPECT_EQ(HttpClient::formBody({{"a", "1"}, {"b c", "&"}}), "a=1&b%20c=%26");
}

TEST_F(HttpClientTest, TimeOutEndsAStalledTransfer) {
  bool called = false;
  // The handler holds its answer for up to 10 s, far beyond the 0.2 s allowed here. The callback
  // must run for a failure just as for a success.
  auto r = HttpClient::shared().get(url("/stall"), 0.2f, [&](HttpRequest&) { called = true; });
  ASSERT_TRUE(pump(r));
  EXPECT_TRUE(called);
  EXPECT_FALSE(r->ok());
  EXPECT_TRUE(r->timedOut());
  EXPECT_EQ(r->error(), "timed out");
}

// A bound on the body cuts a reply announced past it at once and an endless one where it
// passes the bound; a reply within the bound is whole.
TEST_F(HttpClientTest, ABodyPastItsBoundIsCutAndFails) {
  // The first case sets the bound to exactly the size of the body, 3145728 bytes, which shows that
  // the bound is inclusive. The endless reply announces no length, so only counting the received
  // bytes can stop it.
  const struct {
    const char* path;
    std::int64_t maxBytes;
    bool ok;
  } cases[] = {
      {"/big", 3 * 1024 * 1024, true},
      {"/big", 1024 * 1024, false},
      {"/endless", 1024 * 1024, false},
  };
  for (const auto& c : cases) {
    auto r = HttpClient::shared().get(url(c.path));
    // Setting the bound after get() is early enough, because the transfer does not begin before
    // the client is driven.
    r->setMaxBytes(c.maxBytes);
    ASSERT_TRUE(pump(r)) << c.path;
    EXPECT_EQ(r->ok(), c.ok) << c.path << " " << r->error();
    EXPECT_EQ(r->tooLarge(), !c.ok) << c.path;
    if (c.ok) {
      EXPECT_EQ(r->body().size(), 3u * 1024 * 1024);
    } else {
      EXPECT_EQ(r->error(), "larger than " + std::to_string(c.maxBytes) + " bytes");
      // What had arrived before the cut is dropped, so a caller cannot take a partial body for a
      // whole one.
      EXPECT_TRUE(r->body().empty());
    }
  }
}

TEST_F(HttpClientTest, ProgressReachesTheWholeAnnouncedLength) {
  auto r = HttpClient::shared().get(url("/big"), 10.0f);
  float last = 0.0f;
  bool monotonic = true;
  // Waits by hand instead of through pump(), to sample the progress after each update and catch
  // any step backwards.
  ASSERT_TRUE(nettest::waitFor([&] { return r->done(); }, std::chrono::seconds(10),
                               [&] {
                                 HttpClient::shared().update();
                                 if (r->progress() < last) monotonic = false;
                                 last = r->progress();
                               }));
  ASSERT_TRUE(r->ok()) << r->error();
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(r->bytesTotal(), 3 * 1024 * 1024);
  EXPECT_EQ(r->bytesReceived(), 3 * 1024 * 1024);
  EXPECT_FLOAT_EQ(r->progress(), 1.0f);
  EXPECT_EQ(r->body().size(), 3u * 1024 * 1024);
}

// The callback runs inside cancel() itself, so second is set by the time cancel() returns. Calling
// get() from there means the client must cope with a new request while it is still finishing an
// old one.
TEST_F(HttpClientTest, CancelCompletesAtOnceAndACompletionMayStartTheNext) {
  std::shared_ptr<HttpRequest> second;
  auto first = HttpClient::shared().get(url("/stall"), 10.0f, [&](HttpRequest& done) {
    EXPECT_EQ(done.error(), "cancelled");
    second = HttpClient::shared().get(url("/hello.txt"), 10.0f);
  });
  // Drives the client once, so that the cancellation meets a request already under way.
  HttpClient::shared().update();
  first->cancel();
  EXPECT_TRUE(first->done());
  ASSERT_TRUE(second);
  ASSERT_TRUE(pump(second));
  EXPECT_EQ(second->body(), "hello world");
}

TEST_F(HttpClientTest, UseOffTheMainThreadIsRefused) {
  // The refusal depends on which thread owns the client, so that has to be settled before the
  // other thread calls it.
  HttpClient::shared().update();  // make sure the owner thread is this one
  std::string message;
  std::thread other([&] {
    // Caught within the thread, since an exception leaving a thread's function ends the process.
    // The message is read only after join(), so it needs no lock.
    try {
      HttpClient::shared().get(url("/hello.txt"));
    } catch (const std::logic_error& e) {
      message = e.what();
    }
  });
  other.join();
  EXPECT_EQ(message, "HttpClient::get: called off the main thread");
}

// Adds nothing to Component; it exists to have something that can start a task.
struct Fetcher : Component {};

// The task polls done() through waitUntil and needs no completion callback. The request pointer
// lives in the coroutine's frame, so the lambda's reference to it stays valid across suspensions.
// Results go to the caller's variables, which must outlive the task.
Task fetch(const std::string& url, std::string& body, long long& frameDone) {
  auto request = HttpClient::shared().get(url, 10.0f);
  co_await waitUntil([&] { return request->done(); });
  body = request->body();
  frameDone = Engine::current().frameCount();
}

TEST_F(HttpClientTest, ATaskAwaitsARequestWhileTheFrameLoopDrivesTheClient) {
  Engine engine;
  // The hook takes the place of pump(): every frame moves the transfer on before the task's
  // condition can turn true.
  engine.addHook(Engine::Hook::FrameStart, [] { HttpClient::shared().update(); });
  auto* fetcher = SceneObject::create("fetcher")->addComponent<Fetcher>();
  std::string body;
  long long frameDone = -1;
  auto task = fetcher->startTask(fetch(url("/hello.txt"), body, frameDone));
  // Frames are stepped (with a pause, standing in for frame time) until the task is done.
  ASSERT_TRUE(engine.runUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return task.done();
      },
      5000, 0.016f));
  EXPECT_EQ(body, "hello world");
  // Starting from -1, a value above 0 shows both that the task ran to its end and that it was
  // resumed in a later frame, not finished on the spot.
  EXPECT_GT(frameDone, 0);
}

TEST_F(HttpClientTest, TransfersAdvanceOnTheirOwnWhileAnEngineRunsAlsoInALaterEngine) {
  // The second round matters because the shared client outlives the first engine: it has to attach
  // itself to the new one and not stay bound to the one destroyed.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // No hook of the test's own and no update() call: the client drives itself.
    Engine engine;
    auto* fetcher = SceneObject::create("fetcher")->addComponent<Fetcher>();
    std::string body;
    long long frameDone = -1;
    auto task = fetcher->startTask(fetch(url("/hello.txt"), body, frameDone));
    ASSERT_TRUE(engine.runUntil(
        [&] {
          // The pause gives the server's thread real time to answer; frames stepped without it
          // could be used up first.
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return task.done();
        },
        5000, 0.016f));
    EXPECT_EQ(body, "hello world");
    EXPECT_EQ(HttpClient::shared().active(), 0u);
  }
}

}  // namespace
}  // namespace engine
