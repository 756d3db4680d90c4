/*
 * Checks the text functions behind a command without starting FFmpeg. The first tests follow the
 * way of a command text: folders are put in for placeholders, line breaks are joined, and the
 * result is split into arguments. The later ones feed log text to the parsers for times and
 * numbers, and to FailureLine, which takes a log line by line through Note and then gives the one
 * line that explains the failure.
 */
#include "bridge/text/command_text.h"

#include <gmock/gmock.h>

#include "bridge/text/log_lines.h"
#include "platform/command_line.h"

namespace velmix {
namespace {

using testing::ElementsAre;
using Words = std::vector<std::string>;

TEST(CommandText, AQuotedArgumentAndAFolderArriveAsTheyAre) {
  // The values imitate what could break the quoting. The third would smuggle in an extra -i if its
  // quotes were not escaped, and the one made of placeholders must not be expanded, either in the
  // quoted argument or after it was inserted as the folder.
  for (const std::string odd : {"a  b", "it's", "\" -i \"x", "ends in\\", "a\\\"b", "\\\\.\\pipe\\x", "^",
                                "\r", "{PERSISTENT_DATA_PATH}/{TEMPORARY_CACHE_PATH}", "ü $HOME `x`"}) {
    SCOPED_TRACE(odd);
    const Folders folders{.appData = odd, .temporaryCache = "/cache"};
    const std::string text = "-i " + Quoted(odd) + " {PERSISTENT_DATA_PATH} \"{PERSISTENT_DATA_PATH}\" -y";
    // The order matters: folders go in first, then lines are joined, then the text is split. The
    // same value must come out three times, from Quoted, from the bare placeholder and from the
    // quoted one.
    EXPECT_THAT(SplitCommandLine(JoinLines(InsertAppFolders(text, folders))),
                ElementsAre("-i", odd, odd, odd, "-y"));
  }
  EXPECT_FALSE(CanQuote("two\nlines"));
  // A text with a line break can't survive quoting unchanged, but it still has to stay one
  // argument, so that "-lines" never turns into an option. Just the count is promised here, not
  // the content.
  EXPECT_THAT(SplitCommandLine(JoinLines(Quoted("two\\\n-lines"))), testing::SizeIs(1));
}

TEST(CommandText, JoinedArgumentsSplitAsTheyWere) {
  // The empty word matters as much as the odd ones: it has to come back as an argument of its own
  // and not vanish between two blanks.
  const Words words = {"plain",          "",   "a b", "tab\there", "\"", "ends in\\", "a\\\"b",
                       "\\\\.\\pipe\\x", "\r", "^%"};
  EXPECT_EQ(SplitCommandLine(JoinCommandLine(words)), words);
  // Only the word with a blank gets quotes, and the backslash in c:\d is not doubled.
  EXPECT_EQ(JoinCommandLine({"-i", "a b", "c:\\d"}), R"(-i "a b" c:\d)");
}

TEST(CommandText, EachLineBreakBecomesOneBlank) {
  // A backslash or caret right before the break goes away with it, and CRLF counts as one break. A
  // CR without LF is no break and stays in the text.
  EXPECT_EQ(JoinLines("a\nb\r\nc\\\nd^\r\ne\rf"), "a b c d e\rf");
}

TEST(CommandText, SplitsAndJoinsQuotedGroups) {
  // An opening quote without an end runs to the end of the text, so the fourth case gives a and "b
  // c d" as two words. An apostrophe counts as a quote even between double quotes: the last case
  // loses it and becomes one single word, unlike with SplitCommandLine, which keeps "it's" whole.
  const std::pair<const char*, Words> cases[] = {
      {" a \t b ", {"a", "b"}},
      {R"(a "b  c" d)", {"a", "b  c", "d"}},
      {R"("a" 'b c')", {R"("a")", "b c"}},
      {R"(a "b c d)", {"a", "b c d"}},
      {R"(a b")", {"a", R"(b")"}},
      {R"("a\" b" c)", {R"(a\" b)", "c"}},
      {R"("it's here" b c)", {"its here b c"}},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(SplitAndJoinQuoted(text), words) << text;
}

TEST(LogLines, ParsesTimesAndNumbers) {
  // One hour, two minutes and 3.25 seconds are 3600 + 120 + 3.25 = 3723.25 seconds.
  EXPECT_EQ(ParseTimeSpan("01:02:03.25"), TimeSpan(3723.25));
  // The number before the first dot counts days, and the sign applies to the whole: -(86400 + 1).
  EXPECT_EQ(ParseTimeSpan("-1.00:00:01"), TimeSpan(-86401));
  // Hours end at 23, minutes and seconds at 59. All three fields are needed, a sign may stand just
  // at the front, and exponents are refused.
  for (const char* bad : {"N/A", "", "24:00:00", "00:60:00", "00:00:60", "00:01", "00:-1:00", "00:00:1e1"}) {
    EXPECT_EQ(ParseTimeSpan(bad), std::nullopt) << bad;
  }
  // The minus may lead, trail, stand before a currency sign or be written as brackets, and 1.25e3
  // is 1250 as well.
  for (const char* text : {" -1250.00", "1,250-", "(1250)", "-$1.25e3"})
    EXPECT_EQ(ParseLooseNumber(text), -1250) << text;
  // 1e39 is above the largest float, about 3.4e38, and has to give no value instead of infinity.
  for (const char* bad : {"N/A", "", "-", "()", "1e39"})
    EXPECT_EQ(ParseLooseNumber(bad), std::nullopt) << bad;
}

TEST(LogLines, FindsTheReasonBehindTheClosingChatter) {
  // The answer is the second line. The title below it holds the word "error" but is just metadata,
  // and the closing "Conversion failed!" gives no cause.
  FailureLine reason;
  for (const char* line :
       {"Input #0, mov, from 'a.mp4':", "av_interleaved_write_frame(): No space left on device",
        "    title : error", "frame=    5 fps=0.0", "[aac @ 0x1] Qavg: 9", "Conversion failed!"}) {
    reason.Note(line);
  }
  EXPECT_EQ(reason.text(), "av_interleaved_write_frame(): No space left on device");
}

TEST(LogLines, TakesTheFirstErrorSinceTheLastStatusLine) {
  // An error that comes after a status line replaces one from before it, as with the decoding
  // error in the first case. Among errors with no status line between them the first wins, since
  // the later ones are its results. If no error follows the last status line, the earlier one
  // stays, as the second case shows.
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"[h264 @ 0x1] error while decoding MB 3 4", "frame=  1 fps=0.0 time=00:00:00.04 bitrate=N/A speed=1x",
        "[AVFilterGraph @ 0x2] No such filter: 'x'", "Error reinitializing filters!",
        "Failed to inject frame into filter network: Invalid argument", "Conversion failed!"},
       "[AVFilterGraph @ 0x2] No such filter: 'x'"},
      {{"av_interleaved_write_frame(): No space left on device", "Error writing trailer of a: No space left",
        "frame=  3 fps=0.0 Lsize=675kB time=00:00:00.12 speed=1.98x", "video:675kB audio:0kB"},
       "av_interleaved_write_frame(): No space left on device"},
      {{"Press [q] to stop, [?] for help", "size=N/A time=00:00:01.00 bitrate=N/A speed=1x"}, ""},
      {{"Input #0, lavfi, from 'sine':", "Expected number for ar but found: x"},
       "Expected number for ar but found: x"},
      // A disk that fills up at the end, where FFmpeg goes on to close the file.
      {{"size=       0kB time=00:00:00.00 bitrate=N/A speed=N/A    ",
        "Error writing trailer of a: No space left",
        "size=       0kB time=00:00:00.00 bitrate=N/A speed=   0x    ",
        "video:0kB audio:4kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: unknown",
        "Error closing file a: No space left on device"},
       "Error closing file a: No space left on device"},
  };
  for (const auto& [lines, expected] : cases) {
    // A fresh object for each case, because it remembers what it has noted.
    FailureLine reason;
    for (const char* line : lines) reason.Note(line);
    EXPECT_EQ(reason.text(), expected) << lines.front();
  }
}

}  // namespace
}  // namespace velmix
