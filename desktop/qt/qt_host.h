#pragma once

#include "desktop/qt/qt_image_codec.h"
#include "desktop/qt/qt_painter.h"
#include "desktop/qt/qt_web_transport.h"
#include "engine/base/clock.h"
#include "engine/host.h"

namespace velmix {

/// What every program with a window gives its engine. Needs a `QtRuntime`, and outlives the engine.
class QtHost {
 public:
  QtHost(const Folders& folders, std::string identifier) : painter_(folders.resources) {
    host_.clock = &clock_;
    host_.folders = folders;
    host_.identifier = std::move(identifier);
    host_.imageCodec = &codec_;
    host_.painter = &painter_;
    host_.webTransport = &transport_;
  }

  /// A program may add to its copy: a fast kernel, a media decoder, a sound device.
  const Host& host() const { return host_; }

 private:
  SystemClock clock_;
  QtImageCodec codec_;
  QtPainter painter_;
  QtWebTransport transport_;
  Host host_;
};

}  // namespace velmix
