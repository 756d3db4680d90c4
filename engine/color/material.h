#pragma once

#include <memory>
#include <string_view>

#include "engine/image/texture.h"

namespace velmix {

class Engine;

/// The properties and keywords of the 2D LUT shader.
namespace lut_shader {

/// The look, as a strip N * N pixels wide and N high. Without one the picture keeps its colours.
inline constexpr std::string_view kLutTex = "_LutTex";
/// 0 leaves the picture as it is, 1 applies the whole look. Starts at 1.
inline constexpr std::string_view kLutContribution = "_LutContribution";
/// Radians clockwise, snapped to quarter turns. Starts at 0.
inline constexpr std::string_view kRotate = "_Rotate";
/// Green 0 is the strip's top row with the first, and its bottom row with the second. Both start off, which
/// reads as the second.
inline constexpr std::string_view kGreenInverse = "_LUTGREENDIR_INVERSE";
inline constexpr std::string_view kGreenDirect = "_LUTGREENDIR_DIRECT";

}  // namespace lut_shader

/// Grades and turns the picture of an image, with the 2D LUT shader. It is changed in place, so every image
/// that shares it changes with it. An unknown name throws. Main thread only.
class Material {
 public:
  /// All that decides what `Apply` gives: equal settings give equal pictures.
  struct Settings {
    SharedBitmap strip;
    float contribution = 1;
    bool greenFromTop = false;
    int quarterTurns = 0;

    friend bool operator==(const Settings&, const Settings&) = default;
  };

  void SetTexture(std::string_view name, TexturePtr texture);
  TexturePtr GetTexture(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  Settings settings() const;

  /// The picture graded and turned, on the engine's pixel workers. Alpha is kept. With nothing to do, or a
  /// texture that is not a strip, the colours are unchanged bit for bit, and no copy is made unless it turns.
  SharedBitmap Apply(const SharedBitmap& source, Engine& engine);

 private:
  TexturePtr strip_;
  float contribution_ = 1;
  float rotation_ = 0;
  bool greenInverse_ = false;
  bool greenDirect_ = false;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace velmix
