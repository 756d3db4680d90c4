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

  for (const auto& path : {folder / "none/settings.toml", folder.Write("bare.toml", "[ads]\n[store]")}) {
    const Settings defaults = *LoadSettings(path);
    EXPECT_TRUE(!defaults.catalogue && defaults.storeUrl.empty() && defaults.adsEnabled) << path;
  }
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
    EXPECT_THAT(settings.error().message, Not(HasSubstr("Q")));
  }
}

}  // namespace
}  // namespace velmix
