/*
 * Exercises ContentServer over real HTTP. Each test gets a fresh temporary folder with three small
 * lists, a server started on it, and a client for the address that the server's settings give.
 * Most checks go through Get, which folds status and body into one string, so that a refusal with
 * an empty body reads "403 " or "404 ". The signature codes are fixed text that fits only the
 * separators in the fixture's options, so the two must change together.
 */
#include "server/http/content_server.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include <filesystem>

#include "platform/child_process.h"
#include "platform/line_reader.h"
#include "tests/support/temp_folder.h"

namespace velmix {
namespace {

/// The codes are those of md5sum(1), for "app", "12" and the date, each followed by the separator.
httplib::Headers Signed(const std::string& date, const std::string& code, bool withOs = true) {
  // The date goes out exactly as it was signed, so the server has to compute the code from the
  // header and not from its own calendar.
  httplib::Headers headers{{"appid", "app"}, {"timezone", date}, {"sversion", "12"}, {"lfcode", code}};
  if (withOs) headers.emplace("os", "Android");
  return headers;
}

constexpr char kCatalogueCode[] = "baef673c9564710ddb8cea3fd832556e";
constexpr char kOtherServiceCode[] = "93fe9481948315cb397b67bd757ec16d";
constexpr char kListServiceCode[] = "eb36d62b1e2dd99a240e6e5167929f1b";

class ContentServerTest : public testing::Test {
 protected:
  // The lists are on disk before the server starts, and each file's content is its own name, so a
  // body shows which list was served.
  ContentServerTest() {
    for (const char* list : {"categories", "fonts", "music"})
      temp.Write(fmt::format("served/lists/{}.json", list), list);
    server = *ContentServer::Start(options);
    client = std::make_unique<httplib::Client>(server->settings().catalogueHost);
    // Paths must reach the server as the tests spell them. Encoding by the client would alter
    // escapes such as %2e.
    client->set_url_encode(false);
    client->set_keep_alive(true);
    client->set_read_timeout(60);
  }

  /// The status and the body.
  std::string Get(const std::string& path, const httplib::Headers& headers = {}) {
    const auto answer = client->Get(path, headers);
    // Without an answer there is nothing to dereference, so a lost connection becomes a text that
    // fails the comparison.
    return answer ? fmt::format("{} {}", answer->status, answer->body) : "no answer";
  }

  // The order matters: options needs temp, and destruction runs backwards, so the client closes
  // its connection before the server ends and the folder goes last.
  TempFolder temp;
  ContentServer::Options options{temp / "served", "ab", "abcdefghijk"};
  std::unique_ptr<ContentServer> server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(ContentServerTest, GivesListsToEveryVariantOfTheSignedRequest) {
  EXPECT_EQ(Get("/categories", Signed("14032026", kCatalogueCode)), "200 categories");
  EXPECT_EQ(Get("/fonts", Signed("DD03YYYY", kOtherServiceCode)), "200 fonts");
  EXPECT_EQ(Get("/apimb/v1/audioActiveByType/", Signed("14032026", kListServiceCode, false)), "200 music");
}

TEST_F(ContentServerTest, RefusesAListRequestWhoseCodeIsWrong) {
  // Each set of headers spoils one thing: nothing sent, an empty code, another date, 31 of 32
  // characters, another service's code, no "os". The list service's code comes with "os" here, so
  // even its own path refuses it.
  for (const auto& headers :
       {httplib::Headers{}, Signed("14032026", ""), Signed("15032026", kCatalogueCode),
        Signed("14032026", std::string(kCatalogueCode, 31)), Signed("14032026", kListServiceCode),
        Signed("14032026", kCatalogueCode, false)}) {
    // %63 is "c", so the second path is the first one escaped and with a query, and needs a
    // signature just the same.
    for (const char* path : {"/categories", "/%63ategories?x=1", "/fonts", "/apimb/v1/audioActiveByType/"}) {
      EXPECT_EQ(Get(path, headers), "403 ") << path;
    }
  }
}

TEST_F(ContentServerTest, ServesFilesWholeWithoutASignature) {
  std::string large;
  // This makes 10 + 180 + 2,700 + 36,000 + 200,000 = 238,890 bytes, so the range asked for below
  // starts past the end and must be ignored.
  for (int i = 0; i < 50'000; ++i) large += std::to_string(i);
  temp.Write("served/music/a b.mp3", large);
  temp.Write("served/empty", "");

  // Comparing inside EXPECT_TRUE keeps a failure from printing both large bodies.
  EXPECT_TRUE(Get("/music/a%20b.mp3") == "200 " + large);
  EXPECT_TRUE(Get("/music/a%20b.mp3", {{"Range", "bytes=900000-999999"}}) == "200 " + large);
  EXPECT_EQ(Get("/empty"), "200 ");
  EXPECT_EQ(client->Delete("/empty")->status, 405);
}

TEST_F(ContentServerTest, ServesNothingOutsideItsFolderNorAListAsAFile) {
  const std::string secret = temp.Write("secret", "secret");
  // This folder's path begins with the served folder's path, so "-too/file" would get here if the
  // two were simply joined or compared as text.
  temp.Write("served-too/file", "secret");
  temp.Write("served/.hidden", "secret");
  temp.Write("served/looks/a.png", "look");
  std::filesystem::create_symlink(secret, temp / "served/out");
  std::filesystem::create_symlink(temp / "served-too", temp / "served/beside");
  std::filesystem::create_symlink("lists", temp / "served/alias");

  // The inner braces leave the element type to be deduced from the std::string items. Bare
  // literals would conflict with it.
  for (const std::string& path : {std::string("/../secret"),
                                  {"/%2e%2e/secret"},
                                  {"/looks/..%2f..%2fsecret"},
                                  "/" + secret,
                                  {"-too/file"},
                                  {"/out"},
                                  {"/beside/file"},
                                  {"/.hidden"},
                                  {"/looks/a.png%00.txt"},
                                  {"/looks"},
                                  {"/"},
                                  {"/lists/fonts.json"},
                                  {"//lists//fonts.json"},
                                  {"/looks/../lists/fonts.json"},
                                  {"/alias/fonts.json"}}) {
    // The request carries a valid catalogue signature, so a refusal is due to the path alone.
    EXPECT_EQ(Get(path, Signed("14032026", kCatalogueCode)), "404 ") << path;
  }
  EXPECT_EQ(Get("/looks/a.png"), "200 look");
}

TEST_F(ContentServerTest, StopsInMidDownloadAndFreesItsPort) {
  constexpr std::size_t kSize = 1 << 30;
  std::filesystem::resize_file(temp.Write("served/huge", ""), kSize);
  options.port = std::stoi(server->settings().catalogueHost.substr(std::size("http://127.0.0.1")));
  EXPECT_FALSE(ContentServer::Start(options)) << "the port is taken";

  std::size_t received = 0;
  EXPECT_FALSE(client->Get("/huge", [&](const char*, std::size_t count) {
    // The first block destroys the server and later calls find the pointer empty. Returning true
    // keeps the client willing, so only the server's end can cut the download short.
    server.reset();
    received += count;
    return true;
  }));
  EXPECT_LT(received, kSize);
  EXPECT_TRUE(ContentServer::Start(options));
}

TEST_F(ContentServerTest, DrawsNewSeparatorsForEachLoopbackServer) {
  const auto first = ContentServer::OnLoopback(options.folder),
             second = ContentServer::OnLoopback(options.folder);
  EXPECT_EQ(first.catalogueSeparator.size(), 2U);
  EXPECT_EQ(first.listServiceSeparator.size(), 11U);
  // Two characters could easily be drawn alike twice, so only the longer separators are compared.
  EXPECT_NE(first.listServiceSeparator, second.listServiceSeparator);
  EXPECT_FALSE(ContentServer::Start(ContentServer::OnLoopback(temp / "missing")));
}

TEST_F(ContentServerTest, TheProgramNeedsItsSeparatorsAndServesUntilInterrupted) {
  std::vector<std::string> command{
      "env",         "VELMIX_SEPARATOR=", "VELMIX_LIST_SERVICE_SEPARATOR=abcdefghijk",
      VELMIX_SERVER, options.folder,      "--port=0"};
  EXPECT_THAT(RunProgram(command, std::chrono::minutes(1))->errors,
              testing::HasSubstr("VELMIX_SEPARATOR is not set"));

  // Completes the empty assignment to "VELMIX_SEPARATOR=ab", the separator for which
  // kCatalogueCode was made.
  command[1] += "ab";
  auto program = ChildProcess::Start(command, {.output = ChildStreams::kPipe});
  ASSERT_TRUE(program);
  // The program's first output line is its address, which the test cannot know beforehand with
  // port 0.
  const std::string host = LineReader(program->output()).ReadLine().value();
  client = std::make_unique<httplib::Client>(host);
  EXPECT_EQ(Get("/categories", Signed("14032026", kCatalogueCode)), "200 categories");
  EXPECT_EQ(program->Stop(std::chrono::minutes(1)), 0);
}

}  // namespace
}  // namespace velmix
