/*
 * Follows the request for a rating across exports and separate runs of the app, without and then
 * with a store address in the settings.
 */
#include "tests/journey/fixture/video_journey_test.h"
#include "tests/support/numbered_clip.h"

namespace velmix {
namespace {

using VideoResult = VideoJourneyTest;

TEST_F(VideoResult, AsksForARatingUntilAnsweredAndOnlyWithAStorePage) {
  NumberedClip{.seconds = 0.5}.Write(temp / "clip.mp4");
  const std::string exporting = Opening("clip.mp4") + kExporting + "see Saved in ~/DCIM/Velmix\nsee LUT-\n";
  const std::string unasked = exporting + "sleep 1\ngone Rating\n";
  ASSERT_TRUE(Completes(unasked + "gone Rate\ntap Done\nwait PickVideo"));

  home.WriteSettings("[ads]\nenabled = false\n[store]\nurl = \"https://example.org/apps\"");
  // Going back leaves the question unanswered, so the second export asks again. The refusal must
  // then last into the next run.
  ASSERT_TRUE(Completes(exporting + "wait Rating\ntap Back\n" + kExporting + "tap NoThanks"));
  ASSERT_TRUE(Completes(unasked + "wait Rate"));
}

}  // namespace
}  // namespace velmix
