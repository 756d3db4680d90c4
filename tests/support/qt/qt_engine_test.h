#pragma once

#include "desktop/qt/qt_image_codec.h"
#include "desktop/qt/qt_painter.h"
#include "desktop/qt/qt_web_transport.h"
#include "tests/support/engine_test.h"

namespace velmix {

/// Starts Qt without a display, for the rest of the test program. Making another does nothing.
struct OffscreenQt {
  OffscreenQt();
};

/// An engine that codes pictures, paints, sets text and fetches from the web as the app does, without a
/// display. What the build makes for run time lies under `VELMIX_DATA_DIR`.
class QtEngineTest : private OffscreenQt, public EngineTest {
 protected:
  QtEngineTest();

  QtImageCodec codec;
  QtPainter painter;
  QtWebTransport transport;
};

}  // namespace velmix
