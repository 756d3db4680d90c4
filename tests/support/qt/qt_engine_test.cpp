#include "tests/support/qt/qt_engine_test.h"

#include <optional>

#include "desktop/qt/qt_runtime.h"

namespace velmix {
namespace {

/// Ends Qt after the last test: its own statics would be gone before one of ours.
class QtEnvironment final : public testing::Environment {
 public:
  void TearDown() override { runtime.reset(); }

  std::optional<QtRuntime> runtime;
};

auto* const kEnvironment = static_cast<QtEnvironment*>(testing::AddGlobalTestEnvironment(new QtEnvironment));

}  // namespace

OffscreenQt::OffscreenQt() {
  if (!kEnvironment->runtime) kEnvironment->runtime.emplace("velmix-tests", QtRuntime::Display::kOffscreen);
}

QtEngineTest::QtEngineTest() : painter(VELMIX_DATA_DIR "/resources") {
  host.imageCodec = &codec;
  host.painter = &painter;
  host.webTransport = &transport;
}

}  // namespace velmix
