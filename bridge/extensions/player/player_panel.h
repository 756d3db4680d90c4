#pragma once

#include "engine/image/texture.h"
#include "engine/scene/component.h"

namespace velmix {

class Button;
class RawImage;
class Slider;
class Text;
class Toggle;

/// What the players' control panels share. It shows the `FfmpegPlayerVideoTexture` on its own object, and
/// fits the image to the first texture that it finds there. The scene binds the controls to the `On…`
/// operations.
class PlayerPanel : public Component {
 public:
  Handle<RawImage> MovieRawImage;
  /// With a text among its children.
  Handle<Button> PlayButton;
  Handle<Slider> TimeSlider;
  Handle<Text> TimeText;
  Handle<Toggle> LoopToggle;

  virtual void OnClickPlayButton() = 0;
  void OnSlideStartTimeSlider() { isSlideTimeSlider_ = true; }
  void OnChangeValueTimeSlider(float /*val*/) {}
  void OnSlideStopTimeSlider();

 protected:
  /// The user has let go of the slider at that value.
  virtual void SeekToSlider(float value) = 0;

  /// Shows the texture, and "Pause" or "Play" on the button.
  void ShowState(bool playing);
  /// Each as hours, minutes and seconds, on a line of its own.
  void ShowTimes(double position, double duration);
  bool isSliding() const { return isSlideTimeSlider_; }

 private:
  void Start() override;
  Routine FitImage();
  TexturePtr texture() const;

  bool isSlideTimeSlider_ = false;
};

}  // namespace velmix
