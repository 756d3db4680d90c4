// Reads what the build has generated, as the app and FFmpeg will.

#include "server/generator/looks/bundle.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <valgrind/valgrind.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "desktop/qt/qt_image_codec.h"
#include "desktop/qt/qt_runtime.h"
#include "engine/color/lut_strip.h"
#include "engine/io/files.h"
#include "platform/child_process.h"
#include "tests/support/temp_folder.h"

namespace velmix {
namespace {

// A link begins with a slash and is glued to the catalogue folder as it stands, so
// "/lists/categories.json" is read from VELMIX_DATA_DIR/catalogue/lists/categories.json. The
// helpers below take links in the same form.
Bytes Fetch(const std::string& link) { return *ReadFile(VELMIX_DATA_DIR "/catalogue" + link); }
Bitmap FetchPicture(const std::string& link) { return *QtImageCodec().Decode(Fetch(link)); }
nlohmann::json Categories() { return nlohmann::json::parse(Fetch("/lists/categories.json")).at("data"); }

/// Qt's main thread is the program's own, as in the generator.
class Bundle : public testing::Test {
 protected:
  static void SetUpTestSuite() { qt.emplace("velmix-tests", QtRuntime::Display::kNone); }
  static void TearDownTestSuite() { qt.reset(); }

  // Optional, so that Qt starts and ends with the suite and not with the program's static objects.
  static inline std::optional<QtRuntime> qt;
};

TEST_F(Bundle, ListsAFullHomeScreenWhoseLinksAllLeadToPictures) {
  const nlohmann::json categories = Categories();
  EXPECT_GE(categories.size(), 9u);
  // Both sets outlive the loop over the categories, so a look's ID may not come back in another
  // category either.
  std::set<int> categoryIds, lookIds;
  std::set<bool> showcased;
  // Sort has to fall by one from the number of categories: nine of them carry 9, 8 and so on down
  // to 1.
  std::size_t sort = categories.size();
  for (const auto& category : categories) {
    SCOPED_TRACE(category.at("Name"));
    EXPECT_TRUE(categoryIds.insert(category.at("ID").get<int>()).second);
    EXPECT_EQ(category.at("Sort"), sort--);
    showcased.insert(category.at("NeedBuy").get<bool>());  // the number 0 would read as set
    EXPECT_EQ(FetchPicture(category.at("LinkThumbnail")).size(), (Size{900, 675}));
    EXPECT_GE(category.at("ListTemplate").size(), 6u);
    for (const auto& look : category.at("ListTemplate")) {
      EXPECT_TRUE(lookIds.insert(look.at("ID").get<int>()).second);
      EXPECT_TRUE(IsLutStrip(FetchPicture(look.at("LinkJsonUrl"))));
      EXPECT_EQ(FetchPicture(look.at("LinkThumbnail")).size(), (Size{400, 300}));
    }
  }
  EXPECT_TRUE(categoryIds.contains(70));
  // A set of bool reaches two members when both true and false have occurred, so some categories
  // must need buying and some not.
  EXPECT_EQ(showcased.size(), 2u);
  EXPECT_EQ(FetchPicture("/../resources/sample.jpg").size(), (Size{1200, 900}));
}

TEST_F(Bundle, ACubeHoldsTheTableOfItsStrip) {
  const Bitmap strip = FetchPicture("/looks/Teal-and-Orange.png");
  const int points = strip.height();
  std::istringstream cube{std::string(AsText(Fetch("/cubes/Teal-and-Orange.cube")))};
  std::string title, size;
  // The inner call takes the title line and hands back the stream, from which the outer one takes
  // the size line. The numbers must follow directly.
  std::getline(std::getline(cube, title), size);
  EXPECT_EQ(size, "LUT_3D_SIZE " + std::to_string(points));

  int index = 0;
  // Reading stops at the end of the file or at the first thing that is no number, so the count
  // after the loop is what catches a table cut short.
  for (double r = 0, g = 0, b = 0; cube >> r >> g >> b; ++index) {
    ASSERT_LT(index, points * points * points);
    // Red runs fastest, then green, then blue. The strip lays one square tile for each blue step
    // side by side, with red across and green down. With 4 points, index 27 is red 3, green 2,
    // blue 1, which is x = 3 + 1 * 4 = 7 and y = 2.
    const Rgba point = strip.at(index % points + index / (points * points) * points, index / points % points);
    // The cube's value may lie a little above the strip's byte but not below it, so that a reader
    // which cuts off the fraction still lands on the same byte.
    for (const double above : {r * 255 - point.r, g * 255 - point.g, b * 255 - point.b}) {
      ASSERT_TRUE(above >= 0 && above < 0.05) << "at point " << index;
    }
  }
  EXPECT_EQ(index, points * points * points);
}

TEST_F(Bundle, WritesNoListWhenAFileIsMissing) {
  const TempFolder temp;
  // A plain file stands where the folder of thumbnails belongs, which makes the writing fail
  // before the list can be written.
  ASSERT_TRUE(WriteFile(temp.path() + "/catalogue/thumbs", AsBytes("not a folder")));
  const Result<> written = looks::WriteBundle(temp.path(), QtImageCodec());
  ASSERT_FALSE(written);
  EXPECT_THAT(written.error().message, testing::HasSubstr("thumbs"));
  EXPECT_FALSE(FileExists(temp.path() + "/catalogue/lists/categories.json"));
}

// Valgrind sees each use of what Qt has freed, where a plain run only now and then crashes.
TEST_F(Bundle, EndsCleanlyAfterItsWorkersHaveCodedPictures) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "Valgrind can't watch a program that a sanitizer watches";
#endif
  // The test plays two parts. The plain run starts this same program under Valgrind, filtered to
  // this one test; that second run comes in here, does the work and returns, or it would start a
  // third.
  if (RUNNING_ON_VALGRIND) {
    // As a worker of the pool does, which ends before the program.
    std::jthread([] { EXPECT_TRUE(QtImageCodec().EncodeJpeg(Bitmap(Size{8, 8}, Rgba{}))); }).join();
    return;
  }
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  // The link is resolved here because, inside the child, /proc/self/exe would name Valgrind's own
  // program. Valgrind answers 99 for a memory error and otherwise passes on the test's exit code,
  // so a failed expectation in the inner run shows as well.
  const std::vector<std::string> underValgrind{
      "valgrind", "--quiet", "--error-exitcode=99", std::filesystem::read_symlink("/proc/self/exe"),
      fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name())};
  const auto run = RunProgram(underValgrind, std::chrono::minutes(5));
  ASSERT_TRUE(run) << run.error().message;
  EXPECT_EQ(run->exitCode, 0) << run->errors;
}

}  // namespace
}  // namespace velmix
