/*
 * Drives the app through scripts of taps and waits, and checks where advertisements appear. What
 * was shown is then read from the report file in the app's data folder, so a format must both be
 * seen and leave its record. The clip that the scripts pick is made anew for each test.
 */
#include <gmock/gmock.h>

#include "tests/journey/fixture/journey_test.h"
#include "tests/support/ffmpeg_tools.h"

namespace velmix {
namespace {

using testing::HasSubstr;
using testing::Not;

class AdJourney : public JourneyTest {
 protected:
  AdJourney() {
    // One second at ten small pictures keeps each journey's video work short.
    Ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=160x90:r=10:d=1", "-pix_fmt", "yuv420p", temp / "clip.mp4"});
  }

  std::string Reports() const { return ReadText(home.appData + "/.analytics.jsonl"); }
};

TEST_F(AdJourney, EveryFormatShowsAtItsPlaceAndReportsItself) {
  ASSERT_TRUE(Completes(R"(wait Banner
hide
show
tap CloseAd
tap Categories/9
tap Back
wait Categories/NativeAd/Content
shot list.png
tap Categories/1
wait Templates/NativeAd/Content
shot grid.png
tap ShowTip
tap CloseAd
pick clip.mp4
tap PickVideo
wait Looks/1
wait Banner
tap Back
tap CloseAd
wait Categories/1)"));
  // Checked after the journey has completed, when each of the five units has had its turn on the
  // way.
  for (const char* unit : {"banner", "app-open", "native-mid", "native-end", "interstitial"}) {
    EXPECT_THAT(Reports(), HasSubstr(std::string("house/") + unit));
  }
  EXPECT_THAT(Reports(), Not(HasSubstr("ad_impression_positive")));
}

TEST_F(AdJourney, AWideStripShowsNoEmptySlotBesideTheFilledOne) {
  EXPECT_TRUE(Completes(R"(tap Categories/1
pick clip.mp4
tap PickVideo
wait Looks/8
wait Looks/NativeAd/Content
gone Looks/Vacant)",
                        {"--size", "1400x700"}));
}

// The first video is closed early, so it has to be started again; the second is left to run and
// opens the editor with the first look alone. Entering through a category later offers the second
// look again, so the limit belongs to the rewarded way in.
TEST_F(AdJourney, OnlyARewardWatchedToItsEndOpensTheEditorOnOneLook) {
  ASSERT_TRUE(Completes(R"(pick clip.mp4
tap Band
tap WatchForVideo
tap CloseAd
tap WatchForVideo
tap Looks/1
gone Looks/2
tap Back
tap CloseAd
tap Categories/1
pick clip.mp4
tap PickVideo
tap Looks/2)"));
  EXPECT_THAT(Reports(), HasSubstr("house/rewarded"));
}

TEST_F(AdJourney, SwitchedOffItLeavesNoTrace) {
  home.WriteSettings("[ads]\nenabled = false");
  ASSERT_TRUE(Completes(R"(tap Categories/9
wait Templates/6
gone AdSlot
gone Banner
gone ShowTip
pick clip.mp4
tap PickVideo
wait Looks/5
gone AdSlot
tap Back
tap Showcase
wait Category)"));
  // The shorter text is a prefix of the longer event name above, so this rules out both.
  EXPECT_THAT(Reports(), Not(HasSubstr("ad_impression")));
}

}  // namespace
}  // namespace velmix
