#pragma once

#include "platform/render_plugin.h"

namespace velmix {

class Analytics;
class BackEndFamily;
class FFmpegKit;
class FFprobeKit;
class Gallery;
class MediaScanner;
class Pictra;
class ScreenSleep;
class ShareSheet;
class StorePage;
class UrlOpener;
struct AdServices;
struct AppServices;
struct CatalogueSettings;
struct Settings;

/// This version, as content servers know it: the `versionCode` of `checkVersion`.
inline constexpr char kVersionCode[] = "1";

/// What the scenes hand to the components that they build. `Application` owns all of it, and it outlives the
/// engine.
struct Services {
  const Settings& settings;
  FFmpegKit& ffmpegKit;
  FFprobeKit& ffprobeKit;
  /// For the bridge's commands.
  const BackEndFamily& backEnds;
  Gallery& gallery;
  MediaScanner& mediaScanner;
  ScreenSleep& screenSleep;
  ShareSheet& shareSheet;
  UrlOpener& urlOpener;
  /// Of the user's server, or else of the bundled one.
  const CatalogueSettings& catalogue;
  Pictra& pictra;
  Analytics& analytics;
  const StorePage& storePage;
  /// For `checkVersion`.
  const AppServices& appServices;
  const AdServices& ads;
  RenderPluginFactory newRenderPlugin;
};

}  // namespace velmix
