/*
 * Keeps the shader's properties under their names and grades pictures by them. The setters store
 * raw values, `settings` brings them into range, and `Apply` decides from one such snapshot
 * whether to hand back the source, only turn it, or grade it as well.
 */
#include "engine/color/material.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/color/grade_picture.h"
#include "engine/color/lut_strip.h"
#include "engine/engine.h"

namespace velmix {
namespace {

using namespace lut_shader;

void Expect(std::string_view name, std::string_view known) {
  if (name != known)
    throw std::invalid_argument(fmt::format("the LUT shader has no \"{}\" of that kind", name));
}

/// Whichever of two members `name` stands for.
template <typename T>
T& Named(std::string_view name, std::string_view firstName, T& first, std::string_view secondName,
         T& second) {
  // A name that is not the first must be the second, so an unknown one throws before anything is
  // read or written.
  if (name == firstName) return first;
  Expect(name, secondName);
  return second;
}

int QuarterTurns(float radians) {
  // NaN or infinity would reach the cast below as NaN, and converting that to int is undefined.
  if (!std::isfinite(radians)) return 0;
  // The remainder is taken before the cast, so that a huge angle cannot overflow the int. `fmod`
  // keeps the sign: minus a quarter turn gives -1, and the 4 added below makes it 3.
  const double turns = std::fmod(std::round(radians / (std::numbers::pi / 2)), 4);
  return (static_cast<int>(turns) + 4) % 4;
}

bool ChangesColours(const Material::Settings& settings) {
  if (!settings.strip || !IsLutStrip(*settings.strip) || settings.contribution == 0) return false;
  // The neutral strip changes nothing only when green is read from the top. From the bottom it
  // inverts green, so it has to be graded like any other.
  return !(settings.strip == NeutralLutStrip() && settings.greenFromTop);
}

}  // namespace

void Material::SetTexture(std::string_view name, TexturePtr texture) {
  Expect(name, kLutTex);
  strip_ = std::move(texture);
}

TexturePtr Material::GetTexture(std::string_view name) const {
  Expect(name, kLutTex);
  return strip_;
}

void Material::SetFloat(std::string_view name, float value) {
  Named(name, kLutContribution, contribution_, kRotate, rotation_) = value;
}

float Material::GetFloat(std::string_view name) const {
  return Named(name, kLutContribution, contribution_, kRotate, rotation_);
}

void Material::EnableKeyword(std::string_view keyword) {
  Named(keyword, kGreenInverse, greenInverse_, kGreenDirect, greenDirect_) = true;
}

void Material::DisableKeyword(std::string_view keyword) {
  Named(keyword, kGreenInverse, greenInverse_, kGreenDirect, greenDirect_) = false;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return Named(keyword, kGreenInverse, greenInverse_, kGreenDirect, greenDirect_);
}

// The inverse keyword alone sets the green direction, so it wins when both are on.
Material::Settings Material::settings() const {
  return {.strip = strip_ ? strip_->bitmap() : nullptr,
          .contribution = contribution_ > 0 ? std::min(contribution_, 1.0f) : 0,  // NaN too reads as 0
          .greenFromTop = greenInverse_,
          .quarterTurns = QuarterTurns(rotation_)};
}

SharedBitmap Material::Apply(const SharedBitmap& source, Engine& engine) {
  if (!source || source->size().empty()) return source;
  // The snapshot also holds on to the strip, which `lut` below only refers to.
  const Settings now = settings();
  const auto render = [&](const Lut* lut) {
    const LutKernel* fast = engine.host().lutKernel;
    return Share(GradePicture(*source, lut, now.quarterTurns, fast ? *fast : ReferenceLutKernel(),
                              engine.pixelWorkers()));
  };
  if (!ChangesColours(now)) return now.quarterTurns == 0 ? source : render(nullptr);
  const Lut lut{*now.strip, now.contribution, now.greenFromTop};
  return render(&lut);
}

}  // namespace velmix
