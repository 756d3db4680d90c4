/*
 * Feeds text to ParseCube and checks either the table or the refusal that comes back. Accepted
 * tables are turned into strips and compared pixel by pixel with a known one. Refusals are
 * compared by both their texts, which count differently: the warning's lines start at 0, the
 * reason's at 1. Further tests give it input without an end, and line breaks that fall between two
 * reads.
 */
#include "catalogue/cube/cube_parser.h"

#include <gmock/gmock.h>

#include <sstream>

#include "catalogue/cube/cube_texture.h"
#include "engine/base/strings.h"
#include "engine/color/cube_text.h"
#include "engine/color/lut_strip.h"

namespace velmix {
namespace {

// The corners of a table of size 2 except black, with red changing fastest. Black is apart so that
// a test can write that row in its own way.
const std::string kSevenRows = "1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
const std::string kRows = "0 0 0\n" + kSevenRows;
const std::string kIdentity = "LUT_3D_SIZE 2\n" + kRows;

std::variant<CubeTable, CubeRefusal> Parse(const std::string& text) {
  std::istringstream input(text);
  return ParseCube(input);
}

// Throws if the text is refused, which fails the test. The flip brings the texture into the row
// order of the strips that it is compared with.
Bitmap StripOf(const std::string& text) { return FlipTexture(TextureOf(std::get<CubeTable>(Parse(text)))); }

std::string Utf16(std::string_view ascii, bool littleEndian) {
  std::string text = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  // The braces make a string of two chars, one of them zero, and not a repeated char. "L" becomes
  // 4C 00 in little endian and 00 4C in big endian.
  for (const char c : ascii) text += littleEndian ? std::string{c, 0} : std::string{0, c};
  return text;
}

/// A stream that never ends.
class Repeating final : public std::streambuf {
 public:
  explicit Repeating(std::string text) : text_(std::move(text)) {}

 private:
  // Offers the same text again whenever the reader has used it up, and never reports an end. The
  // text must not be empty, as its first char is returned.
  int_type underflow() override {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(text_.front());
  }

  std::string text_;
};

TEST(CubeParser, AcceptsTheFormsThatPublishedFilesHave) {
  // Each text must come out as the neutral strip. The row with -0.25 and 1E-5 has to end as black
  // and 1.5 as full, so values outside 0 to 1 are clamped. One text has its size after the rows,
  // and no line break at its end.
  const std::string texts[] = {
      ReplaceAll(kIdentity, "\n", "\r\n"), ReplaceAll(kIdentity, "\n", "\r"),
      "# made by hand\r\n\nTITLE Soft light\rDOMAIN_MIN 0 0 0\nLUT_3D_SIZE\t2 # points\n" + kRows,
      "\xEF\xBB\xBF" + kIdentity, Utf16(kIdentity, true), Utf16(kIdentity, false), kRows + "LUT_3D_SIZE 2",
      "LUT_3D_SIZE 2\n  -0.25\t+1E-5 .0# black\n" + ReplaceAll(kSevenRows, "1", "1.5e+0"),
      // A domain of 0 to 1, said in each of the ways that tools write it.
      "DOMAIN_MIN 0 0 0\nDOMAIN_MAX 1 1 1\n" + kIdentity,
      kIdentity + "DOMAIN_MAX  1.0\t1.000 1e0 # last\nDOMAIN_MIN -0 0.0 0E5",
      "LUT_3D_INPUT_RANGE 0 1\n" + kIdentity, "LUT_3D_SIZE 2\nLUT_3D_INPUT_RANGE 0.0 1.0\n" + kRows};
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
  // These run out of input or fail near the start. With head and kRows there are 1 + 8 = 9 rows on
  // 4 + 8 = 12 lines, so a row too many is refused as well as one too few.
  std::vector<Case> cases = {
      {"", "Premature end of file", "line 1: the file ends without a LUT_3D_SIZE line"},
      {kRows, "Premature end of file", "line 8: the file ends without a LUT_3D_SIZE line"},
      {head, "Premature end of file", "line 4: the table has 1 rows where its size asks for 8"},
      {head + kRows, "Premature end of file", "line 12: the table has 9 rows where its size asks for 8"},
      {"LUT_1D_SIZE 2\n", "Invalid data on line 0", "line 1: only 3D tables can be used, and this one is 1D"},
      // As a colour library's tests have it.
      {"TITLE \"Domain\"\nDOMAIN_MIN -0.1 -0.1 -0.1\nDOMAIN_MAX 1.5 2 3\n" + kIdentity,
       "Invalid data on line 1",
       "line 2: the domain starts at -0.1 -0.1 -0.1, and only a domain of 0 to 1 can be used"}};

  // Each is a single line put after head. 4294967298 is 2^32 + 2, which would pass as a size of 2
  // if it were cut to 32 bits. 1e39 is beyond the range of a float. Bytes that can't be printed
  // show as question marks in the reason.
  const std::pair<const char*, std::string> faults[] = {
      {"0 0 0 # black", "found a blank after the last number"},
      {"0  0 0", "found more than one blank between two numbers"},
      {"0 0", "expected three numbers, and found 2"},
      {"0 0 0 0", "expected three numbers, and found 4"},
      {"0,5 0 0", R"(found "0,5" where a number belongs)"},
      {"nan 0 0", R"(found "nan" where a number belongs)"},
      {"0 inf 0", R"(found "inf" where a number belongs)"},
      {"0 0 1e39", R"(found "1e39", which is too large a number)"},
      {"title x", R"(found "title" where a number belongs)"},
      {"\x89PNG\x1A 0 0", R"(found "?PNG?" where a number belongs)"},
      {"LUT_3D_SIZE 1", R"(the size must be a whole number from 2 to 144, and it is "1")"},
      {"LUT_3D_SIZE 145", R"(the size must be a whole number from 2 to 144, and it is "145")"},
      {"LUT_3D_SIZE -2", R"(the size must be a whole number from 2 to 144, and it is "-2")"},
      {"LUT_3D_SIZE 2.0", R"(the size must be a whole number from 2 to 144, and it is "2.0")"},
      {"LUT_3D_SIZE 4294967298", R"(the size must be a whole number from 2 to 144, and it is "4294967298")"},
      {"DOMAIN_MAX 1.5 2 3", "the domain ends at 1.5 2 3, and only a domain of 0 to 1 can be used"},
      {"DOMAIN_MAX 1 1 1.01", "the domain ends at 1 1 1.01, and only a domain of 0 to 1 can be used"},
      {"DOMAIN_MIN 0 0", R"(DOMAIN_MIN takes three numbers, and found "0 0")"},
      {"DOMAIN_MAX 1 1 1 1", R"(DOMAIN_MAX takes three numbers, and found "1 1 1 1")"},
      {"DOMAIN_MAX one 1 1", R"(DOMAIN_MAX takes three numbers, and found "one 1 1")"},
      {"DOMAIN_SIZE 2", R"(found "DOMAIN_SIZE", where only DOMAIN_MIN and DOMAIN_MAX are known)"},
      {"LUT_3D_INPUT_RANGE -0.1 1.5",
       "the input range is -0.1 to 1.5, and only a domain of 0 to 1 can be used"},
      {"LUT_3D_INPUT_RANGE 0 1023", "the input range is 0 to 1023, and only a domain of 0 to 1 can be used"},
      {"LUT_3D_INPUT_RANGE 0 1 1", R"(LUT_3D_INPUT_RANGE takes two numbers, and found "0 1 1")"},
      {"LUT_1D_INPUT_RANGE 0 1",
       R"("LUT_1D_INPUT_RANGE" belongs to a 1D table, and only a 3D table without one can be used)"},
      {"LUT_1D_SIZE 2", "only 3D tables can be used, and this one has a 1D table too"}};
  for (const auto& [line, reason] : faults) {
    // The row in head and these seven make the eight that size 2 asks for, so a setting at fault
    // is refused for itself and not for a missing row.
    cases.push_back({head + line + "\n" + kSevenRows, "Invalid data on line 4", "line 5: " + reason});
  }
  for (const Case& given : cases) {
    SCOPED_TRACE(given.text);
    const auto parsed = Parse(given.text);
    const auto* refusal = std::get_if<CubeRefusal>(&parsed);
    // Stops here if the text was accepted, since the pointer is null then.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->warning, given.warning);
    EXPECT_EQ(refusal->reason, given.reason);
  }
}

TEST(CubeParser, StopsReadingALineOrATableThatNeverEnds) {
  // The first text is one line without end, the second is rows without end and without a size. The
  // parser must give up by itself in both, or the test would hang. The second is reported as a
  // premature end although the stream has none.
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
  // The channels trade places and two of them are bent or reversed, so that mixed-up axes would
  // show: (1, 0, 0.5) becomes (0, 0.25, 0). The table has 33 * 33 * 33 = 35937 points, and must
  // survive being written as text and read back without a pixel changing.
  const Bitmap look = BakeLutStrip(33, [](Rgb in) { return Rgb{in.g, in.b * in.b, 1 - in.r}; });
  const Bitmap strip = StripOf(CubeText(look, "Twisted"));
  ASSERT_EQ(strip.size(), look.size());
  EXPECT_TRUE(std::ranges::equal(strip.pixels(), look.pixels()));
}

}  // namespace
}  // namespace velmix
