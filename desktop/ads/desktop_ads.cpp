/*
 * Serves banner, full-screen and native advertisements, fetching on one worker thread and doing
 * the rest on the main thread. Loads and raised events both go through Core::Ask: the work runs on
 * the worker, its result is posted to the main queue, and Deliver runs the answer that waited
 * there. Listeners of a raised event are therefore called later, not from within the call that
 * caused it. Advertisements hold Core weakly, and once it is gone their calls do nothing. Attach
 * creates Core, so it has to come before any other use.
 */
#include "desktop/ads/desktop_ads.h"

#include <cstdint>
#include <map>

#include "engine/base/log.h"
#include "engine/base/thread_pool.h"
#include "engine/ui/widget.h"

namespace velmix {

struct DesktopAds::Core : std::enable_shared_from_this<Core> {
  using Answer = std::function<void(const Result<Creative>&)>;

  Core(std::shared_ptr<MainQueue> queue, AdInventory& source, AdSurface& screen)
      : mainQueue(std::move(queue)), inventory(source), surface(screen) {}

  /// Each answer waits here under the number of its request, so that it never leaves the main thread.
  void Ask(std::function<Result<Creative>()> work, Answer answer) {
    const std::uint64_t request = asked++;
    waiting.emplace(request, std::move(answer));
    // The worker gets a weak pointer, since a strong one could make it the last owner and have
    // Core, thread pool included, destroyed on the pool's own thread.
    thread.Submit([request, work = std::move(work), queue = mainQueue, self = weak_from_this()] {
      // Attempt runs while the capture is being built, so the fetch happens on the worker, and
      // only its result travels to the main thread.
      queue->Post([self, request, result = Attempt(work)] {
        if (const auto core = self.lock()) core->Deliver(request, result);
      });
    });
  }

  /// A fetch that throws is answered as one that failed.
  static Result<Creative> Attempt(const std::function<Result<Creative>()>& work) {
    try {
      return work();
    } catch (const std::exception& exception) {
      LogWarning("An advertisement could not be fetched: {}", exception.what());
      return Error{exception.what()};
    }
  }

  void Deliver(std::uint64_t request, const Result<Creative>& result) {
    // The answer leaves the map before it runs, so it may ask for more, and idle() no longer
    // counts it.
    auto answer = waiting.extract(request);
    if (answer) answer.mapped()(result);
  }

  void Fetch(AdRequest request, Answer answer) {
    Ask([&source = inventory, request = std::move(request)] { return source.Fetch(request); },
        std::move(answer));
  }

  void Raise(std::function<void()> event) {
    // The empty creative is only a carrier. Taking the same way as a fetch keeps the event among
    // the waiting answers, so idle() stays false until it is raised.
    Ask([] { return Creative{}; }, [event = std::move(event)](const auto&) { event(); });
  }

  std::shared_ptr<MainQueue> mainQueue;
  AdInventory& inventory;
  AdSurface& surface;
  // Touched on the main thread only, hence without a lock.
  std::map<std::uint64_t, Answer> waiting;
  std::uint64_t asked = 0;
  // Keeps the banner on the screen alive even if its creator lets go of it.
  std::shared_ptr<BannerView> shownBanner;
  // Shared by all full-screen advertisements, so that one shows at a time.
  bool fullScreenOpen = false;
  // Declared last and so destroyed first, while the other members still exist.
  ThreadPool thread{1};
};

namespace {

using Core = DesktopAds::Core;

/// An advertisement of the interface `Kind`, served by this SDK.
template <typename Kind>
class Served : public Kind, public std::enable_shared_from_this<Served<Kind>> {
 public:
  explicit Served(std::weak_ptr<Core> core, Creative creative = {})
      : core_(std::move(core)), creative_(std::move(creative)) {}

  void CountImpression() {
    // The exchange makes this count once per advertisement, however often a banner is shown again.
    if (!std::exchange(counted_, true)) Raise([this] { this->paid.Emit(creative_.value); });
  }

 protected:
  /// Keeps the advertisement alive until the event has been raised.
  void Raise(std::function<void()> event) {
    if (const auto core = core_.lock())
      core->Raise([self = this->shared_from_this(), event = std::move(event)] { event(); });
  }

  std::weak_ptr<Core> core_;
  Creative creative_;

 private:
  bool counted_ = false;
};

class Banner final : public Served<BannerView> {
 public:
  using Served::Served;

  void Load(AdRequest request) override {
    const auto core = core_.lock();
    if (!core) return;
    // Read before the request is moved away below.
    collapsible_ = request.extras.contains("collapsible");
    core->Fetch(std::move(request), [this, self = shared_from_this()](const Result<Creative>& creative) {
      // Destroy may have been called while the fetch was under way. This already runs on the main
      // thread, so `loaded` is emitted directly.
      if (!creative || destroyed_) return;
      creative_ = *creative;
      isLoaded_ = true;
      loaded.Emit();
    });
  }

  void Show() override {
    const auto core = core_.lock();
    if (!core || !isLoaded_ || destroyed_) return;
    core->shownBanner = shared_from_this();
    core->surface.ShowBanner(creative_, collapsible_);
    CountImpression();
  }

  void Hide() override {
    const auto core = core_.lock();
    // A banner that another has replaced must not take its successor off the screen.
    if (!core || core->shownBanner.get() != this) return;
    core->surface.HideBanner();
    // This may drop the last reference to the banner, so nothing of it is used afterwards.
    core->shownBanner = nullptr;
  }

  void Destroy() override {
    // Set first, so that a load still on its way is discarded when it arrives.
    destroyed_ = true;
    Hide();
  }

 private:
  bool collapsible_ = false;
  bool isLoaded_ = false;
  bool destroyed_ = false;
};

class FullScreen final : public Served<FullScreenAd> {
 public:
  FullScreen(std::weak_ptr<Core> core, Creative creative, bool rewarded)
      : Served(std::move(core), std::move(creative)), rewarded_(rewarded) {}

  bool CanShow() const override { return !spent_; }
  void Destroy() override { spent_ = true; }

  void Show(std::function<void()> onReward) override {
    const auto core = core_.lock();
    // Refused while another is open, but not spent, so it can still be shown later.
    if (!core || spent_ || core->fullScreenOpen) return;
    spent_ = core->fullScreenOpen = true;

    // The surface's callbacks hold the advertisement, which lives on while it is shown even if the
    // caller has dropped it.
    AdSurface::FullScreenEvents events{.closed = [this, self = shared_from_this()] { Close(); }};
    if (rewarded_ && onReward) {
      events.watched = [this, self = shared_from_this(), onReward = std::move(onReward)] { Raise(onReward); };
    }
    core->surface.ShowFullScreen(creative_, std::move(events));
    Raise([this] { opened.Emit(); });
    CountImpression();
  }

 private:
  void Close() {
    // Cleared at once and not in the event, so that a listener of `closed` can already show the
    // next one.
    if (const auto core = core_.lock()) core->fullScreenOpen = false;
    Raise([this] { closed.Emit(); });
  }

  bool rewarded_;
  bool spent_ = false;
};

/// Counts a native advertisement's impression when its headline is first drawn in view.
class ImpressionWatch final : public Widget {
 public:
  explicit ImpressionWatch(std::shared_ptr<Served<NativeAd>> ad) : ad_(std::move(ad)) {}

  void Draw(Canvas&) override {
    // Gives up its hold on the advertisement at the first draw; later draws do nothing.
    if (const auto ad = std::exchange(ad_, nullptr)) ad->CountImpression();
  }

 private:
  std::shared_ptr<Served<NativeAd>> ad_;
};

class Native final : public Served<NativeAd> {
 public:
  Native(std::weak_ptr<Core> core, const Creative& creative) : Served(std::move(core), creative) {
    headline = creative.headline;
    body = creative.body;
    advertiser = creative.advertiser;
    if (creative.picture) images = {std::make_shared<Texture>(creative.picture)};
  }

  bool Register(Part part, Object& object) override {
    // Only the headline is watched; the other parts are accepted as they are. Registering it twice
    // still counts one impression.
    if (part == Part::kHeadline) object.Add<ImpressionWatch>(shared_from_this());
    return true;
  }
};

}  // namespace

void DesktopAds::Attach(std::shared_ptr<MainQueue> mainQueue, AdSurface& surface) {
  core_ = std::make_shared<Core>(std::move(mainQueue), inventory_, surface);
}

void DesktopAds::Initialize(std::function<void(const AdapterStatusMap&)> onDone) {
  core_->Raise([onDone = std::move(onDone)] { onDone({{"House", AdapterState::kReady}}); });
}

std::shared_ptr<BannerView> DesktopAds::CreateBanner() { return std::make_shared<Banner>(core_); }

void DesktopAds::LoadFullScreen(AdRequest request, OnLoad<FullScreenAd> onLoad) {
  // Read before the request is moved. Only this format gets a reward; for others the reward
  // callback is ignored.
  const bool rewarded = request.format == AdFormat::kRewardedInterstitial;
  core_->Fetch(std::move(request), [this, rewarded, onLoad = std::move(onLoad)](const auto& creative) {
    if (!creative) return onLoad(creative.error());
    onLoad(std::shared_ptr<FullScreenAd>(std::make_shared<FullScreen>(core_, *creative, rewarded)));
  });
}

void DesktopAds::LoadNative(AdRequest request, OnLoad<NativeAd> onLoad) {
  core_->Fetch(std::move(request), [this, onLoad = std::move(onLoad)](const auto& creative) {
    if (!creative) return onLoad(creative.error());
    onLoad(std::shared_ptr<NativeAd>(std::make_shared<Native>(core_, *creative)));
  });
}

void DesktopAds::ExecuteInUpdate(std::function<void()> step) { core_->mainQueue->Post(std::move(step)); }

// Steps given to ExecuteInUpdate go straight to the queue and are not counted here.
bool DesktopAds::idle() const { return core_->waiting.empty(); }

}  // namespace velmix
