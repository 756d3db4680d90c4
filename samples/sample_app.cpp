/*
 * Builds what the samples need in one structure: host, FFmpeg kits, back ends and engine. The
 * constructor makes these first and only then opens the scenes, which receive them as references.
 * So the lifetime of everything hangs on the order of members in `Wiring`.
 */
#include "samples/sample_app.h"

#include "app/theme/panels.h"
#include "bridge/extensions/android/extended_android_family.h"
#include "bridge/extensions/unix/unix_family.h"
#include "desktop/ffmpeg/child_ffmpeg_kit.h"
#include "desktop/ffplay/desktop_ffplay.h"
#include "desktop/media/libav_opener.h"
#include "desktop/qt/freedesktop.h"
#include "desktop/qt/qt_host.h"
#include "engine/engine.h"
#include "samples/scenes/scenes.h"

namespace velmix::Vantrel::Sample {

std::vector<std::string> FamilyNames() { return {"android", "unix"}; }

/// Each member may use those above it, and is destroyed before them.
struct SampleApp::Wiring {
  Wiring(const Folders& folders, SoundDevice* soundDevice)
      : qt(folders, "org.velmix.samples"), host(MakeHost(soundDevice)) {}

  Host MakeHost(SoundDevice* soundDevice) const {
    Host made = qt.host();
    made.mediaOpener = &mediaOpener;
    made.soundDevice = soundDevice;
    return made;
  }

  const ExtendedFamily& Family(const std::string& name) const {
    if (name == "android") return androidFamily;
    if (name == "unix") return unixFamily;
    throw std::invalid_argument("there is no family of back ends named " + name);
  }

  QtHost qt;
  LibavOpener mediaOpener;
  // `MakeHost` reads `qt` and takes the address of `mediaOpener`, so both must be declared above.
  const Host host;
  ChildFfmpegKit ffmpeg;
  ExtendedAndroidFamily androidFamily{ffmpeg, ffmpeg};
  UnixFamily unixFamily;
  DesktopFfplay ffplay{host};
  DesktopScreenSleep screenSleep;
  // Last, so that it is destroyed first: components in its scenes hold references to the kits and
  // families above.
  Engine engine{host};
};

SampleApp::SampleApp(const Folders& folders, SoundDevice* soundDevice, const std::string& familyName,
                     const std::string& firstScene)
    : wiring_(std::make_unique<Wiring>(folders, soundDevice)) {
  AddNoticeView(engine().kept());
  // An unknown family name throws here, and the wiring built so far is then destroyed by its
  // pointer.
  OpenScenes(engine(), {wiring_->Family(familyName), wiring_->ffmpeg, wiring_->ffplay, wiring_->screenSleep},
             firstScene);
}

// Defined here because `unique_ptr` needs the complete `Wiring` to delete it.
SampleApp::~SampleApp() = default;

Engine& SampleApp::engine() { return wiring_->engine; }

}  // namespace velmix::Vantrel::Sample
