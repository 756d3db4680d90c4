#include "catalogue/cube/cube_parser.h"

#include <gmock/gmock.h>

#include <sstream>

#include "catalogue/cube/cube_texture.h"
#include "engine/base/strings.h"
#include "engine/color/cube_text.h"
#include "engine/color/lut_strip.h"

namespace velmix {
namespace {

const std::string kSevenRows = "1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
const std::string kRows = "0 0 0\n" + kSevenRows;
const std::string kIdentity = "LUT_3D_SIZE 2\n" + kRows;

std::variant<CubeTable, CubeRefusal> Parse(const std::string& text) {
  std::istringstream input(text);
  return ParseCube(input);
}

Bitmap StripOf(const std::string& text) { return FlipTexture(TextureOf(std::get<CubeTable>(Parse(text)))); }

std::string Utf16(std::string_view ascii, bool littleEndian) {
  std::string text = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : ascii) text += littleEndian ? std::string{c, 0} : std::string{0, c};
  return text;
}

/// A stream that never ends.
class Repeating final : public std::streambuf {
 public:
  explicit Repeating(std::string text) : text_(std::move(text)) {}

 private:
  int_type underflow() override {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(text_.front());
  }

  std::string text_;
};

TEST(CubeParser, AcceptsTheFormsThatPublishedFilesHave) {
  const std::string texts[] = {
      ReplaceAll(kIdentity, "\n", "\r\n"),
      ReplaceAll(kIdentity, "\n", "\r"),
      "# made by hand\r\n\nTITLE Soft light\rDOMAIN_MIN 0 0 0\nLUT_3D_SIZE\t2 # points\n" + kRows,
      "\xEF\xBB\xBF" + kIdentity,
      Utf16(kIdentity, true),
      Utf16(kIdentity, false),
      kRows + "LUT_3D_SIZE 2",
      "LUT_3D_SIZE 2\n  -0.25\t+1E-5 .0# black\n" + ReplaceAll(kSevenRows, "1", "1.5e+0")};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(std::holds_alternative<CubeTable>(Parse(text)));
    EXPECT_TRUE(std::ranges::equal(StripOf(text).pixels(), NeutralLutStrip()->pixels()));
  }
}

TEST(CubeParser, RefusesWithTheLineThatIsAtFault) {
  struct Case {
    std::string text, warning, reason;
  };
  const std::string head = "# a comment\r\n\r\nLUT_3D_SIZE 2\n0 0 0\r";
  std::vector<Case> cases = {{"", "Premature end of file", "line 1: the file ends without"},
                             {kRows, "Premature end of file", "line 8: the file ends without"},
                             {head, "Premature end of file", "line 4: the table has 1 rows"},
                             {head + kRows, "Premature end of file", "line 12: the table has 9 rows"},
                             {"LUT_1D_SIZE 2\n", "Invalid data on line 0", "line 1: only 3D"}};
  for (const char* line :
       {"0 0 0 # black", "0  0 0", "0 0", "0 0 0 0", "0,5 0 0", "nan 0 0", "0 inf 0", "0 0 1e39", "title x",
        "LUT_3D_INPUT_RANGE 0 1", "LUT_3D_SIZE 1", "LUT_3D_SIZE 145", "LUT_3D_SIZE -2", "LUT_3D_SIZE 2.0",
        "LUT_3D_SIZE 4294967298"}) {
    cases.push_back({head + line + "\n" + kSevenRows, "Invalid data on line 4", "line 5: "});
  }
  for (const Case& given : cases) {
    SCOPED_TRACE(given.text);
    const auto parsed = Parse(given.text);
    const auto* refusal = std::get_if<CubeRefusal>(&parsed);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->warning, given.warning);
    EXPECT_THAT(refusal->reason, testing::StartsWith(given.reason));
  }
}

TEST(CubeParser, StopsReadingALineOrATableThatNeverEnds) {
  for (const auto& [text, warning] :
       {std::pair{"0000", "Invalid data on line 0"}, std::pair{"0 0 0\n", "Premature end of file"}}) {
    Repeating endless(text);
    std::istream input(&endless);
    EXPECT_EQ(std::get<CubeRefusal>(ParseCube(input)).warning, warning);
  }
}

TEST(CubeParser, CountsLinesAcrossThePiecesThatItReads) {
  // With one of the two offsets, every boundary between pieces parts a CR from its LF.
  for (const std::string offset : {"", "#"}) {
    const std::string text = offset + ReplaceAll(std::string(100'000, '\n'), "\n", "\r\n") + "x";
    EXPECT_EQ(std::get<CubeRefusal>(Parse(text)).warning, "Invalid data on line 100000");
  }
}

TEST(CubeParser, PutsEveryPointOfALargeTableInItsPlace) {
  const Bitmap look = BakeLutStrip(33, [](Rgb in) { return Rgb{in.g, in.b * in.b, 1 - in.r}; });
  const Bitmap strip = StripOf(CubeText(look, "Twisted"));
  ASSERT_EQ(strip.size(), look.size());
  EXPECT_TRUE(std::ranges::equal(strip.pixels(), look.pixels()));
}

}  // namespace
}  // namespace velmix
