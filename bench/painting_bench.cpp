// The painter's two hardest jobs: a full window that scrolls at double density, and titles on export frames.

#include "app/theme/controls.h"
#include "bench/support/measure.h"
#include "bench/support/report.h"
#include "bench/support/workload.h"
#include "desktop/qt/qt_host.h"
#include "desktop/qt/qt_runtime.h"
#include "desktop/qt/window.h"
#include "engine/engine.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_list.h"

namespace velmix::bench {
namespace {

// Forty cards of 120 make at least 4800 units of content. Scroll goes down to 240 * 12 = 2880 and
// shows at most 860 below that, so it ends at 3740 and never runs into the end of the list. Keep
// that margin when changing the card height, the number of cards, or the steps.
ScrollList& AddCards(Object& scene) {
  constexpr float kCardHeight = 120;
  scene.Add<Box>(theme::kBackground);
  Object& list = scene.AddChild("List");
  auto& scroll = list.Add<ScrollList>(Axis::kVertical);
  scroll.content = AddColumn(list, "Content", {}, theme::kGap, Insets::All(theme::kMargin));
  for (int i = 0; i < 40; ++i) {
    Object& card = AddRow(*scroll.content, "Card", Placement::Height(kCardHeight));
    card.Add<Box>(theme::kSurface, theme::kCardRadius);
    card.Add<Mask>(theme::kCardRadius);
    card.AddChild("Picture", Placement::Width(200)).Add<RawImage>().texture =
        MakeTexture(PhotographicFrame({480, 288}));
    AddLabel(card, "Warm film with soft highlights, number " + std::to_string(i), theme::kStrong,
             Placement::Flex());
    AddIcon(card, icon::kForward, theme::kText);
  }
  return scroll;
}

void Scroll(const Host& host) {
  constexpr int kFrames = 240;
  Engine engine(host);
  ScrollList& list = AddCards(engine.scene());
  Window window(engine, {.size = Size{420, 860}});
  // The first frame is run before the measurement, so that the work of showing the scene for the
  // first time is not counted as scrolling.
  window.RunFrame();
  const int paintedBefore = window.paintCount();
  const Cost cost = Measure([&] {
    for (int frame = 1; frame <= kFrames; ++frame) {
      list.JumpTo(static_cast<float>(frame) * 12);
      window.RunFrame();
    }
  });
  // The rate counts what the window really painted and not the passes of the loop, so a pass
  // without a paint lowers it: 240 paints in 3 s are 80 frames/s.
  Report("scrolling at 2x", "frames/s", (window.paintCount() - paintedBefore) / cost.seconds, AtLeast(58));
  Report("  CPU time of a frame", "ms", cost.cpuSeconds / kFrames * 1000);
}

void Titles(Painter& painter) {
  constexpr int kFrames = 100;
  Bitmap frame = PhotographicFrame();
  // Shaped once for all the frames, so the figures below hold the cost of painting the text
  // without that of shaping it.
  const auto text =
      painter.ShapeText({.runs = {{"Golden hour at the harbour", 110}}, .weight = FontWeight::kBold});
  for (const bool moving : {false, true}) {
    DrawList titles;
    for (const float y : {100.f, 480.f, 860.f}) {
      // An animated title has one pose for each character. A still one has an empty list, which is
      // the only difference between the two cases.
      const std::vector<CharacterPose> poses(moving ? text->characterCount() : 0,
                                             {.scale = 1.1f, .rotation = 9, .opacity = 0.8f});
      titles.push_back({TextShape{text, {200, y}, kWhite, poses}, {}, {.bounds = {0, 0, 1920, 1080}}});
    }
    // CPU time is reported and not wall time, so work that the painter spreads over threads counts
    // in full: 2 s for 100 frames are 20 ms each.
    const Cost cost = Measure([&] {
      for (int i = 0; i < kFrames; ++i) painter.Paint(titles, frame);
    });
    Report(moving ? "3 animated titles, 1080p" : "3 still titles, 1080p", "ms",
           cost.cpuSeconds / kFrames * 1000);
  }
}

}  // namespace
}  // namespace velmix::bench

int main() {
  using namespace velmix;
  // Made first and so deleted last, after the host that has its app data in this folder is gone.
  const bench::Scratch scratch;
  const QtRuntime runtime("velmix-bench", QtRuntime::Display::kOffscreen, 2);
  const QtHost qt({.appData = scratch.path(), .resources = VELMIX_DATA_DIR "/resources"}, "org.velmix.bench");
  bench::Scroll(qt.host());
  bench::Titles(*qt.host().painter);
}
