/*
 * Fetches from servers on this machine and checks what the web transport sends, accepts and gives
 * up. The simple cases use a raw listening socket, so a test decides byte by byte what arrives and
 * when the connection closes; redirect loops, certificates and shared rates use ready-made
 * servers. A request starts at once and its answer arrives in a future, which completes while the
 * test steps the engine. Server work that must go on during that time runs in a thread of its own,
 * and this thread has to come to an end before the test can.
 */
#include <arpa/inet.h>
#include <fmt/core.h>
#include <httplib.h>
#include <poll.h>

#include <QSslConfiguration>

#include "engine/io/web.h"
#include "platform/child_process.h"
#include "platform/posix/descriptor.h"
#include "tests/support/environment.h"
#include "tests/support/qt/qt_engine_test.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Bounds each wait for the client, so that a missing connection or request ends in an exception
// and not in a test that hangs.
constexpr int kPatienceMilliseconds = 60'000;

/// The system's proxy refuses every connection, so that no request of these tests leaves the machine by
/// mistake.
const bool kProxyMade = MakeVariable("http_proxy", "http://127.0.0.1:1", true);

/// The server's end of a connection, worked byte by byte from the test.
struct Connection {
  /// The last bytes are held back, so that they arrive together with the close.
  void SendLast(std::string_view bytes) const {
    // With MSG_NOSIGNAL, sending to a client that has already gone returns an error, where
    // otherwise a signal would end the whole test program.
    send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_MORE);
  }
  void Send(std::string_view bytes) const { send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  /// Whether the client closes its end within `limit`.
  bool ClosedWithin(std::chrono::milliseconds limit) const {
    pollfd wait{socket.get(), POLLIN};
    // Bytes from the client also wake the poll; they are then read and the answer is no. Running
    // out of time gives no as well.
    return poll(&wait, 1, static_cast<int>(limit.count())) == 1 && Receive().empty();
  }

  /// Empty once the client has closed its end.
  std::string Receive() const {
    pollfd wait{socket.get(), POLLIN};
    if (poll(&wait, 1, kPatienceMilliseconds) != 1) throw std::runtime_error("the client is silent");
    char bytes[4096];
    // A failed read returns -1 and is raised to 0, so a connection that was reset counts as closed
    // too.
    return {bytes,
            static_cast<std::size_t>(std::max<ssize_t>(0, recv(socket.get(), bytes, sizeof bytes, 0)))};
  }

  Descriptor socket;
  std::string request;
};

class Fetching : public QtEngineTest {
 protected:
  Fetching() {
    // The port is left at 0, so the system picks a free one, and getsockname writes it back into
    // `address` for the URL.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener.get(), generic, size) | listen(listener.get(), 16) |
                  getsockname(listener.get(), generic, &size),
              0);
    url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }

  // Returns once the blank line after the headers has been read, which is the whole request for a
  // GET. It blocks without stepping the engine, so the tests rely on the transport sending a
  // request by itself once it has been started.
  Connection Accept() const {
    pollfd wait{listener.get(), POLLIN};
    if (poll(&wait, 1, kPatienceMilliseconds) != 1) throw std::runtime_error("nobody has connected");
    Connection connection{Descriptor(accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC))};
    while (!connection.request.ends_with("\r\n\r\n")) connection.request += connection.Receive();
    return connection;
  }

  /// The body, or "error: " and the reason.
  std::string Outcome(Future<Result<Bytes>> answer) {
    // Stepping lets the engine deliver the answer; the future is taken only when it is done.
    if (!StepUntil([&] { return answer.done(); })) return "no answer";
    const auto body = answer.Take();
    return body ? std::string(AsText(*body)) : "error: " + body.error().message;
  }

  /// Through a new transport, which has no connection left over from an earlier request.
  std::string OutcomeOfItsOwn(WebRequest request, const std::function<void()>& serve) {
    // The transport lives until the outcome is known, as the last line is evaluated before the
    // locals are destroyed. `serve` runs in between, in this thread, so it must not wait for the
    // answer itself.
    QtWebTransport fresh;
    Promise<Result<Bytes>> promise;
    auto answer = promise.future();
    fresh.Get(std::move(request), promise);
    serve();
    return Outcome(std::move(answer));
  }

  Descriptor listener{socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  std::string url;
};

TEST_F(Fetching, SendsHeadersAsGivenAndReportsProgress) {
  // A request to this machine goes straight to it, past the proxy.
  auto answer = engine().web().Send(
      {.url = url + "/a b",
       .headers = {{"Content-Type", "application/json"}, {"zed", "1"}, {"appid", "x"}, {"OS", "Y"}}});
  const Connection connection = Accept();
  EXPECT_THAT(connection.request, StartsWith("GET /a%20b HTTP/1.1\r\n"));
  EXPECT_THAT(connection.request,
              HasSubstr("\r\nContent-Type: application/json\r\nzed: 1\r\nappid: x\r\nOS: Y\r\n"));

  connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nab");
  // Two of the eight announced bytes have arrived, which is 0.25.
  EXPECT_TRUE(StepUntil([&] { return answer.progress() == 0.25f; }));
  connection.Send("cdefgh");
  EXPECT_EQ(Outcome(std::move(answer)), "abcdefgh");
  // Such a value would turn into a second header line. No server answers this request, so the
  // error has to come from the transport.
  EXPECT_THAT(Outcome(engine().web().Send({.url = url, .headers = {{"a", "1\r\nb: 2"}}})),
              HasSubstr("line break"));
}

TEST_F(Fetching, TakesOnlyAWholeAndSuccessfulAnswer) {
  // The file exists, so the redirect to it cannot fail merely because nothing is there.
  const std::string secret = temp.Write("secret", "text");
  // The limit of 10 is met from both sides: ten bytes pass, and eleven are refused both when
  // announced in the headers and when they come without a length. A body without a length ends
  // with the connection, while one that falls short of its length, or lacks its last chunk, counts
  // as broken.
  const std::pair<std::string, std::string> cases[] = {
      {"403 Forbidden\r\nContent-Length: 2\r\n\r\nno", "error: HTTP 403"},
      {"500 Oops\r\nContent-Length: 0\r\n\r\n", "error: HTTP 500"},
      {"304 Not Modified\r\n\r\n", "error: HTTP 304"},
      {"200 OK\r\nContent-Length: 9\r\n\r\nhalf", "error: Connection closed"},
      {"200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nhalf\r\n", "error: Connection closed"},
      {"200 OK\r\nContent-Length: 11\r\n\r\n", "error: The answer is larger than 10"},
      {"200 OK\r\n\r\n12345678901", "error: The answer is larger than 10"},
      {"302 Found\r\nLocation: file://" + secret + "\r\nContent-Length: 0\r\n\r\n", "error: "},
      {"200 OK\r\n\r\n1234567890", "1234567890"},
  };
  for (const auto& [sent, outcome] : cases) {
    const std::string response = "HTTP/1.1 " + sent;
    // The accepted connection is a temporary, so it ends right after the last bytes are handed
    // over.
    EXPECT_THAT(OutcomeOfItsOwn({.url = url, .maxBytes = 10}, [&] { Accept().SendLast(response); }),
                StartsWith(outcome))
        << sent;
  }
}

TEST_F(Fetching, ReachesOtherMachinesThroughTheSystemsProxy) {
  const ChangedVariable proxy("http_proxy", url);
  // A scheme's letter case is no part of it, and a name may hold underscores, as the name system takes them.
  const std::pair<std::string, std::string> cases[] = {
      {"http://catalogue.invalid/list", "http://catalogue.invalid/list"},
      {"HTTP://_Catalogue_Server_.invalid:8080/a_b", "http://_catalogue_server_.invalid:8080/a_b"}};
  for (const auto& [asked, sent] : cases) {
    auto answer = engine().web().Get(asked);
    // An address refused outright would be done already, and waiting for its connection would then
    // take the full minute.
    ASSERT_FALSE(answer.done()) << Outcome(std::move(answer));
    const Connection connection = Accept();
    EXPECT_THAT(connection.request, StartsWith("GET " + sent + " "));
    connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nlist");
    EXPECT_EQ(Outcome(std::move(answer)), "list");
  }
}

TEST_F(Fetching, FollowsARedirectAndDropsItsBody) {
  auto answer = engine().web().Get(url);
  Connection connection = Accept();
  // On a busy machine Qt may miss an answer that arrives together with the close, and send the request again.
  for (int resends = 0; connection.request.starts_with("GET / ") && resends <= 3; ++resends) {
    connection.Send(
        "HTTP/1.1 302 Found\r\nLocation: /moved\r\nConnection: close\r\nContent-Length: 4\r\n\r\njunk");
    // Closes this end, as the header announced, before the next connection is awaited.
    connection.socket = {};
    connection = Accept();
  }
  EXPECT_THAT(connection.request, StartsWith("GET /moved "));
  connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nlook");
  EXPECT_EQ(Outcome(std::move(answer)), "look");
}

TEST_F(Fetching, NamesTheAddressOfARedirectLoop) {
  httplib::Server server;
  server.Get("/round", [](const auto&, auto& response) { response.set_redirect("/round"); });
  const std::string round = fmt::format("http://127.0.0.1:{}/round", server.bind_to_any_port("127.0.0.1"));
  // The port is bound before the thread starts, so the address is known by then. The thread joins
  // when the test ends, which is why the server has to be stopped first.
  const std::jthread serving([&] { server.listen_after_bind(); });
  EXPECT_EQ(Outcome(engine().web().Get(round)), "error: Too many redirects from " + round);
  server.stop();
}

TEST_F(Fetching, GivesUpWhatIsAbandonedStalledOrRefused) {
  // The stall limit of 600 s lies far beyond the minute that the server's end waits, so the close
  // can only come from dropping the future.
  std::optional dropped = engine().web().Send({.url = url, .stallSeconds = 600});
  const Connection connection = Accept();
  dropped.reset();
  EXPECT_EQ(connection.Receive(), "");

  // More than are sent at once, so some wait behind the others.
  std::vector<Future<Result<Bytes>>> stalled;
  // Nobody accepts these connections; the system completes them in the listener's queue, and the
  // client then waits in vain. Those still waiting for their turn must end with the same error.
  for (int i = 0; i < 8; ++i) stalled.push_back(engine().web().Send({.url = url, .stallSeconds = 0.2}));
  for (auto& answer : stalled) EXPECT_EQ(Outcome(std::move(answer)), "error: The server does not answer");

  EXPECT_THAT(Outcome(engine().web().Get("http://127.0.0.1:1/")), StartsWith("error: "));
}

TEST_F(Fetching, GivesUpADripButNotASlowAndSteadyDownload) {
  using std::chrono::milliseconds;
  // Time runs fast here: a window of 1 s stands for one of 20 s, and so the least rate is higher too.
  const WebRequest request{.url = url, .stallSeconds = 1, .leastBytesPerSecond = 32 << 10};
  constexpr std::size_t kSize = 2 << 20;
  struct Case {
    std::size_t burst, piece;
    std::string_view outcome;
  };
  // The answer that succeeds comes last, as its connection stays open.
  for (auto [burst, piece, outcome] :
       {Case{0, 1, "error: The server does not answer"},
        Case{kSize / 2, 1, "error: The server does not answer"}, Case{0, 8 << 10, "the whole body"}}) {
    SCOPED_TRACE(testing::Message() << burst << " bytes at once, then " << piece << " every 10 ms");
    auto answer = engine().web().Send(request);
    const std::jthread serving([&, burst = burst, piece = piece] {
      const Connection connection = Accept();
      connection.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kSize) + "\r\n\r\n" +
                      std::string(burst, 'x'));
      // Waiting for a close also sets the pace of 10 ms. The loop ends as soon as the client gives
      // up, which lets the thread join at the end of the round.
      for (std::size_t sent = burst; sent < kSize && !connection.ClosedWithin(milliseconds(10));
           sent += piece) {
        connection.Send(std::string(std::min(piece, kSize - sent), 'x'));
      }
    });
    const std::string body = Outcome(std::move(answer));
    // A wrong body is cut to 80 characters to keep a failure readable.
    EXPECT_EQ(body == std::string(kSize, 'x') ? "the whole body" : body.substr(0, 80), outcome);
  }
}

TEST_F(Fetching, BoundsTheRateOfTheServerAndKeepsRoomForWhatTheUserAsks) {
  using Reply = ScriptedServer::Reply;
  // Time runs fast here too: a window of 1 s, and a least rate of 32 KiB/s.
  constexpr double kLeast = 32 << 10;
  const auto body = [](std::size_t kib) { return std::string(kib << 10, 'x'); };
  struct Case {
    std::string_view server;
    double sharedRate = 0;
    /// Requests that come first and hold connections, and how they end.
    int holders = 0;
    bool holdersInBackground = true;
    Reply holder;
    std::string_view holdersEnd;
    /// The user's requests that follow, and the outcome of each.
    int asked = 1;
    Reply answer;
    std::string_view outcome = "whole";
    double queueSeconds = 600;
  };
  // At 36 KiB/s, 512 KiB take about 14 s, so these answers are still under way when the others are
  // judged.
  const Reply drip{.body = body(512), .bytesPerSecond = 1.125 * kLeast};
  // In the first case, twenty answers at once would get 6.4 KiB/s each of the shared 128, far
  // under the least rate, yet all must arrive whole, in about 4 s. In the second, the first second
  // brings about 25.6 KiB, less than a full window asks for, and must be forgiven. The last two
  // differ in who holds the connections: background requests must leave room for the user's,
  // whereas six of the user's own keep a later one waiting past its half second.
  const Case cases[] = {
      {.server = "sends 4 times the least rate in all",
       .sharedRate = 4 * kLeast,
       .holders = 8,
       .holder = {.body = body(16)},
       .holdersEnd = "whole",
       .asked = 12,
       .answer = {.body = body(32)}},
      {.server = "is silent after the head for most of a window, then steady",
       .answer = {.body = body(96), .silenceSeconds = 0.6, .bytesPerSecond = 2 * kLeast}},
      {.server = "drips",
       .answer = {.body = body(64), .bytesPerSecond = kLeast / 4},
       .outcome = "error: The server does not answer"},
      {.server = "drips covers just above the least rate",
       .holders = 8,
       .holder = drip,
       .holdersEnd = "still coming",
       .answer = {.body = body(8)}},
      {.server = "drips what the user asked first, past the deadline of what waits",
       .holders = 6,
       .holdersInBackground = false,
       .holder = drip,
       .holdersEnd = "still coming",
       .answer = {.body = body(8)},
       .outcome = "error: The server does not answer",
       .queueSeconds = 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    // Declared before the futures, so these are dropped first, which abandons what is still
    // dripping before the server goes.
    ScriptedServer server;
    server.ShareRate(c.sharedRate);
    const auto send = [&](const std::string& path, Reply reply, bool background, double queueSeconds) {
      server.Route(path, std::move(reply));
      return engine().web().Send({.url = server.url(path),
                                  .stallSeconds = 1,
                                  .leastBytesPerSecond = kLeast,
                                  .queueSeconds = queueSeconds,
                                  .background = background});
    };
    std::vector<Future<Result<Bytes>>> holders, asked;
    for (int i = 0; i < c.holders; ++i) {
      holders.push_back(send(fmt::format("/held/{}", i), c.holder, c.holdersInBackground, 600));
    }
    for (int i = 0; i < c.asked; ++i) {
      asked.push_back(send(fmt::format("/asked/{}", i), c.answer, false, c.queueSeconds));
    }
    const auto whole = [&](Future<Result<Bytes>>& answer, const Reply& reply) {
      const std::string outcome = Outcome(std::move(answer));
      return outcome == reply.body ? "whole" : outcome.substr(0, 80);
    };
    // Only the user's requests are waited for; the holders are looked at just after, to see
    // whether they were still running at that time.
    ASSERT_TRUE(StepUntil([&] { return std::ranges::all_of(asked, &Future<Result<Bytes>>::done); }));
    if (c.holdersEnd == "still coming") {
      EXPECT_TRUE(std::ranges::none_of(holders, &Future<Result<Bytes>>::done));
    }
    for (auto& answer : asked) EXPECT_EQ(whole(answer, c.answer), c.outcome);
    if (c.holdersEnd == "whole") {
      for (auto& answer : holders) EXPECT_EQ(whole(answer, c.holder), "whole");
    }
  }
}

TEST_F(Fetching, ChecksCertificatesAndNeverLeavesHttps) {
  const std::string certificate = temp / "cert.pem", key = temp / "key.pem";
  const std::vector<std::string> make{
      "openssl", "req",   "-x509",    "-newkey",  "rsa:2048",
      "-nodes",  "-subj", "/CN=test", "-addext",  "subjectAltName=IP:127.0.0.1",
      "-keyout", key,     "-out",     certificate};
  ASSERT_EQ(RunProgram(make, std::chrono::minutes(1))->exitCode, 0);
  httplib::SSLServer server(certificate.c_str(), key.c_str());
  // Each connection serves a single request, so none stays open between the fetches.
  server.set_keep_alive_max_count(1);
  server.Get("/", [](const auto&, auto& response) { response.set_content("safe", "text/plain"); });
  server.Get("/down", [&](const auto&, auto& response) { response.set_redirect(url); });
  const std::string port = std::to_string(server.bind_to_any_port("127.0.0.1"));
  const std::jthread serving([&] { server.listen_after_bind(); });
  const auto fetch = [&](const std::string& name, const std::string& path) {
    return OutcomeOfItsOwn({.url = "https://" + name + ":" + port + path}, [] {});
  };

  // Has to come before the certificate is added below, as the default configuration applies to the
  // whole process.
  EXPECT_THAT(fetch("127.0.0.1", "/"), StartsWith("error: SSL"));
  QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
  trusting.addCaCertificates(QString::fromStdString(certificate));
  QSslConfiguration::setDefaultConfiguration(trusting);
  EXPECT_EQ(fetch("127.0.0.1", "/"), "safe");
  // The certificate is trusted by now, so this failure is about the name.
  EXPECT_THAT(fetch("localhost", "/"), StartsWith("error: SSL"));
  // The redirect leads from https to the plain address of the fixture's listener, and is refused
  // instead of followed.
  EXPECT_EQ(fetch("127.0.0.1", "/down"), "error: Insecure redirect");
  server.stop();
}

}  // namespace
}  // namespace velmix
