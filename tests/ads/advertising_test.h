/*
 * Lets tests drive the ad manager with scripted advertisements. `BuildStart` sets up a start scene
 * and the manager; loads then go through the SDK to `ScriptedInventory`, which logs and answers
 * them, and what is shown ends up in `RecordingSurface` as plain strings. `Launch` comes first, as
 * it loads the scene and clears the log of the start-up; `Settle` then lets later loads finish
 * before a test compares. The inventory has a lock because its script can change while a load
 * waits in it.
 */
#pragma once

#include <condition_variable>
#include <mutex>
#include <set>

#include "ads/ad_manager.h"
#include "ads/native/view.h"
#include "ads/return_to_start.h"
#include "common/globals.h"
#include "common/scene_indexes.h"
#include "desktop/ads/desktop_ads.h"
#include "engine/ui/text.h"
#include "platform/analytics.h"
#include "platform/device_info.h"
#include "tests/support/engine_test.h"

namespace velmix {

/// Serves an advertisement whose headline is its unit's name. It can refuse units, and hold all loads back.
class ScriptedInventory final : public AdInventory {
 public:
  Result<Creative> Fetch(const AdRequest& request) override {
    std::unique_lock lock(mutex_);
    // Waiting gives up the mutex, so the test can still call `Hold`. While held, this must not run
    // on the test's own thread, which could then never release it.
    released_.wait(lock, [this] { return !held_; });
    // Logged before the refusal, so refused units count as asked for. A unit a with the extra b is
    // logged as a+b.
    requests_.push_back(request.unitId + (request.extras.empty() ? "" : "+" + request.extras.begin()->first));
    if (refused_.contains(request.unitId)) return Error{"no fill"};
    return Creative{.headline = request.unitId, .value = {value_, "USD"}};
  }

  void Hold(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
    released_.notify_all();
  }
  void Refuse(std::set<std::string> units) {
    std::lock_guard lock(mutex_);
    // Replaces the earlier set, so an empty one lets every unit through again.
    refused_ = std::move(units);
  }
  void Pay(std::int64_t value) {
    std::lock_guard lock(mutex_);
    value_ = value;
  }
  /// The units asked for since the last call.
  std::vector<std::string> TakeRequests() {
    std::lock_guard lock(mutex_);
    return std::exchange(requests_, {});
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  std::set<std::string> refused_;
  std::int64_t value_ = 0;
  std::vector<std::string> requests_;
};

struct RecordingSurface final : AdSurface {
  void ShowBanner(const Creative&, bool collapsible) override {
    banner = collapsible ? "collapsible" : "plain";
  }
  void HideBanner() override { banner.clear(); }
  void ShowFullScreen(const Creative& creative, FullScreenEvents itsEvents) override {
    fullScreen = creative.headline;
    events = std::move(itsEvents);
  }
  void Close() {
    fullScreen.clear();
    // Emptied before the call, so that a new advertisement shown from within `closed` keeps its
    // own events.
    std::exchange(events, {}).closed();
  }

  std::string banner;
  std::string fullScreen;
  FullScreenEvents events;
};

/// The real SDK and ad manager, in a start scene that holds what the manager looks for.
class Advertising : public EngineTest {
 protected:
  struct Reports final : Analytics {
    void SetCollectionEnabled(bool) override {}
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) override {
      events.emplace_back(name, parameters);
    }
    std::vector<std::pair<std::string, std::vector<Parameter>>> events;
  };

  struct Device final : DeviceInfo {
    Network ActiveNetwork() const override { return network; }
    bool IsReachable() const override { return network != Network::kNone; }
    std::string SystemLanguage() const override { return "Welsh"; }
    Network network = Network::kMobile;
  };

  Advertising() {
    sdk.Attach(engine().mainQueue(), surface);
    engine().AddScene(kStartScene, std::string(kStartSceneName), [this](Object& root) { BuildStart(root); });
    engine().AddScene(kVideoScene, "video", [](Object&) {});
  }
  ~Advertising() override {
    // A `Fetch` still waiting would otherwise never return.
    inventory.Hold(false);
    // Static, so they would outlive this test and reach into the next.
    adsMMM::nativeAd = adsMMM::nativeMidAd = adsMMM::nativeEndAd = nullptr;
  }

  /// Opens the start scene, lets all load, and forgets the requests of the start-up.
  void Launch() {
    engine().LoadScene(kStartScene);
    Settle();
    startRequests = inventory.TakeRequests();
  }
  void Settle() {
    Step(2);
    // A failed assertion leaves only this function; the caller goes on.
    ASSERT_TRUE(StepUntil([this] { return sdk.idle(); }));
    Step();
  }
  void ReturnToStart() { scene().Add<checkBannerScene>().LoadLevelNow(); }

  static Object& AddView(Object& parent) {
    Object& view = parent.AddChild("View");
    Object& content = view.AddChild("Content");
    content.SetActive(false);
    view.Add<nativeAdsPanel>().titleText = content.Add<Text>();
    return view;
  }
  /// The headline that shows below the object, or nothing.
  static std::string HeadlineIn(const Object& object) {
    const Text* title = object.GetInChildren<Text>();
    return title && title->active() ? title->text : "";
  }

  // Needs the manager that `BuildStart` adds, so call it only after `Launch`.
  adsMMM& ads() { return *adsMMM::mThis; }

  ScriptedInventory inventory;
  RecordingSurface surface;
  Reports reports;
  Device device;
  // Declared after the inventory it refers to, so that it is destroyed first.
  DesktopAds sdk{inventory};
  std::vector<std::string> startRequests;
  // Read by `BuildStart`, so a test must change it before `Launch`.
  bool hasInternetNote = true;
  Handle<Object> internetNote, homeList, nativePlace;

 private:
  void BuildStart(Object& root) {
    if (hasInternetNote) internetNote = root.AddChild("chkInternet");
    globals().Set(global::mainScrollView, homeList = root.AddChild("Home"));
    globals().Set(global::nativePos, nativePlace = root.AddChild("NativePlace"));

    auto& manager = engine().kept().AddChild("Ads").Add<adsMMM>(AdServices{sdk, reports, device, "1.2"});
    // The units all differ, since the inventory uses the unit as the headline: what shows tells
    // which unit filled the place.
    manager.bannerID = "banner";
    manager.popupID = "popup";
    manager.rewardID = "reward";
    manager.openAppID = "open";
    manager.nativeID = "start";
    manager.midnativeID = "mid";
    manager.endnativeID = "end";
    manager.listTest = {"b", "a"};
    manager.nativeObj = manager.nativeObjMid = manager.nativeObjEnd = AddView;
    manager.setBannerStart(true);
  }
};

}  // namespace velmix
