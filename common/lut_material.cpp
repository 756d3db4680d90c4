/*
 * Builds the materials that apply a colour look from a strip texture, and tests whether a texture
 * has a strip's shape.
 */
#include "common/lut_material.h"

#include <cmath>

#include "engine/color/lut_strip.h"

namespace velmix {

MaterialPtr MakeLutMaterial(TexturePtr strip, float contribution) {
  auto material = std::make_shared<Material>();
  material->SetTexture(lut_shader::kLutTex, std::move(strip));
  material->SetFloat(lut_shader::kLutContribution, contribution);
  material->DisableKeyword(lut_shader::kGreenDirect);
  material->EnableKeyword(lut_shader::kGreenInverse);
  return material;
}

TexturePtr MakeNeutralLut() { return std::make_shared<Texture>(NeutralLutStrip()); }

bool HasStripShape(const TexturePtr& texture) {
  // A width of 1024 asks for a height of 32; 1000 asks for 31, since the root is cut.
  return texture && texture->height() == static_cast<int>(std::sqrt(texture->width()));
}

}  // namespace velmix
