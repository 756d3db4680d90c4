/*
 * Builds the row under the preview and keeps picture, sound and clock together. The play button's
 * graph decides when the player plays or pauses; taps, slider drags and other tools send it
 * events. On its updates `Playhead` pulls a running player back into the trim range, lines the
 * added track up with it and refreshes the clock. The clock's length comes from a second graph,
 * which measures the range again on each `t`, so whoever changes the range has to send one.
 */
#include <fmt/core.h>

#include <cmath>

#include "app/video/video_scene.h"
#include "common/globals.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"

namespace velmix {
namespace {

using namespace theme;

/// Keeps the player within the trim range, and what goes with the picture in step with it.
class Playhead final : public Component {
 public:
  Playhead(EditorFrame& frame, videoOnl& editor, AudioSource& track, Text& clock)
      : frame_(frame), editor_(editor), track_(track), clock_(clock) {}

 private:
  void Update() override {
    VideoPlayer& player = *editor_->vp;
    const float start = globals().Get(global::minLength), end = globals().Get(global::maxLength);
    // Applies during playback alone, so a paused picture may rest outside the range. With a range
    // of 2 to 5 s, a time of 5.03 s jumps back to 2 s.
    if (player.isPlaying() && player.isPrepared() && (player.time() < start || player.time() > end)) {
      player.Seek(start);
    }
    KeepTrackInStep(player.time() - start, player.isPlaying());
    if (editor_->isExporting()) return;  // its graph tells the time, and nothing need be repainted

    const auto now = static_cast<float>(player.time());
    if (now != frame_->pictureTime()) frame_->ShowTime(now);
    const float length = editor_->mTimer->variables.Get(kTimerLength);
    clock_->text = fmt::format("{} / {}", TimeText(std::min(now - start, length)), TimeText(length));
  }

  void KeepTrackInStep(double seconds, bool playing) {
    constexpr double kAudibleDrift = 0.1;
    // The clip is tested before its length is read. A track shorter than the range falls silent at
    // its end until the picture loops.
    if (!playing || !track_->enabled() || !track_->clip() || seconds >= track_->clip()->length()) {
      if (track_->isPlaying()) track_->Pause();
    } else if (!track_->isPlaying() || std::abs(track_->time() - seconds) > kAudibleDrift) {
      // Drift of up to 0.1 s is left alone. The loop's jump is caught here too: with a range of 3
      // s the track stands near 3 s while 0 s is wanted.
      track_->PlayInStep(seconds);
    }
  }

  Handle<EditorFrame> frame_;
  Handle<videoOnl> editor_;
  Handle<AudioSource> track_;
  Handle<Text> clock_;
};

Graph& AddPlayButton(Object& row, VideoPlayer& player) {
  Button& button = AddIconButton(row, "Play", icon::kPlay);
  Icon& sign = *button.object().GetInChildren<Icon>();
  auto& graph = button.object().Add<Graph>();
  // No transition of its own leads out of here, so the button stays dead until `y` arrives.
  graph.AddState("Waiting").Do([&button] { button.interactable = false; });
  graph.AddState("Playing")
      .Do([&] {
        button.interactable = true;
        sign.Show(icon::kPause);
        player.Play();
      })
      .On("tap", "Paused")
      .On("pause", "Paused")
      .On("grab", "Held");
  // Entered from `Playing` alone, so letting go of a handle resumes a clip that was running and
  // leaves a paused one paused.
  graph.AddState("Held").Do([&player] { player.Pause(); }).On("release", "Playing");
  graph.AddState("Paused")
      .Do([&] {
        sign.Show(icon::kPlay);
        player.Pause();
      })
      .On("tap", "Playing");
  graph.OnAny("y", "Playing");
  button.clicked.Connect(graph, [&graph] { graph.SendEvent("tap"); });
  return graph;
}

}  // namespace

std::string TimeText(float seconds) {
  // Rounds to tenths before splitting, so 59.96 s becomes 600 tenths and reads "1:00.0", not
  // "0:60.0". Negative times read as zero.
  const long tenths = std::max(0L, std::lround(seconds * 10));
  return fmt::format("{}:{:02}.{}", tenths / 600, tenths / 10 % 60, tenths % 10);
}

void PlayFromTrimStart(videoOnl& editor) {
  if (!editor.vp->isPrepared()) return;
  editor.vp->Seek(editor.globals().Get(global::minLength));
  editor.playBT->SendEvent("y");
}

void AddPlaybackControls(EditorFrame& frame, videoOnl& editor) {
  Object& row =
      AddRow(*frame.column, "Playback", Placement::Height(kTouch), 0, {.left = 4, .right = kMargin});
  row.SetSiblingIndex(frame.well->siblingIndex() + 1);
  VideoPlayer& player = *editor.vp;
  Graph& play = AddPlayButton(row, player);
  editor.playBT = play;

  Slider& position = AddSlider(row, "Position", 0, 1, 0);
  position.object().placement.flex = 1;
  position.grabbed.Connect(play, [&play] { play.SendEvent("grab"); });
  position.released.Connect(play, [&play] { play.SendEvent("release"); });
  position.changed.Connect(player, [&player](float seconds) { player.Seek(seconds); });
  editor.mSlider = position;

  Text& clock = AddLine(row, "", kCaption, Placement::Width(92));
  clock.align = TextAlign::kRight;
  auto& timer = clock.object().Add<Graph>();
  timer.AddState("Measure").On("t", "Measure").Do([&timer] {
    const Variables& globals = timer.globals();
    timer.variables.Set(kTimerLength, globals.Get(global::maxLength) - globals.Get(global::minLength));
  });
  editor.mTimer = timer;

  auto& track = editor.object().AddChild("Track").Add<AudioSource>();
  track.SetEnabled(false);
  editor.globals().Set(global::subAudio, track.object());
  row.Add<Playhead>(frame, editor, track, clock);
}

}  // namespace velmix
