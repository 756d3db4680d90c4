#pragma once

#include <functional>
#include <vector>

#include "engine/color/rgb.h"

// The steps that looks are made of. A recipe lists them in the order in which a colourist would apply them:
//
//     const Recipe warmFilm = {WhiteBalance(0.3f), Contrast(0.25f), Hue(kGreens, {.turn = -15}),
//     Fade(0x0C0806)}; Bitmap strip = BakeLutStrip(33, Chain(warmFilm));
//
// Every step is smooth, so a look does not band between lattice points.

namespace velmix::grading {

using Step = std::function<Rgb(Rgb)>;
using Recipe = std::vector<Step>;

/// The steps one after the other.
Step Chain(Recipe recipe);

// Light.

/// In stops. Brightening rolls the highlights off instead of clipping them.
Step Exposure(float stops);
/// Each from about -1 to 1: blue to amber, and green to magenta. Keeps a grey's brightness.
Step WhiteBalance(float warmth, float tint = 0);

// Tone.

/// An S-curve through black, `pivot` and white. 1 doubles the slope at the pivot, and -1 halves it.
Step Contrast(float amount, float pivot = 0.46f);
/// (input, output) pairs with rising inputs from 0 to 1, joined smoothly and without overshoot.
using CurvePoints = std::vector<Vec2>;
Step Curve(const CurvePoints& all);
Step Curves(const CurvePoints& red, const CurvePoints& green, const CurvePoints& blue);
/// The three wheels, as offsets from neutral: they move the shadows, the midtones and the highlights.
Step LiftGammaGain(Rgb lift, Rgb gamma, Rgb gain);
/// Moves black and white to these colours (0xRRGGBB), as on a matte print.
Step Fade(std::uint32_t black, std::uint32_t white = 0xFFFFFF);

// Colour. Hues are degrees on the colour wheel: 0 is red, 120 green and 240 blue.

/// 0 is grey, and 1 changes nothing.
Step Saturation(float factor);
/// Saturation that acts on muted colours and spares those that are vivid already.
Step Vibrance(float factor);

struct Tint {
  float hue = 0;
  /// 1 is about as strong as a look can bear.
  float amount = 0;
};
/// Tints shadows and highlights apart, and keeps brightness, pure black and pure white.
Step SplitTone(Tint shadows, Tint highlights);

/// A stretch of the colour wheel. Its effect fades to nothing at `reach` degrees from the centre.
struct HueRange {
  float centre, reach;
};
inline constexpr HueRange kReds{355, 35}, kOranges{28, 40}, kGreens{105, 70}, kBlues{210, 65};

struct HueChange {
  float saturation = 1;
  /// Degrees. Keep it under half the range's reach, or hues swap places.
  float turn = 0;
  /// From about -1 to 1. Vivid colours move most.
  float brightness = 0;
};
Step Hue(HueRange range, HueChange change);
/// Drains the colour from all but one range.
Step KeepOnly(HueRange range);
/// Applies `step` in full to all but the colours of skin, of which it spares the given share.
Step SparingSkin(Step step, float share = 0.6f);

/// Black and white through a coloured filter: the weights of the three channels, which should add up to 1.
Step Monochrome(Rgb weights = {0.3f, 0.59f, 0.11f});
/// Replaces colour by brightness mapped onto three inks (0xRRGGBB), as toning a print does.
Step Tritone(std::uint32_t shadows, std::uint32_t midtones, std::uint32_t highlights, float amount = 1);
/// Each output channel as a weighted sum of the input's.
Step ChannelMixer(Rgb red, Rgb green, Rgb blue);

}  // namespace velmix::grading
