/*
 * Shows a player's texture, state and times for a derived panel, fits the image once at the start,
 * and hands the slider's value to SeekToSlider when the user lets go.
 */
#include "bridge/extensions/player/player_panel.h"

#include <fmt/core.h>

#include "bridge/extensions/player/player_video_texture.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace velmix {
namespace {

std::string ClockText(double seconds) {
  // Fractions are cut off and negative times read as zero: 3725.9 gives 01:02:05.
  const auto whole = static_cast<std::int64_t>(seconds > 0 ? seconds : 0);
  return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

}  // namespace

void PlayerPanel::OnSlideStopTimeSlider() {
  isSlideTimeSlider_ = false;
  SeekToSlider(TimeSlider->value());
}

void PlayerPanel::ShowState(bool playing) {
  MovieRawImage->texture = texture();
  if (auto* label = PlayButton->object().GetInChildren<Text>()) label->text = playing ? "Pause" : "Play";
}

void PlayerPanel::ShowTimes(double position, double duration) {
  TimeText->text = ClockText(position) + "\n" + ClockText(duration);
}

void PlayerPanel::Start() { StartRoutine(FitImage()); }

Routine PlayerPanel::FitImage() {
  // The sizes are divided below, so the routine waits until there is a texture and the image has
  // been given an area.
  co_await Until([&] { return texture() && !MovieRawImage->object().frame.empty(); });
  const Vec2 room = MovieRawImage->object().size();
  const float aspect = texture()->size().aspect();
  // A 16:9 picture in a room of 800 by 600 is wider than the room (1.33 < 1.78), so it becomes 800
  // by 450.
  MovieRawImage->object().placement = room.x / room.y < aspect ? Placement::Sized(room.x, room.x / aspect)
                                                               : Placement::Sized(room.y * aspect, room.y);
  engine().RequestFrame();
}

TexturePtr PlayerPanel::texture() const {
  const auto* holder = object().Get<FfmpegPlayerVideoTexture>();
  return holder ? holder->VideoTexture : nullptr;
}

}  // namespace velmix
