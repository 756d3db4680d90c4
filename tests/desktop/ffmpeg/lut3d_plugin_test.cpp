#include "desktop/ffmpeg/lut3d_plugin.h"

#include <gmock/gmock.h>

#include "desktop/ffmpeg/child_ffmpeg_kit.h"
#include "desktop/ffmpeg/child_session.h"
#include "engine/base/strings.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/temp_folder.h"

namespace velmix {
namespace {

std::string InQuotes(const std::string& path) { return '"' + path + '"'; }

class Lut3dPluginTest : public testing::Test {
 protected:
  Lut3dPluginTest() {
    temp.Write("plain.cube", "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n");
  }

  /// Runs a render of `clip` to its end, which is told a wrong duration, and returns its last progress.
  std::string Render(const std::string& clip) {
    const std::string id =
        plugin.executionId(InQuotes(clip), InQuotes(output), InQuotes(temp / "plain.cube"), "7");
    const auto session = std::dynamic_pointer_cast<ChildSession>(ffmpeg.getSession(ParseInteger(id).value()));
    EXPECT_TRUE(session && session->WaitForEnd(std::chrono::minutes(1)));
    std::string progress = plugin.valueProgress();
    EXPECT_TRUE(plugin.renDone());
    EXPECT_EQ(plugin.failure(), "");
    return progress;
  }

  TempFolder temp;
  std::string output = temp / "graded.mp4";
  ChildFfmpegKit ffmpeg;
  Lut3dPlugin plugin{ffmpeg};
};

TEST_F(Lut3dPluginTest, CountsItsProgressInTheLengthThatTheInputsHeaderGives) {
  // A tag is listed before the header's own line, and must not be taken for it.
  const std::string clip = temp / "clip.mp4";
  Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=64x32:r=10:d=2", "-metadata", "title=Duration: 00:00:50.00, start",
          clip});
  EXPECT_GT(ParseNumber(Render(clip)).value_or(0), 90);
}

TEST_F(Lut3dPluginTest, WritesEvenSidesAndTellsPlayersThatTheyAreBt709) {
  const std::string clip = temp / "odd.mp4";
  Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=65x33:r=10:d=1", "-pix_fmt", "yuv444p", clip});
  Render(clip);
  EXPECT_EQ(Probe(output,
                  "stream=width,height,pix_fmt,color_range,color_space,color_transfer,color_primaries", "v"),
            "64\n32\nyuv420p\ntv\nbt709\nbt709\nbt709");
}

}  // namespace
}  // namespace velmix
