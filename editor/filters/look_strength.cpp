/*
 * Writes the look's texture and strength to the raw image's material, looked up at each call; the
 * object must have both.
 */
#include "editor/filters/look_strength.h"

#include "engine/ui/raw_image.h"

namespace velmix {

void changeMaterial::Start() { material().SetTexture(lut_shader::kLutTex, neutralTex); }

void changeMaterial::changeVal(float val) { material().SetFloat(lut_shader::kLutContribution, val); }

Material& changeMaterial::material() const { return *object().Get<RawImage>()->material; }

}  // namespace velmix
