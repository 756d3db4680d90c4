/*
 * Exports the trimmed clip by stepping the player from frame to frame and having the editor record
 * each picture. The Export button settles the sound and calls `recordNow`; the graph's `Film`
 * state pauses playback, starts the recording and runs the loop, and each way out of it passes
 * through `Stop` to `Idle`. Cancel on the progress page aborts the recording, and the loop ends
 * once `isFilming` is false.
 */
#include <fmt/core.h>

#include <cmath>

#include "app/video/video_scene.h"
#include "common/globals.h"
#include "engine/engine.h"
#include "engine/media/film_frames.h"
#include "engine/media/video_player.h"

namespace velmix {
namespace {

using namespace theme;

/// Films the trim range step by step, as fast as the encoder takes the frames.
Routine Film(EditorFrame& frame, videoOnl& editor) {
  VideoPlayer& player = *editor.vp;
  const double rate = player.frameRate();
  const std::vector<double> begins = player.info().frameTimes;
  // Every frame of the clip gets a frame of the film of its own, however unevenly the clip's frames come.
  const FilmFrames film = FilmFramesOf(begins, editor.minLength, editor.maxLength, rate);
  // Without frame times the count comes from length and rate: 2.5 s at 30 frames a second gives
  // 75. At least one frame is filmed, however short the range.
  const long frames = film.shown.empty()
                          ? std::max(1L, std::lround((editor.maxLength - editor.minLength) * rate))
                          : static_cast<long>(film.shown.size());
  for (long k = 0; k < frames && editor.isFilming(); ++k) {
    // The film's time runs in even steps, while `source` follows the clip's own frame times where
    // there are any. From a start of 2 s at 25 frames a second, step 50 lies at 4 s.
    const double seconds = editor.minLength + static_cast<double>(k) / rate;
    const double source = film.shown.empty() ? seconds
                                             : WithinFrame(begins, player.length(),
                                                           film.shown[static_cast<std::size_t>(k)], rate);
    const Result<> shown = co_await player.StepTo(source);
    if (!shown) co_return editor.AbortRecording(shown.error());
    frame.ShowTime(static_cast<float>(seconds));

    editor.engine().Hurry();
    co_await EndOfFrame();
    // Holds the next step back until the editor wants a frame. The second condition lets an export
    // that has ended out of the wait, which might otherwise go on for good.
    co_await Until([&] { return editor.wantsFrame() || !editor.isFilming(); });
    editor.recFrame();
    editor.ShowProgress(static_cast<float>(k) / static_cast<float>(frames));
  }
}

/// Shows the bar's fill as a number, whoever fills it.
class PercentLabel final : public Component {
 public:
  explicit PercentLabel(Box& bar) : bar_(bar) {}

 private:
  void Update() override { object().Get<Text>()->text = fmt::format("{:.0f}%", bar_->fillAmount * 100); }

  Handle<Box> bar_;
};

Object& AddProgressPage(Object& scene, videoOnl& editor) {
  constexpr float kWidth = 256;
  const auto line = [](float y, float height) {
    return Placement::At({0.5f, 0.5f}, {kWidth, height}, {0, y});
  };
  Object& page = AddPage(scene, "Progress");
  auto& bar = page.AddChild("Fill", line(0, 6)).Add<Box>(kAccent, kPill);
  page.AddChild("Track", line(0, 6)).Add<Box>(kAccent.WithAlpha(0.16f), kPill);
  AddCentredLabel(page, "Exporting your video", kMuted, line(-80, 24));
  AddCentredLabel(page, "", kDisplay, line(-44, 40)).object().Add<PercentLabel>(bar);

  Button& cancel = AddButton(page, "Cancel", {.label = "Cancel"});
  cancel.object().placement = Placement::At({0.5f, 0.5f}, {128, kTouch}, {0, 64});
  cancel.goesBack = true;
  cancel.clicked.Connect(editor, [&editor] { editor.AbortRecording(); });
  return page;
}

/// The sound is cut here and not at each move of a handle: once, while the picture is being encoded.
void BeginExport(videoOnl& editor) {
  const Variables& globals = editor.globals();
  // Both ends are compared as floats, so that rounding the double length does not make an
  // untouched range look trimmed.
  const bool isWhole = globals.Get(global::minLength) <= 0 &&
                       globals.Get(global::maxLength) >= static_cast<float>(editor.vp->length());
  if (isWhole) {
    editor.resetValueSlider();
  } else if (!globals.Get(global::withAudio)) {
    // Reached when the range is trimmed and no added track is on; with `withAudio` set, this cut
    // is skipped.
    editor.reCrop();
  }
  editor.recordNow();
}

}  // namespace

void AddExportGraph(Object& scene, EditorFrame& frame, videoOnl& editor) {
  editor.mProgress = AddProgressPage(scene, editor);
  editor.recBtn = frame.exportButton;
  editor.recBtn->interactable = false;
  editor.recBtn->clicked.Connect(editor, [&editor] { BeginExport(editor); });

  auto& graph = editor.object().AddChild("ExportGraph").Add<Graph>();
  graph.AddState("Idle").On("recordNow", "Film");
  // Playback pauses before the recording starts, so that the player does not run on between the
  // steps of `Film`.
  graph.AddState("Film")
      .Do([&editor] { editor.playBT->SendEvent("pause"); })
      .Do([&editor] { editor.startRecording(); })
      .Run([&frame, &editor] { return Film(frame, editor); })
      .Then("Stop")
      .On(Graph::kFailed, "GiveUp");
  graph.AddState("GiveUp")
      .Do([&editor] { editor.AbortRecording(Error{"A frame could not be made."}); })
      .Then("Stop");
  graph.AddState("Stop").Do([&editor] { editor.StopRecording(); }).Then("Idle");
  editor.recBehavior2 = graph;
}

}  // namespace velmix
