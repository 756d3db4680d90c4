#pragma once

#include "engine/scene/object.h"

namespace velmix {

class Camera;
class RawImage;
class VintageFilter;

/// One button of the list of preset filters, which is the `setPreviewFilter` on its parent.
class setFilter final : public Component {
 public:
  /// The filter that a tap changes. If it is not set, the main camera's is found after a frame.
  Handle<VintageFilter> filterCam;
  /// The vintage preset, or 0 for none.
  int myEnum = 0;
  /// Shows the picture under the preset. Optional.
  Handle<RawImage> mainPreview;
  Handle<Object> mySlider;

  /// Puts the preset on the filter at full amount.
  void filterNow();

 private:
  void Start() override;
  Routine FindFilter();
};

/// The list of preset filters. It finds the main camera for its buttons, and films each button's thumbnail
/// with a camera of its own: each time that it is shown, since the picture may have changed meanwhile.
class setPreviewFilter final : public Component {
 public:
  /// Carries a vintage filter. Its object is active only while the thumbnails are made.
  Handle<Camera> myCam;
  Handle<Camera> mainCam;
  Handle<Object> filterSlider;

 private:
  void OnEnable() override;
  void Start() override;
  Routine FilmPresets();

  RoutineHandle filming_;
};

}  // namespace velmix
