/*
 * Builds the trim controls: a range slider with thumbnails in it, and below it a row of words and
 * a reset button. A moved handle writes the range to the globals, has the timer measure it again,
 * and seeks the preview to the frame at that handle. Grabbing and releasing go to the play
 * button's graph, which pauses a running clip for the drag.
 */
#include <fmt/core.h>

#include "app/video/video_scene.h"
#include "common/globals.h"
#include "editor/video/trim_thumbnails.h"
#include "engine/media/video_player.h"

namespace velmix {
namespace {

using namespace theme;

/// Puts the slider's range into words.
class RangeWords final : public Component {
 public:
  RangeWords(RangeSlider& range, Text& length, Text& ends, Button& reset)
      : range_(range), length_(length), ends_(ends), reset_(reset) {}

 private:
  // Reads the slider at each update instead of listening to it, so the words follow the range
  // whoever moves it. Reset can be tapped once either handle has left its end.
  void Update() override {
    const float low = range_->lowValue(), high = range_->highValue();
    length_->text = fmt::format("{:.2f} s", high - low);
    ends_->text = fmt::format("{:.2f} to {:.2f}", low, high);
    reset_->interactable = low > range_->minValue || high < range_->maxValue;
  }

  Handle<RangeSlider> range_;
  Handle<Text> length_;
  Handle<Text> ends_;
  Handle<Button> reset_;
};

void AddThumbnails(Object& parent, videoOnl& editor, Pictra& pictra) {
  constexpr float kHandleWidth = 12;
  Object& strip = AddRow(parent, "Thumbnails", Placement::Fill(Insets::Sides(kHandleWidth)), 0);
  auto& thumbnails = strip.Add<generateThumb>(pictra);
  thumbnails.mVideo = editor;
  for (auto& image : thumbnails.mList) image = AddPicture(strip, "Thumbnail", Placement::Flex(), 0);
}

/// The preview shows the frame at the handle that is being moved.
void FollowHandles(videoOnl& editor, float low, float high) {
  editor.globals().Set(global::minLength, low);
  editor.globals().Set(global::maxLength, high);
  // Has to follow both writes, as the timer's graph subtracts one global from the other.
  editor.mTimer->SendEvent("t");
  // The end of the range is where its last frame stops, so the preview looks one frame earlier:
  // 4.96 s for an end of 5 s at 25 frames a second. `max` keeps that from falling before the start
  // in a very short range.
  const float lastFrame = std::max(low, high - 1 / editor.fps);
  const float shown = editor.ranSlider->movingLow() ? low : lastFrame;
  editor.vp->Seek(shown);
  editor.mSlider->SetValue(shown);
}

}  // namespace

Object& AddTrimTool(EditorFrame& frame, videoOnl& editor, Pictra& pictra) {
  Object& controls =
      AddColumn(frame.AddTool("Trim", icon::kTrim), "TrimControls", {}, kGap, {kMargin, 24, kMargin, 0});
  controls.Add<MaxWidth>(720);
  controls.SetActive(false);

  auto& range = controls.AddChild("Trim", Placement::Height(64)).Add<RangeSlider>();
  range.accent = kAccent;
  AddThumbnails(range.object(), editor, pictra);
  range.grabbed.Connect(editor, [&editor] { editor.playBT->SendEvent("grab"); });
  range.changed.Connect(editor, [&editor](float low, float high) { FollowHandles(editor, low, high); });
  range.released.Connect(editor, [&editor] { editor.playBT->SendEvent("release"); });
  editor.ranSlider = range;

  Object& row = AddRow(controls, "Range", Placement::Height(kTouch), 12);
  Text& length = AddLine(row, "", kStrong);
  Text& ends = AddLine(row, "", kMuted, Placement::Flex());
  Button& reset = AddButton(row, "ResetTrim", {"Reset", icon::kReset, ButtonKind::kQuiet});
  reset.clicked.Connect(editor, [&editor] { editor.resetValueSlider(); });
  row.Add<RangeWords>(range, length, ends, reset);
  return controls;
}

}  // namespace velmix
