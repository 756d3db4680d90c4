/*
 * Sends requests for several formats through the desktop advertisement service and checks that
 * each answer reaches the one who asked. The inventory puts the unit's name into the headline, so
 * a mixed-up answer shows at once in `natives` or on the surface. Answers arrive while the test
 * steps the engine, whose main queue the service is attached to.
 */
#include "desktop/ads/desktop_ads.h"

#include <atomic>

#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;

/// Serves an advertisement whose headline is its unit's name, and throws for the unit "broken".
class BrittleInventory final : public AdInventory {
 public:
  Result<Creative> Fetch(const AdRequest& request) override {
    // Counted before the throw, so that the broken fetch is one of the five the test waits for.
    ++fetched;
    if (request.unitId == "broken") throw std::runtime_error("the inventory broke");
    return Creative{.headline = request.unitId};
  }

  std::atomic<int> fetched = 0;
};

struct ShownHeadlines final : AdSurface {
  void ShowBanner(const Creative& creative, bool) override { banner = creative.headline; }
  void HideBanner() override { banner.clear(); }
  void ShowFullScreen(const Creative& creative, FullScreenEvents) override { fullScreen = creative.headline; }

  std::string banner;
  std::string fullScreen;
};

class DesktopAdsSdk : public EngineTest {
 protected:
  DesktopAdsSdk() { sdk.Attach(engine().mainQueue(), surface); }

  /// Notes what a load of native advertisements has brought, under the name of what was asked for.
  MobileAds::OnLoad<NativeAd> NoteNative(std::string asked) {
    return [this, asked](const Result<std::shared_ptr<NativeAd>>& ad) {
      natives.push_back(asked + ": " + (ad ? (*ad)->headline : "failed, " + ad.error().message));
    };
  }

  BrittleInventory inventory;
  ShownHeadlines surface;
  // Declared after the inventory and the surface, so that both are built before it and outlive it.
  DesktopAds sdk{inventory};
  std::vector<std::string> natives;
};

TEST_F(DesktopAdsSdk, AnswersEachRequestWithItsOwnAdvertisementAlsoAfterAFetchThrows) {
  sdk.LoadNative({AdFormat::kNative, "broken"}, NoteNative("broken"));
  const auto banner = sdk.CreateBanner();
  banner->loaded.Connect([&] { banner->Show(); });
  banner->Load({AdFormat::kBanner, "banner"});
  sdk.LoadNative({AdFormat::kNative, "start"}, NoteNative("start"));
  sdk.LoadFullScreen({AdFormat::kInterstitial, "popup"}, [](const auto& ad) {
    if (ad) (*ad)->Show();
  });
  sdk.LoadNative({AdFormat::kNative, "end"}, NoteNative("end"));

  // Five fetches begun do not mean five answers delivered, so the test goes on stepping until the
  // service is idle before it looks at the results.
  ASSERT_TRUE(StepUntil([&] { return inventory.fetched == 5; }));
  EXPECT_TRUE(StepUntil([&] { return sdk.idle(); })) << "every request has had its answer";
  EXPECT_THAT(natives, ElementsAre("broken: failed, the inventory broke", "start: start", "end: end"));
  EXPECT_EQ(surface.banner, "banner");
  EXPECT_EQ(surface.fullScreen, "popup");
}

}  // namespace
}  // namespace velmix
