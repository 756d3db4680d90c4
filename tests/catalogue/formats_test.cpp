/*
 * Checks the tolerant JSON reader, the joining of links to an address and the names under which
 * downloads are cached. The reader's tests parse a text and ask for a member as text, number and
 * flag, where a missing or unsuitable value gives an empty answer and no error. The link tests go
 * from a single address through one cache path to whole lists, whose covers must not share a file.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>

#include "catalogue/categories/cover_cache.h"
#include "catalogue/formats/links.h"
#include "catalogue/formats/list.h"
#include "common/working_files.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

TEST(TolerantReader, ReadsEveryKindOfValueAsTextNumberAndFlag) {
  struct Case {
    std::string value, text;
    int number;
    bool flag;
  };
  // Each reading has its own rules: -2.9 loses its fraction towards zero as a number, 1e30 is
  // beyond an int and gives 0, and a flag is true for the number 0 but false for an empty text,
  // null and {}.
  const Case cases[] = {{"70", "70", 70, true},       {"70.0", "70", 70, true},
                        {R"("70")", "70", 70, true},  {"-2.9", "-2.9", -2, true},
                        {"0", "0", 0, true},          {"1e30", "1e+30", 0, true},
                        {R"("1,5")", "1,5", 0, true}, {"true", "true", 0, true},
                        {"false", "false", 0, false}, {R"("FALSE")", "FALSE", 0, false},
                        {R"("")", "", 0, false},      {"null", "", 0, false},
                        {"[1]", "", 0, true},         {"{}", "", 0, false}};
  for (const Case& given : cases) {
    SCOPED_TRACE(given.value);
    const JsonNode object = *ParseNode(R"({"key":)" + given.value + "}");
    EXPECT_EQ(ReadText(*object, "key"), given.text);
    EXPECT_EQ(ReadNumber(*object, "key"), given.number);
    EXPECT_EQ(ReadFlag(*object, "key"), given.flag);
  }
}

TEST(TolerantReader, ReadsWhatIsMissingAsNothing) {
  const JsonNode list = *ParseNode(R"({"data": [7]})");
  // Element 0 of data is the number 7, which has no members, so the later steps ask something of
  // nothing and must still return a value that can be read.
  const Json& nothing = Element(Member(Element(Member(*list, "data"), 0), "ListFont"), 3);
  EXPECT_EQ(ReadText(nothing, "Name"), "");
  EXPECT_EQ(ReadNumber(*list, "Sort"), 0);
  EXPECT_FALSE(ReadFlag(*list, "NeedBuy"));
  EXPECT_TRUE(Elements(*list).empty());
}

TEST(TolerantReader, WritesCompactlyAndKeepsTheOrderOfKeys) {
  EXPECT_EQ(JsonText(**ParseNode("{ \"z\": [1, \"é\"],\n \"a\": null }")), R"({"z":[1,"é"],"a":null})");
}

TEST(TolerantReader, RefusesWhatIsNotJsonOrNestsWithoutEnd) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // 1e999 is beyond a double. In the last text the two backslashes are one whole escape, so the
  // string ends at the next quote and the brackets after it count as nesting.
  for (const std::string& text : {std::string(), std::string("<html>"), std::string("[1e999]"),
                                  nested(10'000), R"(["\\",)" + nested(10'000) + "]"}) {
    EXPECT_FALSE(ParseNode(text)) << text.substr(0, 20);
  }
  EXPECT_TRUE(ParseNode(nested(kDeepestJson)));
  // Here the quote is escaped and the string stays open, so its 10,000 brackets are mere text and
  // add no depth.
  EXPECT_TRUE(ParseNode(R"(["\")" + std::string(10'000, '[') + R"("])"));
}

TEST(Links, NeverLeadToAnotherHost) {
  EXPECT_EQ(*CatalogueUrl("https://looks.example", "/a/b.png"), "https://looks.example/a/b.png");
  // Put straight after the host, a dot would lengthen its name, an @ would turn it into the user
  // part before another host, and a colon would choose a port.
  for (const char* link : {"", ".evil.example/a", "@evil.example/a", ":81/a", "http://evil.example/a"}) {
    EXPECT_FALSE(CatalogueUrl("https://looks.example", link)) << link;
  }
}

TEST(Links, AreCachedOnlyUnderANameOfTheirOwn) {
  const Folders folders{.appData = "/data"};
  EXPECT_EQ(CachePath(folders, "/covers/../warm.png"), "/data/warm.png");
  EXPECT_EQ(CachePath(folders, "/fonts/all", ".asset"), "/data/all.asset");
  EXPECT_FALSE(CachePath(folders, "/fonts/", ".asset"));
  for (const char* link : {"", "/covers/", "/.", "/a/..", "/a/mlut.jpg", "/render.mp4", "/preferences"}) {
    EXPECT_FALSE(CachePath(folders, link)) << link;
  }
}

TEST(Links, NoTwoAddressesOfAListShareACover) {
  const Folders folders{.appData = "/data"};
  const std::string longExtension = "a." + std::string(190, 'x');
  // Asked first for the name that /x1/c.jpg gets in a clash, so that the second list below can
  // claim that very name for a different link.
  const auto qualified = CoverPaths(folders, "http://h", {"/x1/c.jpg", "/x2/c.jpg"});
  std::vector<std::vector<std::string>> lists{
      {"/x1/c.jpg", "/x2/c.jpg", "/x1/c.jpg", "/solo.png", "/a/warm", "/b/warm", "/c/warm"},
      // A list that names a cover as another one's would be named.
      {"/x1/c.jpg", "/x2/c.jpg", "/y/" + std::string(LastSegment(qualified.at("/x1/c.jpg")))},
      {"/p/" + longExtension, "/q/" + longExtension, "/r/" + longExtension, "/only/" + longExtension + "y"}};
  // And lists made of a few folders and names, each pair of which is tried.
  for (unsigned seed = 1; seed < 40; ++seed) {
    std::vector<std::string> links;
    for (unsigned i = 0; i < 12; ++i) {
      // The picks are the same in each run. Seed 1 with i = 0 gives 7919 % 97 = 62, hence folder
      // 62 % 3 = 2 and name 62 % 4 = 2: /2/c2.jpg.
      const unsigned pick = (seed * 7919 + i * 104729) % 97;
      links.push_back(fmt::format("/{}/{}.jpg", pick % 3, "c" + std::to_string(pick % 4)));
    }
    lists.push_back(links);
  }
  for (const auto& links : lists) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(links, " ")));
    const auto paths = CoverPaths(folders, "http://h", links);
    std::map<std::string, std::string> linkOfPath;
    for (const std::string& link : links) {
      const auto path = paths.find(link);
      if (path == paths.end()) {
        // A link may be left out only if its name would be unusable even with a dash and twelve
        // digits added.
        EXPECT_FALSE(IsFreeCacheName(std::string(LastSegment(link)) + "-123456789012")) << link;
        continue;
      }
      EXPECT_TRUE(path->second.starts_with("/data/")) << link;
      EXPECT_TRUE(IsFreeCacheName(LastSegment(path->second))) << path->second;
      // emplace keeps the first owner of a path, so a repeated link finds itself here while a
      // different one finds a stranger.
      const auto owner = linkOfPath.emplace(path->second, link).first;
      EXPECT_EQ(owner->second, link) << path->second << " is shared";
      const bool alone = std::ranges::count_if(links, [&](const std::string& other) {
                           return other != link && LastSegment(other) == LastSegment(link);
                         }) == 0;
      if (alone) {
        EXPECT_EQ(LastSegment(path->second), LastSegment(link)) << "the old name is kept";
      }
    }
  }
}

}  // namespace
}  // namespace velmix
