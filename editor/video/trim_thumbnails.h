#pragma once

#include <array>

#include "engine/scene/component.h"

namespace velmix {

class Pictra;
class RawImage;
class VideoPlayer;
class videoOnl;

/// Fills the strip behind the trim control with frames of the clip, evenly spaced. Let it start once the
/// editor's player knows its length.
class generateThumb final : public Component {
 public:
  explicit generateThumb(Pictra& pictra) : pictra_(pictra) {}

  /// Found by type, if it is not set.
  Handle<videoOnl> mVideo;
  /// From left to right. Each object carries an aspect fitter.
  std::array<Handle<RawImage>, 6> mList;

 private:
  void Start() override;
  Routine FillStrip();

  Pictra& pictra_;
  Handle<VideoPlayer> vPlayer;
};

}  // namespace velmix
