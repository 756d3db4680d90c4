/*
 * Checks how the settings file is read, starting from one complete text in which a test replaces a
 * single piece at a time. The first test covers the values and defaults, the second the messages
 * for wrong input, and the last feeds thousands of generated hosts through the same parser.
 * Because messages carry line numbers, the tests depend on the order of the lines in that text.
 */
#include "common/settings.h"

#include <gmock/gmock.h>

#include "engine/base/strings.h"
#include "tests/support/temp_folder.h"

namespace velmix {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr std::string_view kEverything = R"([catalogue]
host = "http://localhost:8080"
separator = "§Z"
list_service_separator = "QQcdefghijk"
categories_path = "/categories"
fonts_path = "/fonts"
cubes_path = "/cubes/"
[store]
url = "https://example.org/apps"
[ads]
enabled = false
)";

TEST(Settings, EachIsReadAndNoneIsNeeded) {
  const TempFolder folder;
  const Settings all = *LoadSettings(folder.Write("settings.toml", kEverything));
  const CatalogueSettings& server = all.catalogue.value();
  EXPECT_THAT((std::vector{server.catalogueHost, server.catalogueSeparator, server.listServiceSeparator,
                           server.categoriesUrl, server.fontsUrl, server.urlServer, all.storeUrl}),
              testing::ElementsAre("http://localhost:8080", "§Z", "QQcdefghijk",
                                   "http://localhost:8080/categories", "http://localhost:8080/fonts",
                                   "http://localhost:8080/cubes/", "https://example.org/apps"));
  EXPECT_FALSE(all.adsEnabled);
  // A scheme's letter case is no part of it, and some programs that open an address take only lower case.
  const Settings capitals = *ParseSettings(
      ReplaceAll(ReplaceAll(kEverything, "http://", "HTTP://"), "https://example.org", "Https://Example.org"),
      "s.toml");
  EXPECT_EQ(capitals.catalogue->categoriesUrl, "http://localhost:8080/categories");
  // Only the scheme is put into lower case; the host keeps its capital E.
  EXPECT_EQ(capitals.storeUrl, "https://Example.org/apps");

  // A file that does not exist and one whose sections are empty both give the defaults: no
  // catalogue, no store address, and advertisements switched on.
  for (const auto& path : {folder / "none/settings.toml", folder.Write("bare.toml", "[ads]\n[store]")}) {
    const Settings defaults = *LoadSettings(path);
    EXPECT_TRUE(!defaults.catalogue && defaults.storeUrl.empty() && defaults.adsEnabled) << path;
  }
  // A folder exists but cannot be read as a file, which is an error and not a reason for defaults.
  EXPECT_FALSE(LoadSettings(folder.path()));
}

TEST(Settings, AWrongOneIsRefusedWithItsLineAndWithoutItsValue) {
  const struct {
    std::string_view from, to, start;
  } cases[] = {
      {":8080", ":8080/", "s.toml:2: host: expected a scheme and a host"},
      {"http://localhost", "file://localhost", "s.toml:2: host: expected"},
      {"§Z", "QQQ", "s.toml:3: separator: expected 2 characters"},
      {"\"§Z\"", "tQQ", "s.toml:3: expected [section] or name = value"},
      {"\"QQcdefghijk\"", "[\"QQ\"]", "s.toml:4: list_service_separator: expected 11 characters"},
      {"categories_path = \"/categories\"", "", "s.toml:1: categories_path is missing"},
      {"\"/fonts", "\"fonts", "s.toml:6: fonts_path: expected a path"},
      {"/cubes/", "/cubes", "s.toml:7: cubes_path: expected a path in quotes that begins and ends with /"},
      {"https://example", "-example", "s.toml:9: url: expected an address"},
      {"[ads]", "[adverts]", "s.toml:10: unknown name; expected catalogue or store or ads"},
      {"[ads]", "[[ads]]", "s.toml:10: ads: expected a section"},
      {"enabled", "enable", "s.toml:11: unknown name; expected enabled"},
      {"false", "\"no\"", "s.toml:11: enabled: expected true or false"},
  };
  for (const auto& [from, to, start] : cases) {
    const auto settings = ParseSettings(ReplaceAll(kEverything, from, to), "s.toml");
    ASSERT_FALSE(settings) << to;
    EXPECT_THAT(settings.error().message, StartsWith(std::string(start)));
    // The separators' values contain a Q and the messages' own words do not, so a Q here would
    // mean that a value had been repeated.
    EXPECT_THAT(settings.error().message, Not(HasSubstr("Q")));
  }
}

/// Hosts made of parts, each of them a web address or clearly none.
std::pair<std::vector<std::string>, std::vector<std::string>> GeneratedHosts() {
  // A label may have 63 characters and a name 253: three such labels, three dots and 61 more
  // letters make exactly 253. The wrong names go one past each limit, with a label of 64 and a
  // name of 254.
  const std::string label63(63, 'a');
  std::vector<std::string> names{"localhost",
                                 "example.org",
                                 "a-b.c-d.example",
                                 "xn--bcher-kva.example",
                                 "bücher.example",
                                 "EXAMPLE.ORG",
                                 "a",
                                 "1a.example",
                                 "example.org.",
                                 "127.0.0.1",
                                 "0.0.0.0",
                                 "255.255.255.255",
                                 "[::1]",
                                 "[::]",
                                 "[2001:db8::8a2e:370:7334]",
                                 "[2001:0db8:0000:0000:0000:ff00:0042:8329]",
                                 "[::ffff:192.0.2.1]",
                                 "[fe80::1:2:3:4:5:6]",
                                 "[1:2:3:4:5:6:7::]",
                                 label63 + ".example",
                                 label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b'),
                                 "catalogue_server",
                                 std::string(62, 'a') + "_.example"};
  // These are joined only with good schemes and ports, so that the name alone is at fault. A name
  // that ends in a number must be a complete IPv4 address, which rules out "1.2.3", "12345" and
  // "a_b.1", and a bracketed address needs eight groups or one "::".
  const std::vector<std::string> wrongNames{
      "",
      ".",
      "..",
      "a..b",
      ".example",
      "-a.example",
      "a-.example",
      "-_a.example",
      "_a-.example",
      "a_b..example",
      "a_b.1",
      "a_b%5f",
      "[a_b]",
      "[::_1]",
      std::string(63, 'a') + "_.example",
      "a b",
      "a\\b",
      "a\\",
      "\\\\server",
      "a%2fb",
      "a*b",
      "a!b",
      "a'b",
      "a,b",
      "a;b",
      "a=b",
      "a~b",
      "a$b",
      "a&b",
      "a\"b",
      "(a)",
      "a{b}",
      "a|b",
      "a^b",
      "a`b",
      "a<b>",
      "1.2.3",
      "1.2.3.4.5",
      "1.2.3.256",
      "999.1.1.1",
      "1.2.3.-1",
      "12345",
      "1.2.3.4.",
      "[::1",
      "::1]",
      "::1",
      "[1::2::3]",
      "[12345::]",
      "[1:2:3:4:5:6:7:8:9]",
      "[1:2:3:4:5:6:7]",
      "[g::1]",
      "[]",
      "[::1]x",
      "[::1]]",
      "[::1%25eth0]",
      "[v1.fe]",
      "[1.2.3.4]",
      "[::1.2.3]",
      std::string(64, 'a') + ".example",
      label63 + "." + label63 + "." + label63 + "." + std::string(62, 'b'),
      std::string(100'000, 'a'),
      std::string(50'000, 'a') + "\\" + std::string(50'000, 'a')};
  // The name system takes an underscore anywhere in a label, and in any label of a name.
  for (const std::string label : {"_ab", "a_b", "ab_", "_", "a__b", "_-a", "a-_", "_9", "9_"}) {
    // Puts the label alone, first, in the middle and last; "_9" also shows that a last label with
    // an underscore does not count as a number.
    for (const std::string& name :
         {label, label + ".example", "a." + label + ".example", "example." + label}) {
      names.push_back(name);
    }
  }
  // Ports run from 1 to 65535. A leading zero is accepted, as in ":08080", but zero itself, a sign
  // and digits outside ASCII are not.
  const std::vector<std::string> ports{"", ":1", ":80", ":8080", ":08080", ":65535"};
  const std::vector<std::string> wrongPorts{":",    ":0",    ":00",  ":65536",   ":99999", ":100000",
                                            ":-1",  ":+80",  ":8o",  ":80.0",    ":0x50",  ":80:80",
                                            ": 80", ":８０", ":80a", ":1234567", "::80",   ":\\80"};
  std::vector<std::string> right, wrong;
  // A scheme's letter case is no part of it.
  for (const std::string scheme : {"http://", "https://", "HTTP://", "HTTPS://", "Https://", "hTtP://"}) {
    for (const auto& name : names) {
      for (const auto& port : ports) right.push_back(scheme + name + port);
      for (const auto& port : wrongPorts) wrong.push_back(scheme + name + port);
      // Even a single slash is refused, because the catalogue's paths begin with their own and are
      // appended to the host.
      for (const std::string tail : {"/", "/x", "?a", "#a", "\\", "\\x", "\\:80"}) {
        wrong.push_back(scheme + name + tail);
      }
      wrong.push_back(scheme + "user@" + name);
      wrong.push_back(scheme + "@" + name);
    }
    for (const auto& name : wrongNames) {
      for (const auto& port : ports) wrong.push_back(scheme + name + port);
    }
  }
  // The scheme must match in ASCII letters alone: "ſ" becomes an s under Unicode case folding, and
  // the full-width letters look like HTTP, yet neither may pass.
  for (const std::string other :
       {"ftp://example.org", "HTTP//example.org", "http:/example.org", "http:example.org", "//example.org",
        "example.org", "http://", "https://", "HTTP://", "FILE://example.org", "HTTPX://example.org",
        "xhttp://example.org", "HTTP:/example.org", "HTTP ://example.org", "httpſ://example.org",
        "http_://example.org", "ＨＴＴＰ://example.org"}) {
    wrong.push_back(other);
  }
  return {right, wrong};
}

TEST(Settings, TakesEveryHostThatIsAWebAddressAndRefusesEveryOther) {
  const auto [right, wrong] = GeneratedHosts();
  const auto withHost = [](const std::string& host) {
    // Backslashes are doubled before quotes are escaped; in the other order the backslash put
    // before a quote would be doubled too, and the quote would end the value early.
    const std::string text = ReplaceAll(ReplaceAll(host, "\\", "\\\\"), "\"", "\\\"");
    return ParseSettings(ReplaceAll(kEverything, "http://localhost:8080", text), "s.toml");
  };
  for (const std::string& host : right) {
    const auto settings = withHost(host);
    ASSERT_TRUE(settings) << host << ": " << settings.error().message;
    const std::size_t scheme = host.find("://");
    EXPECT_EQ(settings->catalogue->catalogueHost, ToLower(host.substr(0, scheme)) + host.substr(scheme));
  }
  for (const std::string& host : wrong) {
    const auto settings = withHost(host);
    ASSERT_FALSE(settings) << host;
    EXPECT_THAT(settings.error().message, StartsWith("s.toml:2: host: expected a scheme and a host")) << host;
  }
}

}  // namespace
}  // namespace velmix
