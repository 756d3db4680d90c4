/*
 * Builds the advertisements' views from a `Creative` and keeps the scene clear of the banner. The
 * banner's own placement is the one record of its height: `Update` reads it and insets the scene,
 * so showing, collapsing or removing a banner needs no layout call of its own. Hiding is delayed
 * through `removal_`, which the next banner cancels. A full-screen advertisement is a page that
 * its close button destroys, and a reward countdown ends by emitting that button's click.
 */
#include "app/ads/ad_overlay.h"

#include "app/ads/native_views.h"
#include "app/theme/panels.h"
#include "engine/base/log.h"
#include "engine/engine.h"

namespace velmix {
namespace {

using namespace theme;

constexpr float kBannerHeight = 48;
constexpr float kExpandedBannerHeight = 80;
constexpr int kRewardSeconds = 5;

void AddCreativePicture(Object& parent, const Creative& creative, Placement placement, float radius) {
  AddPicture(parent, "Picture", placement, radius).Show(std::make_shared<Texture>(creative.picture));
}

/// Counts a rewarded advertisement down, gives the reward and closes it.
Routine PlayToReward(Text& countdown, Button& close, std::function<void()> watched) {
  // Shows 5, 4, 3, 2 and 1 for a second each, so the reward comes after about 5 s.
  for (int left = kRewardSeconds; left > 0; --left) {
    countdown.text = fmt::format("Your look opens in {} s", left);
    co_await Seconds(1);
  }
  // The reward goes first: the click destroys the page that holds both `countdown` and `close`,
  // and reports `closed`.
  watched();
  close.clicked.Emit();
}

}  // namespace

void AdOverlay::ShowBanner(const Creative& creative, bool collapsible) {
  // A removal still waiting from `HideBanner` would destroy the new banner, since it acts on
  // whatever `banner_` holds once its 0.3 s are over.
  removal_.Stop();
  if (banner_) banner_->Destroy();
  const float height = collapsible ? kExpandedBannerHeight : kBannerHeight;
  Object& banner = AddRow(object(), "Banner", Placement::Bottom(height), 12, Insets::Sides(kMargin));
  banner_ = banner;
  // First among its siblings, so that a full-screen page that is already open stays drawn over it.
  banner.SetSiblingIndex(0);
  banner.Add<Box>(kWell);
  AddCreativePicture(banner, creative, Placement::Sized(32, 32), kGap);

  Object& words = AddColumn(banner, "Words", Placement::Flex(), 0);
  words.Get<Stack>()->justify = Align::kCentre;
  AddLine(words, creative.headline, {13, FontWeight::kSemiBold, kText});
  Text& body = AddLine(words, creative.body, {11, FontWeight::kRegular, kMutedText});
  AddAdBadge(banner);
  if (!collapsible) return;

  body.maxLines = 3;
  Button& collapse = AddIconButton(banner, "CollapseAd", icon::kClose);
  collapse.clicked.Connect([&banner, &body, &collapse] {
    // `Update` picks this height up, so the scene gains 80 - 48 = 32.
    banner.placement = Placement::Bottom(kBannerHeight);
    body.maxLines = 1;
    collapse.object().Destroy();
  });
}

void AdOverlay::HideBanner() {
  removal_.Stop();
  removal_ = StartRoutine(RemoveBannerSoon());
}

/// A banner is mostly hidden to be replaced, and the scene should not jump in between.
Routine AdOverlay::RemoveBannerSoon() {
  co_await Seconds(0.3);
  if (banner_) banner_->Destroy();
}

void AdOverlay::Update() {
  // A banner of 48 gives a bottom inset of 48. `banner_` isn't reset after `Destroy`; the handle
  // has to test false by then, which gives the scene its full height back.
  engine().scene().placement = Placement::Fill({.bottom = banner_ ? banner_->placement.size.y : 0});
}

void AdOverlay::ShowFullScreen(const Creative& creative, FullScreenEvents events) {
  Object& page = AddPage(object(), "FullScreenAd");
  page.SetActive(true);

  Object& bar = AddRow(page, "TopBar", Placement::Top(kTopBarHeight), kGap, {.left = kMargin, .right = 4});
  AddAdBadge(bar);
  AddLine(bar, "Advertisement from " + creative.advertiser, kCaption, Placement::Flex());
  Button& close = AddIconButton(bar, "CloseAd", icon::kClose);
  close.goesBack = true;
  // Only `closed` is moved out here; `events.watched` is still needed below.
  close.clicked.Connect([&page, closed = std::move(events.closed)] {
    page.Destroy();
    closed();
  });

  Object& column = AddColumn(page, "Column", Placement::Fill({24, kTopBarHeight, 24, kTopBarHeight}), 12);
  column.Add<MaxWidth>(420);
  column.Get<Stack>()->justify = Align::kCentre;
  Object& frame = column.AddChild("Frame");
  frame.Add<AspectFitter>(AspectFitter::Mode::kFit, 4.f / 3);
  AddCreativePicture(frame, creative, {}, 24);
  column.AddChild("Space", Placement::Height(kGap));
  AddCentredLabel(column, creative.headline, kDisplay);
  AddCentredLabel(column, creative.body, {16, FontWeight::kRegular, kMutedText});
  if (!events.watched) return;

  Text& countdown = AddCentredLabel(page, "", {kStrong.size, kStrong.weight, kAccent},
                                    Placement::Bottom(kTopBarHeight, {.bottom = kGap}));
  countdown.StartRoutine(PlayToReward(countdown, close, std::move(events.watched)));
}

}  // namespace velmix
