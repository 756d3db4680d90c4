/*
 * Sends catalogue requests to a local scripted server and checks what arrives: the signed headers,
 * their order and the date in them. Fetch waits for the answer on the test's engine, and
 * SentHeaders then reads the last request that the server recorded, so a fetch has to come first.
 * The other tests cover failures, which are logged once and not sent again, the change of date at
 * midnight UTC under three local zones, and a server whose certificate the client does not trust.
 */
#include "catalogue/request/catalogue_request.h"

#include <httplib.h>
#include <stdlib.h>

#include <ctime>
#include <optional>

#include "platform/child_process.h"
#include "tests/support/await.h"
#include "tests/support/environment.h"
#include "tests/support/qt/qt_engine_test.h"
#include "tests/support/scripted_server.h"

namespace velmix {
namespace {

using testing::HasSubstr;
using Headers = std::vector<std::pair<std::string, std::string>>;

class SignedRequest : public QtEngineTest {
 protected:
  SignedRequest() { host.identifier = "app"; }

  Result<std::string> Fetch(const std::string& url, const std::string& versionCode = "12",
                            RequestVariant variant = RequestVariant::kCatalogue) {
    return Await(engine(), CatalogueRequest(engine(), settings, url, versionCode, variant));
  }

  /// Those of the last request, less the ones that any HTTP client adds.
  Headers SentHeaders() const {
    Headers headers = server.requests().back().headers;
    std::erase_if(headers, [](const auto& header) {
      const std::string& name = header.first;
      return name == "Host" || name == "Connection" || name == "User-Agent" || name.starts_with("Accept");
    });
    return headers;
  }

  // Has to stand before settings, which are made from it, as members are initialised in the order
  // of declaration.
  ScriptedServer server;
  const CatalogueSettings settings = server.settings();
};

TEST(Md5Sum, GivesThePublishedDigestsWithTheirLeadingZeros) {
  EXPECT_EQ(Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  // This digest starts with 0, which would be lost if a byte below 16 were printed without
  // padding.
  EXPECT_EQ(Md5Sum("a"), "0cc175b9c0f1b6a831c399e269772661");
}

TEST_F(SignedRequest, PutsEachVariantsHeadersOnTheWireInOrder) {
  struct Case {
    RequestVariant variant;
    std::string versionCode, date;
    /// From md5sum(1).
    std::string code;
  };
  server.Route("/list/?room=4", {.body = "the list"});
  // 12 and 012 give different codes, so the version is signed as text and not as a number. The
  // other service's date has only its month filled in, and DD and YYYY stay as letters.
  for (const Case& c :
       {Case{RequestVariant::kCatalogue, "12", "14032026", "baef673c9564710ddb8cea3fd832556e"},
        Case{RequestVariant::kCatalogue, "012", "14032026", "5e06a037e811743ff7dae57ce8bb0271"},
        Case{RequestVariant::kOtherService, "12", "DD03YYYY", "93fe9481948315cb397b67bd757ec16d"},
        Case{RequestVariant::kListService, "12", "14032026", "eb36d62b1e2dd99a240e6e5167929f1b"}}) {
    EXPECT_EQ(*Fetch(server.url("/list/?room=4"), c.versionCode, c.variant), "the list");

    Headers expected{{"Content-Type", "application/json"},
                     {"appid", "app"},
                     {"timezone", c.date},
                     {"sversion", c.versionCode},
                     {"lfcode", c.code}};
    // The list service gets no os header; for the others it must come last, since the vectors are
    // compared in order.
    if (c.variant != RequestVariant::kListService) expected.emplace_back("os", "Android");
    EXPECT_EQ(SentHeaders(), expected);
  }
}

/// The system's zone, by the name that means the same as none.
const bool kZoneMade = MakeVariable("TZ", ":/etc/localtime", false);

/// Puts the process into another time zone for as long as it lives.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) : zone_(std::in_place, "TZ", zone) { tzset(); }
  ~TimeZone() {
    // Reset by hand, because the member would otherwise be destroyed after this body, and tzset
    // would still read the changed zone.
    zone_.reset();
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<ChangedVariable> zone_;
};

TEST_F(SignedRequest, TheDateTurnsAtMidnightUtc) {
  server.Route("/list", {});
  // In POSIX's words: UTC itself, fourteen hours east of it, and twelve hours west. Just before midnight UTC
  // the east is a day ahead, and just after it the west is a day behind.
  const auto dateIn = [&](const char* zone) {
    const TimeZone local(zone);
    EXPECT_TRUE(Fetch(server.url("/list")));
    return server.requests().back().header("timezone");
  };
  // The clock starts at noon on the 14th, so 17.5 days end at midnight after the 31st, and one
  // second less is still March.
  clock.Advance(17.5 * 86400 - 1);
  // A POSIX offset is what is added to local time to reach UTC, so -14 is a zone to the east.
  for (const char* zone : {"UTC0", "<+14>-14", "<-12>+12"}) EXPECT_EQ(dateIn(zone), "31032026") << zone;
  clock.Advance(1);
  for (const char* zone : {"UTC0", "<+14>-14", "<-12>+12"}) EXPECT_EQ(dateIn(zone), "01042026") << zone;
}

TEST_F(SignedRequest, AFailureIsLoggedOnceAndNotRetried) {
  server.Route("/refused", {.status = 403, .body = "{}"});
  server.Route("/broken", {.status = 500, .body = "{}"});
  // The first 11 characters are the whole of {"data":[]}, which is valid JSON, so only the missing
  // rest of the body shows the failure.
  server.Route("/cut", {.body = R"({"data":[]}   )", .cutAfter = 11});
  for (const char* path : {"/refused", "/broken", "/cut"}) {
    const auto list = Fetch(server.url(path));
    ASSERT_FALSE(list) << path;
    EXPECT_EQ(log.Count(list.error().message), 1) << path;
    EXPECT_EQ(server.RequestCount(path), 1) << path;
  }
  EXPECT_FALSE(Fetch("http://127.0.0.1:1/down"));
  EXPECT_FALSE(log.Has(settings.listServiceSeparator));
}

TEST_F(SignedRequest, SendsNothingToAServerWhoseCertificateIsNotTrusted) {
  const std::string certificate = temp / "certificate.pem", key = temp / "key.pem";
  // The certificate names the address that is asked for, so trust is the one thing it lacks.
  const std::vector<std::string> selfSign{"openssl",
                                          "req",
                                          "-x509",
                                          "-newkey",
                                          "ec",
                                          "-pkeyopt",
                                          "ec_paramgen_curve:P-256",
                                          "-nodes",
                                          "-subj",
                                          "/CN=127.0.0.1",
                                          "-addext",
                                          "subjectAltName=IP:127.0.0.1",
                                          "-out",
                                          certificate,
                                          "-keyout",
                                          key};
  ASSERT_EQ(RunProgram(selfSign, std::chrono::minutes(1))->exitCode, 0);

  std::atomic<int> requests = 0;
  httplib::SSLServer secure(certificate.c_str(), key.c_str());
  secure.Get("/list", [&](const auto&, auto&) { ++requests; });
  const std::string origin = "https://127.0.0.1:" + std::to_string(secure.bind_to_any_port("127.0.0.1"));
  const std::jthread listening([&] { secure.listen_after_bind(); });

  // A client that does trust the certificate gets through, so the server is not at fault.
  {
    httplib::Client trusting(origin);
    trusting.set_ca_cert_path(certificate);
    trusting.set_read_timeout(60);
    EXPECT_TRUE(trusting.Get("/list"));
  }
  const auto list = Fetch(origin + "/list");
  // Stopped before the assertions, as a failed ASSERT returns at once and the jthread would then
  // wait for a server that goes on listening.
  secure.stop();

  ASSERT_FALSE(list);
  EXPECT_THAT(list.error().message, HasSubstr("certificate"));
  // The one request is the trusting client's; that of Fetch did not reach the handler.
  EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace velmix
