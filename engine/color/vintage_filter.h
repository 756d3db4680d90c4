#pragma once

#include "engine/color/vintage_presets.h"
#include "engine/render/camera.h"
#include "engine/render/material_cache.h"

namespace velmix {

/// Grades all that the camera on its object films with one of the vintage presets. With no preset, or with
/// none of it, the picture passes untouched and at no cost.
class VintageFilter final : public CameraEffect {
 public:
  /// From 1 to `kVintagePresetCount`, or 0 for none. `VintagePresetName` names it.
  int preset = 0;
  /// How strongly the preset applies, from 0 to 1.
  float Amount = 1;

  SharedBitmap OnRenderImage(SharedBitmap picture) override;

 private:
  MaterialCache graded_;
};

}  // namespace velmix
