/*
 * Presses the buttons of the showcase offer on a home that lacks the pieces they need, and checks
 * that each press ends in a log line and leaves the shared globals alone. The fixture puts the
 * offer in the scene, and the test finds its buttons by name.
 */
#include "app/ads/showcase_offer.h"

#include "common/globals.h"
#include "desktop/services/local_records.h"
#include "editor/gallery/pictra.h"
#include "tests/editor/gallery/scripted_gallery.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

/// The offer of a showcase that has no category yet, on a home without an ad manager or a category panel.
class ShowcaseOffer : public EngineTest {
 protected:
  ShowcaseOffer() {
    globals().Set(global::myPhotoPanel, scene().AddChild("CategoryPanel"));
    // An empty list of categories. The test compares with it at the end to see that Browse changed
    // nothing.
    globals().Set(global::subJson, "[]");
    AddShowcaseOffer(scene(), showcase, picker);
    Step();
  }

  Button& ButtonNamed(std::string_view name) {
    for (Button* button : scene().GetAllInChildren<Button>()) {
      if (button->object().name() == name) return *button;
    }
    // Throwing fails the test with a reason, as there is no button to return a reference to.
    throw std::logic_error("no such button");
  }

  ScriptedGallery gallery;
  Pictra pictra{engine(), gallery};
  LocalAnalytics analytics{temp.path(), clock};
  pickVideo& picker = scene().AddChild("Picker").Add<pickVideo>(pictra, analytics);
  FeaturedCategory& showcase = scene().AddChild("Showcase").Add<FeaturedCategory>();
};

TEST_F(ShowcaseOffer, AMissingPieceOnlyCostsALogLine) {
  ButtonNamed("WatchForVideo").clicked.Emit();
  EXPECT_TRUE(log.Has("no advertisement to play"));
  // No video was played, so no claim may be left waiting for a reward.
  EXPECT_FALSE(globals().Get(global::mClaim));

  ButtonNamed("Browse").clicked.Emit();
  EXPECT_TRUE(log.Has("can't be opened"));
  EXPECT_EQ(globals().Get(global::subJson), "[]");
}

}  // namespace
}  // namespace velmix
