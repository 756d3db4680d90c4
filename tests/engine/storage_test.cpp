/*
 * Checks file access and the preferences store against real files in a temporary folder.
 */
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;

TEST(Files, AFailedWriteLeavesNothingBehind) {
  TempFolder temp;
  temp.Write("taken/inside", "");
  EXPECT_FALSE(WriteFile(temp / "taken", AsBytes("a folder is in the way")));
  EXPECT_THAT(NamesIn(temp.path()), ElementsAre("taken"));
}

TEST(Files, ReadingRefusesFoldersAndWhatIsTooLarge) {
  TempFolder temp;
  EXPECT_FALSE(ReadFile(temp.path()));
  // The limit is inclusive: five bytes are refused at 4 and read at 5.
  EXPECT_FALSE(ReadFile(temp.Write("five", "12345"), 4));
  EXPECT_TRUE(ReadFile(temp / "five", 5));
}

TEST(Preferences, OutliveTheRunAndSurviveDamagedLines) {
  TempFolder temp;
  const std::string path = temp.Write("preferences", "rate=1\n\x01garbage\nhot_trend=seventy\n");
  // The temporary ends with this statement, before the file is opened again, so -3 has to come
  // from the file.
  Preferences(path).SetInt("other", -3);

  const Preferences reopened(path);
  EXPECT_EQ(reopened.GetInt("rate"), 1);
  EXPECT_EQ(reopened.GetInt("other"), -3);
  EXPECT_EQ(reopened.GetInt("hot_trend"), 0);
}

}  // namespace
}  // namespace velmix
