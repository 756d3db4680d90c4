/*
 * Checks how native advertisements reach the screen: which slot holds the shared view, and how a
 * panel fills itself and registers its parts. The slot tests use the whole ad manager and find the
 * view by its headline. The NativeView tests build a panel by hand and give it an advertisement
 * that refuses each part once, so they need further frames in which the panel tries again.
 */
#include "ads/native/slots.h"
#include "engine/ui/raw_image.h"
#include "tests/ads/advertising_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;
using Part = NativeAd::Part;

TEST_F(Advertising, TheMidViewMovesToTheSlotThatAskedLastAndIsParkedAfterwards) {
  Launch();
  Object& parking = scene().AddChild("Parking");
  globals().Set(global::contentVisible, parking);
  auto& first = scene().AddChild("First").Add<checkNative>();
  auto& second = scene().AddChild("Second").Add<checkNative>();

  first.OnChange();
  second.OnChange();
  // Asking again doesn't win the view back for the first slot: it stays with the second.
  first.OnChange();
  Step();
  EXPECT_EQ(HeadlineIn(first.object()), "");
  EXPECT_EQ(HeadlineIn(second.object()), "mid");

  // The view goes to the object stored under contentVisible, so that it stays alive without a
  // slot.
  second.disconnectContent();
  EXPECT_EQ(HeadlineIn(parking), "mid");
}

TEST_F(Advertising, AViewThatWentWithItsListIsMadeAgainWithoutALoad) {
  Launch();
  auto& old = scene().AddChild("Old").Add<checkNativeEnd>();
  old.OnChange();
  old.object().Destroy();

  auto& slot = scene().AddChild("New").Add<checkNativeEnd>();
  // The first call finds that the view went with the old list and leaves checkOk false. Only the
  // second call puts a view in the slot, filled from the advertisement already loaded, so no
  // request is made.
  slot.OnChange();
  EXPECT_FALSE(slot.checkOk);
  slot.OnChange();
  slot.disconnectContent();
  Settle();
  EXPECT_EQ(HeadlineIn(slot.object()), "end");
  EXPECT_TRUE(inventory.TakeRequests().empty());
}

TEST_F(Advertising, AFailedNativeLoadLeavesItsViewEmpty) {
  inventory.Refuse({"mid"});
  Launch();
  auto& slot = scene().AddChild("Slot").Add<checkNative>();
  slot.OnChange();
  Step();
  EXPECT_TRUE(log.Has("Not loaded"));
  EXPECT_EQ(HeadlineIn(slot.object()), "");
}

TEST_F(Advertising, TheHomeListKeepsTheStartViewHidden) {
  Launch();
  ads().showNative(true);
  EXPECT_TRUE(nativePlace->activeSelf());
  // showNative does switch the view on. It is hidden within the next frame because the home list
  // is still active.
  Step();
  EXPECT_FALSE(nativePlace->activeSelf());
}

class NativeView : public EngineTest {
 protected:
  /// Takes no part at the first try.
  struct ReluctantAd final : NativeAd {
    // The insertion succeeds only the first time a part is offered, and that try is refused. A
    // part listed in registered was thus offered at least twice.
    bool Register(Part part, Object&) override {
      if (refusedOnce.insert(part).second) return false;
      registered.push_back(part);
      return true;
    }
    std::set<Part> refusedOnce;
    std::vector<Part> registered;
  };

  NativeView() {
    for (auto* label : {&panel.titleText, &panel.bodyText, &panel.priceText}) {
      *label = content.AddChild("Label", Placement::Sized(120, 20)).Add<Text>();
    }
    panel.IconImg = content.AddChild("Icon").Add<RawImage>();
    panel.storeAd = content.AddChild("Logo").Add<RawImage>();
    panel.contentImg = content.AddChild("Images");
    panel.imgAdsPrefab = [](Object& parent) -> Object& {
      Object& item = parent.AddChild("Image");
      item.Add<AspectFitter>();
      return item.Add<RawImage>().object();
    };
    // The body is left empty on purpose, to show what happens to a part without text.
    ad->headline = "Headline";
    ad->price = "Free";
    Step();
  }

  // Has to stay above content, whose initialiser uses it.
  nativeAdsPanel& panel = scene().AddChild("View").Add<nativeAdsPanel>();
  Object& content = panel.object().AddChild("Content");
  std::shared_ptr<ReluctantAd> ad = std::make_shared<ReluctantAd>();
};

TEST_F(NativeView, FillsAndRegistersEachPartOnce) {
  const auto& collider = panel.titleText->object().Add<BoxCollider>();
  ad->images = {MakeTexture(Bitmap({4, 2}, {})), MakeTexture(Bitmap({2, 4}, {}))};
  panel.goNow(ad);
  Step(3);
  // Each part appears once although three frames have passed, so a part once taken isn't offered
  // again. The empty body is missing here and has its label scaled to nothing.
  EXPECT_THAT(ad->registered, ElementsAre(Part::kHeadline, Part::kIcon, Part::kAdChoicesLogo, Part::kPrice));
  EXPECT_EQ(collider.size, (Vec2{120, 20}));
  EXPECT_EQ(panel.bodyText->object().placement.scale, Vec2{});
  // The advertisement has no picture but its images, so the first of them serves as the icon.
  EXPECT_EQ(panel.IconImg->texture, ad->images[0]);
  ASSERT_EQ(panel.contentImg->childCount(), 2);
  // The second image is 2 wide and 4 high: 2 / 4 = 0.5.
  EXPECT_EQ(panel.contentImg->child(1).Get<AspectFitter>()->aspectRatio, 0.5f);

  panel.goNow(nullptr);
  EXPECT_FALSE(content.activeSelf());
  auto later = std::make_shared<ReluctantAd>();
  later->headline = "Later";
  later->body = "Body";
  panel.goNow(later);
  Step();
  // The title keeps the text that it already had, while the body, empty until now, is filled and
  // scaled back to 1.
  EXPECT_EQ(panel.titleText->text + " " + panel.bodyText->text, "Headline Body");
  EXPECT_EQ(panel.bodyText->object().placement.scale, (Vec2{1, 1}));
}

TEST_F(NativeView, StopsAtAMissingHeadlineOrPicture) {
  ad->headline.clear();
  panel.goNow(ad);
  Step();
  EXPECT_TRUE(ad->registered.empty());

  // No second goNow is needed: the panel looks at the advertisement again each frame. With no
  // picture it then gets no further than the headline.
  ad->headline = "Headline";
  Step(2);
  EXPECT_THAT(ad->registered, ElementsAre(Part::kHeadline));
}

}  // namespace
}  // namespace velmix
