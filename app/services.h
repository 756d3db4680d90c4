#pragma once

namespace velmix {

class FFmpegKit;
class FFprobeKit;
class Gallery;
class MediaScanner;
class ScreenSleep;
class ShareSheet;
class UrlOpener;
struct Settings;

/// What the scenes hand to the components that they build. `Application` owns all of it, and it outlives the
/// engine.
struct Services {
  const Settings& settings;
  FFmpegKit& ffmpegKit;
  FFprobeKit& ffprobeKit;
  Gallery& gallery;
  MediaScanner& mediaScanner;
  ScreenSleep& screenSleep;
  ShareSheet& shareSheet;
  UrlOpener& urlOpener;
};

}  // namespace velmix
