/*
 * Describes the preset and its amount as a new material on each call, and leaves the grading to
 * the cache, which outlives it.
 */
#include "engine/color/vintage_filter.h"

namespace velmix {

SharedBitmap VintageFilter::OnRenderImage(SharedBitmap picture) {
  Material material;
  // Preset strips are baked with green 0 in the top row.
  material.EnableKeyword(lut_shader::kGreenInverse);
  material.SetTexture(lut_shader::kLutTex, std::make_shared<Texture>(VintagePresetStrip(preset)));
  material.SetFloat(lut_shader::kLutContribution, Amount);
  return graded_.Apply(material, picture, engine());
}

}  // namespace velmix
