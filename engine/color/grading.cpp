/*
 * Builds colour adjustments as closures that take one colour and return another. Each factory
 * works out its constants, spline slopes and tint offsets once, so that the returned step only has
 * to evaluate them. Tone steps go through OnEachChannel, while the hue-based ones measure a colour
 * with ToPolar and blend or rebuild it around its luma. Results are not clamped between steps, and
 * Chain feeds each one into the next.
 */
#include "engine/color/grading.h"

#include <cmath>
#include <numbers>

namespace velmix::grading {
namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180;
constexpr float kRoot3 = std::numbers::sqrt3_v<float>;
constexpr float kDisplayGamma = 2.2f;

float Unit(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Dot(Rgb a, Rgb b) { return a.r * b.r + a.g * b.g + a.b * b.b; }

// Clamps what goes into the curves but not what comes out, so a curve may rely on an input from 0
// to 1. The three functions must have the same type, which holds for closures made by one lambda
// expression.
template <typename Function>
Step OnEachChannel(Function red, Function green, Function blue) {
  return [=](Rgb in) { return Rgb{red(Unit(in.r)), green(Unit(in.g)), blue(Unit(in.b))}; };
}

/// A colour's place on the colour wheel, apart from its brightness. A pure primary has a chroma of 1.
struct Polar {
  float hue, chroma;
};

Polar ToPolar(Rgb colour) {
  // Red lies at 0 degrees, green at 120 and blue at -120. A grey gives zero for both x and y, and
  // so a hue of 0 that means nothing.
  const float x = colour.r - (colour.g + colour.b) / 2;
  const float y = (colour.g - colour.b) * kRoot3 / 2;
  return {std::atan2(y, x) / kDegree, std::sqrt(x * x + y * y)};
}

/// What to add to a grey to give it this hue and chroma, and leave its luma.
Rgb ToOffset(Polar polar) {
  const float x = polar.chroma * std::cos(polar.hue * kDegree);
  const float y = polar.chroma * std::sin(polar.hue * kDegree);
  // Inverts ToPolar: red carries x, and the difference between green and blue carries y. Taking
  // the same grey off all channels changes neither.
  const Rgb colour{x, y / kRoot3, -y / kRoot3};
  return colour - Rgb::Grey(Luma(colour));
}

float Membership(HueRange range, float hue) {
  // The remainder gives the shorter way round the wheel: hues of 350 and 10 are 20 degrees apart,
  // not 340. The share falls from 1 at the centre to 0 at the reach.
  return SmoothStep(range.reach, 0, std::abs(std::remainder(hue - range.centre, 360.0f)));
}

Rgb Saturate(Rgb colour, float factor) { return Mix(Rgb::Grey(Luma(colour)), colour, factor); }

/// Multiplies the light by `gain`. Above 1 the gain tapers off, so that white stays white.
auto Amplifier(float gain) {
  const float encodedGain = std::pow(gain, 1 / kDisplayGamma);
  return [=](float level) {
    if (gain <= 1) return level * encodedGain;
    // In terms of light this is gain * L / (1 + (gain - 1) * L). With a gain of 2, black stays at
    // 0, a half becomes two thirds and 1 stays at 1.
    return level * encodedGain / std::pow(1 + (gain - 1) * std::pow(level, kDisplayGamma), 1 / kDisplayGamma);
  };
}

/// A cubic Hermite spline whose slopes are harmonic means, which keeps it from overshooting.
auto Spline(const CurvePoints& points) {
  // Needs at least two points, with x rising strictly, because each secant divides by the distance
  // between neighbours.
  const std::size_t last = points.size() - 1;
  const auto secant = [&](std::size_t i) {
    return (points[i + 1].y - points[i].y) / (points[i + 1].x - points[i].x);
  };
  std::vector<float> slopes{secant(0)};
  for (std::size_t i = 1; i < last; ++i) {
    const float before = secant(i - 1), after = secant(i);
    // Secants of 1 and 3 give a slope of 1.5. Where the curve turns or runs flat the slope is 0,
    // so the point itself stays the extreme.
    slopes.push_back(before * after > 0 ? 2 * before * after / (before + after) : 0);
  }
  slopes.push_back(secant(last - 1));

  return [=](float x) {
    std::size_t i = 0;
    while (i + 1 < last && x > points[i + 1].x) ++i;
    const float width = points[i + 1].x - points[i].x;
    const float t = (x - points[i].x) / width;
    // The second term vanishes at both ends, so the curve passes through its points. There the
    // smooth step is flat, which leaves exactly the chosen slopes.
    return Mix(points[i].y, points[i + 1].y, SmoothStep(0, 1, t)) +
           width * t * (1 - t) * ((1 - t) * slopes[i] - t * slopes[i + 1]);
  };
}

}  // namespace

Step Chain(Recipe recipe) {
  return [steps = std::move(recipe)](Rgb colour) {
    for (const Step& step : steps) colour = step(colour);
    return colour;
  };
}

Step Exposure(float stops) {
  // One stop doubles the light, so 1 becomes a gain of 2 and -1 a gain of a half.
  const auto amplify = Amplifier(std::exp2(stops));
  return OnEachChannel(amplify, amplify, amplify);
}

Step WhiteBalance(float warmth, float tint) {
  Rgb stops = Rgb{0.6f, 0, -0.8f} * warmth + Rgb{0.2f, -0.3f, 0.2f} * tint;
  // Takes out what the three channels have in common, so that the balance shifts colour rather
  // than exposure.
  stops = stops - Rgb::Grey(Luma(stops));
  return OnEachChannel(Amplifier(std::exp2(stops.r)), Amplifier(std::exp2(stops.g)),
                       Amplifier(std::exp2(stops.b)));
}

Step Contrast(float amount, float pivot) {
  const float slope = std::exp2(amount);
  // Two hyperbolas. Unlike power curves they keep a slope at black and white, and with it the detail there.
  const auto bend = [slope](float t) { return t / (slope - (slope - 1) * t); };
  // Both halves meet at the pivot with a steepness of `slope`. With an amount of 1 and a pivot of
  // 0.5, 0.25 drops to about 0.17 and 0.75 rises to about 0.83. The pivot must stay below 1, or
  // white divides zero by zero.
  const auto curve = [=](float x) {
    return x < pivot ? pivot * bend(x / pivot) : 1 - (1 - pivot) * bend((1 - x) / (1 - pivot));
  };
  return OnEachChannel(curve, curve, curve);
}

Step Curve(const CurvePoints& all) { return Curves(all, all, all); }

Step Curves(const CurvePoints& red, const CurvePoints& green, const CurvePoints& blue) {
  return OnEachChannel(Spline(red), Spline(green), Spline(blue));
}

Step LiftGammaGain(Rgb lift, Rgb gamma, Rgb gain) {
  const auto wheels = [](float black, float middle, float white) {
    // Zeros leave the input as it is. `middle` must stay above -1; at 1 it takes the square root,
    // so 0.25 becomes 0.5.
    return [=](float x) { return Mix(black, 1 + white, std::pow(x, 1 / (1 + middle))); };
  };
  return OnEachChannel(wheels(lift.r, gamma.r, gain.r), wheels(lift.g, gamma.g, gain.g),
                       wheels(lift.b, gamma.b, gain.b));
}

Step Fade(std::uint32_t black, std::uint32_t white) {
  // The gain is counted from 1, so subtracting 1 makes white land exactly on the given colour.
  return LiftGammaGain(Rgb::Hex(black), {}, Rgb::Hex(white) - Rgb::Grey(1));
}

Step Saturation(float factor) {
  return [=](Rgb in) { return Saturate(in, factor); };
}

Step Vibrance(float factor) {
  return [=](Rgb in) {
    // Squared, so that the effect fades quickly as colours get stronger: at a chroma of 0.5 only a
    // quarter of the change is applied.
    const float room = 1 - Unit(ToPolar(in).chroma);
    return Saturate(in, Mix(1.0f, factor, room * room));
  };
}

Step SplitTone(Tint shadows, Tint highlights) {
  const Rgb dark = ToOffset({shadows.hue, shadows.amount});
  const Rgb light = ToOffset({highlights.hue, highlights.amount});
  return [=](Rgb in) {
    const float luma = Unit(Luma(in));
    // The shadow weight comes to 1.6 * luma * shade^3, about 0.17 at its top. Both weights are 0
    // at black and white, which therefore take no tint.
    const float shade = 1 - luma;
    // Two humps, with their tops at a quarter and at three quarters.
    return in + (dark * (shade * shade) + light * (luma * luma)) * (1.6f * luma * shade);
  };
}

Step Hue(HueRange range, HueChange change) {
  return [=](Rgb in) {
    const Polar polar = ToPolar(in);
    const float share = Membership(range, polar.hue);
    if (share == 0) return in;
    // Scaled by chroma, so that greys, whose hue is arbitrary, keep their brightness even when the
    // range covers it.
    const float luma = Luma(in) * (1 + share * change.brightness * polar.chroma);
    return Rgb::Grey(luma) +
           ToOffset({polar.hue + share * change.turn, polar.chroma * Mix(1.0f, change.saturation, share)});
  };
}

Step KeepOnly(HueRange range) {
  // Colours keep their full saturation from a membership of 0.8 upwards, and turn grey outside the
  // range.
  return [=](Rgb in) { return Saturate(in, SmoothStep(0, 0.8f, Membership(range, ToPolar(in).hue))); };
}

Step SparingSkin(Step step, float share) {
  return [share, step = std::move(step)](Rgb in) {
    const Polar polar = ToPolar(in);
    // The chroma factor fades out near-greys, whose hue is too unsteady to tell skin by.
    const float skin = Membership({22, 50}, polar.hue) * SmoothStep(0, 0.2f, polar.chroma);
    return Mix(step(in), in, share * skin);
  };
}

// Equal rows make equal channels. Weights that add up to 1 leave greys unchanged.
Step Monochrome(Rgb weights) { return ChannelMixer(weights, weights, weights); }

Step Tritone(std::uint32_t shadows, std::uint32_t midtones, std::uint32_t highlights, float amount) {
  const Rgb dark = Rgb::Hex(shadows), middle = Rgb::Hex(midtones), light = Rgb::Hex(highlights);
  const auto through = [&](float Rgb::*channel) {
    return CurvePoints{{0, dark.*channel}, {0.5f, middle.*channel}, {1, light.*channel}};
  };
  // Built once here, so that each colour costs only a lookup by its luma.
  const Step inks = Curves(through(&Rgb::r), through(&Rgb::g), through(&Rgb::b));
  return [=](Rgb in) { return Mix(in, inks(Rgb::Grey(Luma(in))), amount); };
}

Step ChannelMixer(Rgb red, Rgb green, Rgb blue) {
  return [=](Rgb in) { return Rgb{Dot(in, red), Dot(in, green), Dot(in, blue)}; };
}

}  // namespace velmix::grading
