/*
 * Does the work that can fail first, then builds all that the application owns and loads the first
 * scene. `Prepare` returns an error if the settings or the workspace can't be had, so the
 * constructor starts from a complete `Startup`. `Wiring` holds the services as members that refer
 * to one another, which makes the order of their declarations part of the logic. What needs a
 * living engine, such as the surface for advertisements, is attached in the constructor's body.
 */
#include "app/application.h"

#include "ads/paid_report.h"
#include "app/ads/ad_overlay.h"
#include "app/content_services.h"
#include "app/leftovers.h"
#include "app/scenes/scenes.h"
#include "app/services.h"
#include "app/theme/panels.h"
#include "bridge/android/android_family.h"
#include "common/notice.h"
#include "common/settings.h"
#include "desktop/ads/desktop_ads.h"
#include "desktop/ads/house_ads.h"
#include "desktop/ads/linux_device_info.h"
#include "desktop/ffmpeg/child_ffmpeg_kit.h"
#include "desktop/ffmpeg/lut3d_plugin.h"
#include "desktop/gallery/desktop_gallery.h"
#include "desktop/media/libav_opener.h"
#include "desktop/qt/freedesktop.h"
#include "desktop/qt/qt_host.h"
#include "desktop/qt/system_language.h"
#include "desktop/system/freed_memory.h"
#include "desktop/system/locations.h"
#include "desktop/system/workspace.h"
#include "editor/gallery/pictra.h"
#include "engine/color/fast/fast_lut_kernel.h"
#include "engine/engine.h"

namespace velmix {
namespace {

constexpr char kIdentifier[] = "org.velmix.app";

}  // namespace

Result<Startup> Startup::Prepare() {
  auto settings = LoadSettings(ConfigHome() + "/" + kProgramName + "/settings.toml");
  if (!settings) return settings.error();
  auto workspace = Workspace::Open(kProgramName);
  if (!workspace) return workspace.error();
  // At this point no service of this run exists that could write to the folders, so nothing of its
  // own can be taken for a leftover.
  RemoveLeftovers((*workspace)->folders());
  return Startup{std::make_shared<Settings>(*std::move(settings)), *std::move(workspace)};
}

/// Each member may use those above it, and is destroyed before them.
struct Application::Wiring {
  Wiring(const Startup& startup, Devices devices) : startup(startup), devices(devices) {}

  // Called by the initialiser of `engine`, when `qt` and `mediaOpener` are already constructed.
  // The host holds plain pointers to such members, so they have to outlive the engine.
  Host MakeHost() const {
    Host host = qt.host();
    host.lutKernel = &FastLutKernel();
    host.mediaOpener = &mediaOpener;
    host.soundDevice = devices.soundDevice;
    return host;
  }

  // A copy that shares the settings and the workspace with the caller's, and so keeps alive what
  // `settings` and `folders` below refer to.
  const Startup startup;
  const Devices devices;
  const Settings& settings = *startup.settings;
  const Folders& folders = startup.workspace->folders();

  QtHost qt{folders, kIdentifier};
  LibavOpener mediaOpener;

  ChildFfmpegKit ffmpeg;
  AndroidFamily backEnds{ffmpeg};
  XdgOpener urlOpener;
  DesktopMediaScanner mediaScanner;
  DesktopScreenSleep screenSleep;
  DesktopShareSheet shareSheet{urlOpener};
  DesktopGallery gallery{{devices.fileDialog, *qt.host().imageCodec, mediaOpener, mediaScanner, urlOpener},
                         folders.storageRoot};
  // These two only take note of where the engine will be.
  Pictra pictra{engine, gallery};
  ContentServices content{engine, qt.host(), settings, urlOpener};

  LinuxDeviceInfo device{SystemLanguageName(), content.catalogue().catalogueHost};
  HouseAds houseAds;
  DesktopAds adsSdk{houseAds};
  AdServices ads{adsSdk, content.appServices().analytics, device, VELMIX_VERSION};

  // `newRenderPlugin` captures `this`, so a `Wiring` must not move. The `unique_ptr` in
  // `Application` keeps it at one address.
  Services services{
      .settings = settings,
      .ffmpegKit = ffmpeg,
      .ffprobeKit = ffmpeg,
      .backEnds = backEnds,
      .gallery = gallery,
      .mediaScanner = mediaScanner,
      .screenSleep = screenSleep,
      .shareSheet = shareSheet,
      .urlOpener = urlOpener,
      .catalogue = content.catalogue(),
      .pictra = pictra,
      .analytics = content.appServices().analytics,
      .storePage = content.appServices().storePage,
      .appServices = content.appServices(),
      .ads = ads,
      .newRenderPlugin = [this] { return std::make_unique<Lut3dPlugin>(ffmpeg); },
  };

  // Last, so that the components go before what they use.
  Engine engine{MakeHost()};
};

Application::Application(const Startup& startup, Devices devices, SceneIndex firstScene)
    : wiring_(std::make_unique<Wiring>(startup, devices)) {
  // `adsSdk` is constructed before the engine, so it gets its queue and surface only now. The
  // overlay goes under `kept()`, as it has to survive a change of scene.
  wiring_->adsSdk.Attach(engine().mainQueue(), engine().kept().AddChild("Advertisements").Add<AdOverlay>());
  AddNoticeView(engine().kept());
  engine().kept().Add<FreedMemory>();
  wiring_->urlOpener.failed.Connect(
      [this] { ShowNotice(engine(), "No program on this computer could open it."); });
  AddScenes(engine(), wiring_->services);
  // Comes last, so that the first scene's components find advertising, notices and the list of
  // scenes ready.
  engine().LoadScene(firstScene);
}

// Defined here because the `unique_ptr` needs the complete `Wiring` to delete it.
Application::~Application() = default;

Engine& Application::engine() { return wiring_->engine; }

}  // namespace velmix
