#pragma once

#include "app/theme/controls.h"

namespace velmix {

class VideoPlayer;

/// The page "Movie", which plays a file as large as the screen allows, until the user leaves.
class MoviePage final : public Component {
 public:
  static MoviePage& AddTo(Object& parent);

  void Play(const std::string& url);

 private:
  void Update() override;
  void OnDisable() override;
  void AddControls();

  Handle<VideoPlayer> player_;
  Handle<RawImage> picture_;
  Handle<Text> title_;
  Handle<Icon> playIcon_;
  Handle<Slider> position_;
};

}  // namespace velmix
