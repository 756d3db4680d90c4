/*
 * Drives the ad manager through launches, scene changes and returns from the background, and
 * checks what it requests, shows and reports. A test launches the app, calls ads(), lets pending
 * loads come in with Settle or Step, and then reads the surface, the inventory, the log and the
 * reports. TakeRequests empties the list that it returns, so a check covers only the requests
 * since the one before. Refusals and prices have to be set before the load that they should
 * affect.
 */
#include "engine/graph/graph.h"
#include "engine/ui/screen.h"
#include "tests/ads/advertising_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Parameters = std::vector<Analytics::Parameter>;

// Without a network the start makes one round of seven requests, in this order. The other start-up
// tests build on that number.
TEST_F(Advertising, StartsUpOnceWithoutANetworkAndSaysSo) {
  device.network = DeviceInfo::Network::kNone;
  Launch();
  EXPECT_THAT(startRequests, ElementsAre("banner", "popup", "open", "start", "mid", "end", "reward"));
  EXPECT_THAT(sdk.testDevices(), ElementsAre("b", "a"));
  EXPECT_EQ(log.Count("Adapter: House is initialized."), 1);
  EXPECT_TRUE(internetNote->activeSelf());
}

TEST_F(Advertising, StartsUpTwiceWithANetwork) {
  Launch();
  // Two rounds of the seven requests: 2 * 7 = 14. The adapter line appears twice for the same
  // reason.
  EXPECT_EQ(startRequests.size(), 14);
  EXPECT_EQ(log.Count("Adapter: "), 2);
  EXPECT_FALSE(internetNote->activeSelf());
}

TEST_F(Advertising, StartsUpOnceInASceneWithoutTheInternetNote) {
  hasInternetNote = false;
  Launch();
  EXPECT_EQ(startRequests.size(), 7);
}

// Whether the plain banner may show is decided as a load arrives, not when the scene changes. So
// showing the home list again leaves the surface empty until a later load.
TEST_F(Advertising, ThePlainBannerIsJudgedWhenItLoads) {
  Launch();
  const auto reload = [&] {
    ads().LoadBannerAd();
    Settle();
    return surface.banner;
  };
  EXPECT_EQ(surface.banner, "plain");
  ads().DestroyBannerAd();
  EXPECT_EQ(surface.banner, "plain") << "only the collapsible banner is hidden so";

  homeList->SetActive(false);
  EXPECT_EQ(reload(), "");
  homeList->SetActive(true);
  Settle();
  EXPECT_EQ(surface.banner, "");

  engine().LoadScene(kVideoScene);
  EXPECT_EQ(reload(), "plain");
  ads().setBannerStart(false);
  EXPECT_EQ(reload(), "");
}

TEST_F(Advertising, TheCollapsibleBannerFollowsTheStartViewAndEachInterstitial) {
  Launch();
  // With the start view not yet asked for, showBanner has no effect. It works once showNativeAdv
  // has been called.
  ads().removeBanner();
  ads().showBanner();
  Settle();
  EXPECT_EQ(surface.banner, "");

  ads().showNativeAdv(*nativePlace);
  // Two calls in a row must end in a single request, as the list below shows.
  ads().showBanner();
  ads().showBanner();
  Settle();
  EXPECT_EQ(surface.banner, "collapsible");
  EXPECT_THAT(inventory.TakeRequests(), ElementsAre("banner+collapsible"));

  ads().showPopupr(true);
  Settle();
  Settle();
  EXPECT_THAT(inventory.TakeRequests(), ElementsAre("popup", "banner+collapsible"));
}

TEST_F(Advertising, AnInterstitialIsAskedForOnlyOnceOneHasBeenReceived) {
  // The refusal covers the launch alone. Lifting it doesn't bring an interstitial by itself, so
  // the first showPopupr finds none and requests nothing.
  inventory.Refuse({"popup"});
  Launch();
  inventory.Refuse({});
  ads().isSelectImg = true;
  ads().showPopupr(true);
  Settle();
  EXPECT_THAT(inventory.TakeRequests(), IsEmpty());

  ads().RequestAndLoadInterstitialAd();
  Settle();
  // An interstitial is ready by now, but the argument false holds it back and leaves isSelectImg
  // as it was. The flag is cleared only when one is really shown.
  ads().showPopupr(false);
  Settle();
  EXPECT_EQ(surface.fullScreen, "");
  EXPECT_TRUE(ads().isSelectImg);

  ads().showPopupr(true);
  Settle();
  EXPECT_EQ(surface.fullScreen, "popup");
  EXPECT_FALSE(ads().isSelectImg);
}

TEST_F(Advertising, ARewardReachesItsGraphAndKeepsInterstitialsAwayForASecond) {
  Launch();
  // The reward is delivered as the event "y" to the graph stored under mClaim, which moves it from
  // Waiting to Earned. Without the watched event below there would be nothing to deliver.
  auto& claim = scene().AddChild("Claim").Add<Graph>();
  claim.AddState("Waiting").On("y", "Earned");
  claim.AddState("Earned");
  globals().Set(global::mClaim, claim.object());
  std::string events;
  ads().OnAdOpeningEvent.Connect([&] { events += "opened "; });
  ads().OnAdClosedEvent.Connect([&] { events += "closed"; });

  ads().showRewardNow();
  ASSERT_EQ(surface.fullScreen, "reward");
  surface.events.watched();
  surface.Close();
  Settle();
  EXPECT_EQ(claim.state(), "Earned");
  EXPECT_EQ(events, "opened closed");

  // 0.9 seconds after the reward is still within the pause, so showPopupr does nothing. With 0.2
  // more it is 1.1 seconds, and the request goes through.
  Advance(0.9);
  ads().showPopupr(true);
  Settle();
  EXPECT_THAT(inventory.TakeRequests(), IsEmpty());
  Advance(0.2);
  ads().showPopupr(true);
  Settle();
  EXPECT_THAT(inventory.TakeRequests(), ElementsAre("reward", "popup"));
}

TEST_F(Advertising, TheAppOpenAdvertisementGreetsOneReturnWithinFourHours) {
  Launch();
  // Plays one trip to the background and back, and returns the unit then on the surface, or an
  // empty string. The clock moves only while the app is hidden.
  const auto comeBackAfter = [&](double seconds) {
    engine().SetHidden(true);
    clock.Advance(seconds);
    engine().SetHidden(false);
    Settle();
    return surface.fullScreen;
  };
  ads().isSelectImg = true;
  EXPECT_EQ(comeBackAfter(1), "") << "from the picker";
  ads().setOpenFree();
  // The first trip took 1 second, so the advertisement is now 1 + 14,398 = 14,399 seconds old, one
  // short of the four hours. It may still be shown.
  EXPECT_EQ(comeBackAfter(4 * 3600 - 2), "open");
  surface.Close();
  EXPECT_EQ(comeBackAfter(0), "") << "a second time";

  ads().RequestAndLoadAppOpenAd();
  Settle();
  // Here the new advertisement has reached the full 14,400 seconds, which is already too old.
  EXPECT_EQ(comeBackAfter(4 * 3600), "");
  ads().LoadAppOpenAd();
  Settle();
  EXPECT_EQ(comeBackAfter(0), "") << "this load sets no new expiry";
  // One line for each of the five returns above, whether or not an advertisement was shown.
  EXPECT_EQ(log.Count("App State is True"), 5);
}

// An app that runs in the background goes on stepping while hidden, so Settle could show the
// advertisement to nobody. It has to wait for the return.
TEST_F(Advertising, TheAppOpenAdvertisementWaitsForTheReturnOfAnAppThatRunsInTheBackground) {
  Launch();
  engine().runInBackground = true;
  engine().SetHidden(true);
  Settle();
  EXPECT_EQ(surface.fullScreen, "");
  engine().SetHidden(false);
  Settle();
  EXPECT_EQ(surface.fullScreen, "open");
}

TEST_F(Advertising, PaidImpressionsAreReportedWithAllTheirParameters) {
  Launch();
  // An impression that earned nothing gives "ad_impression" but no "ad_impression_positive".
  ASSERT_THAT(reports.events, ElementsAre(Pair("ad_impression", testing::_)))
      << "the banner's, which earned 0";
  reports.events.clear();

  inventory.Pay(2'500'000);
  // Dropping the loaded advertisement makes preloadNative fetch another, this time at the price
  // set above. The home list goes too, as it would keep the start view hidden.
  adsMMM::nativeAd = nullptr;
  homeList->SetActive(false);
  nativePlace->SetActive(true);
  ads().advNative->Destroy();
  ads().preloadNative();
  Settle();
  EXPECT_THAT(reports.events, IsEmpty()) << "nobody has seen it yet";

  ads().advNative->GetInChildren<Text>()->text.clear();  // there is no painter to set it
  // A native impression counts only when its view has been drawn, so the reports follow these
  // recordings and not the load.
  engine().screen().Record();
  engine().screen().Record();
  Settle();
  // The price is in millionths: 2,500,000 / 1,000,000 = 2.5. The two events name the format
  // differently, "nativeads" here and "native" in the positive one.
  const Parameters impression{{"value", 2.5},         {"currency", "USD"},        {"ad_format", "nativeads"},
                              {"ad_source", "admob"}, {"ad_unit_id", "start"},    {"locale", "Welsh"},
                              {"app_version", "1.2"}, {"network_type", "mobile"}, {"location", "Welsh"}};
  const Parameters positive{
      {"value", 2.5}, {"currency", "USD"}, {"ad_format", "native"}, {"ad_platform", "admob"}};
  EXPECT_THAT(reports.events,
              ElementsAre(Pair("ad_impression", impression), Pair("ad_impression_positive", positive)));
}

TEST_F(Advertising, EachFullScreenFormatAndTheBannerReportInTheirOwnWords) {
  // Set before the launch so that the banner, which loads there, earns something and gets its
  // positive event too.
  inventory.Pay(2'500'000);
  Launch();
  ads().showPopupr(true);
  Settle();
  surface.Close();
  ads().showRewardNow();
  Settle();
  surface.Close();
  engine().SetHidden(true);
  engine().SetHidden(false);
  Settle();
  ASSERT_EQ(surface.fullScreen, "open");

  // The words of each unit's "ad_impression", and of the "ad_impression_positive" that follows it.
  using Words = std::pair<std::string, std::string>;
  std::map<std::string, Words> words;
  const auto text = [](const Parameters& parameters, std::string_view name) {
    const auto found = std::ranges::find(parameters, name, &Analytics::Parameter::name);
    return found == parameters.end() ? "" : std::get<std::string>(found->value);
  };
  // The two events are matched by being neighbours. Writing i + 1 < size() rather than i < size()
  // - 1 keeps an empty list from wrapping round to a huge bound.
  for (std::size_t i = 0; i + 1 < reports.events.size(); ++i) {
    const auto& [event, parameters] = reports.events[i];
    const auto& [next, nextParameters] = reports.events[i + 1];
    if (event != "ad_impression" || next != "ad_impression_positive") continue;
    words[text(parameters, "ad_unit_id")] = {text(parameters, "ad_format"),
                                             text(nextParameters, "ad_format")};
  }
  struct Case {
    const char* unit;
    const char* word;
  };
  for (const auto [unit, word] : {Case{"banner", "banner"}, Case{"popup", "popup"}, Case{"reward", "reward"},
                                  Case{"open", "openapp"}}) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(words[unit], Words(word, word));
  }
}

TEST_F(Advertising, TheReturnToTheStartSceneShowsAnInterstitialAfterItsManagerHasGone) {
  Launch();
  // The handle must turn false with its manager, which shows that the return really destroyed it
  // and didn't carry it over.
  const Handle<adsMMM> first = ads();
  ads().popupID = "renamed";
  globals().Set(global::pathInput, "clip.mp4");
  reports.events.clear();

  ReturnToStart();
  EXPECT_FALSE(first);
  EXPECT_FALSE(adsMMM::mThis);
  EXPECT_EQ(globals().Get(global::pathInput), "");
  Settle();
  EXPECT_EQ(surface.fullScreen, "renamed");
  ASSERT_FALSE(reports.events.empty());
  EXPECT_THAT(reports.events[0].second, testing::Contains(Analytics::Parameter{"ad_unit_id", "renamed"}));

  EXPECT_EQ(log.Count("Adapter: "), 2) << "the SDK is not set up again";
  // The native advertisements outlive the manager, so the new one fills the start view without
  // asking for them again.
  EXPECT_THAT(inventory.TakeRequests(),
              testing::Not(testing::Contains(testing::AnyOf("start", "mid", "end"))));
  homeList->SetActive(false);
  ads().showNative(true);
  Step(2);
  EXPECT_EQ(HeadlineIn(*nativePlace), "start");
}

// Loads are held back, so a manager is often destroyed before its answers come. Late answers must
// not fail, nor leave a second manager behind.
TEST_F(Advertising, ManagersComeAndGoWithLoadsInFlight) {
  inventory.Hold(true);
  engine().LoadScene(kStartScene);
  for (int round = 0; round < 60; ++round) {
    // The steps repeat every 3 rounds and the hold every 4, which gives 12 combinations; 60 rounds
    // go through each of them five times. Loads are let go in rounds 3, 7, 11 and so on.
    Step(1 + round % 3);
    inventory.Hold(round % 4 != 3);
    engine().SetHidden(true);
    engine().SetHidden(false);
    ReturnToStart();
    if (!surface.fullScreen.empty()) surface.Close();
  }
  inventory.Hold(false);
  Settle();
  EXPECT_EQ(engine().root().GetAllInChildren<adsMMM>().size(), 1);
  EXPECT_TRUE(adsMMM::nativeAd && adsMMM::nativeMidAd && adsMMM::nativeEndAd);
  EXPECT_EQ(surface.banner, "plain");
  EXPECT_FALSE(log.Has("failed"));
}

}  // namespace
}  // namespace velmix
