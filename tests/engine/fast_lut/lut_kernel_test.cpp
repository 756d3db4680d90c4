/*
 * Compares the LUT kernels with a plain double-precision trilinear look-up and with each other.
 * Probes supplies the colours, Speckles the tables and Exact the expected values; Graded runs one
 * kernel, and ForEachKernel repeats a check for the reference and for each instruction set at
 * hand. Besides accuracy, the tests hold the kernels to exact identity where nothing should change
 * and to staying within the run they are given.
 */
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/color/fast/fast_lut_kernel.h"
#include "engine/color/lut_strip.h"
#include "engine/image/noise.h"

namespace velmix {
namespace {

/// Noise is the hardest table: any error in a weight or an index shows in full.
Bitmap Speckles(Size size) {
  Bitmap picture(size);
  int index = 0;
  for (std::uint8_t& byte : picture.bytes())
    byte = static_cast<std::uint8_t>(WhiteNoise(index++, size.height) * 256);
  return picture;
}

/// The corners of the colour cube, every level on every axis, and a count that fills no vector evenly.
std::vector<Rgba> Probes() {
  std::vector<Rgba> probes;
  const auto level = [](int value) { return static_cast<std::uint8_t>(value); };
  for (int i = 0; i < 8; ++i)
    probes.push_back({level(i & 1 ? 255 : 0), level(i & 2 ? 255 : 0), level(i & 4 ? 255 : 0)});
  // Odd factors modulo 256 take each channel through all 256 levels, in different orders. For i =
  // 100 the pixel is (100, 188, 116, 44).
  for (int i = 0; i < 256; ++i) probes.push_back({level(i), level(i * 7), level(i * 101), level(i * 3)});
  const Bitmap random = Speckles({1501, 1});
  probes.insert(probes.end(), random.pixels().begin(), random.pixels().end());
  return probes;
}

std::array<double, 3> Channels(Rgba pixel) { return {1.0 * pixel.r, 1.0 * pixel.g, 1.0 * pixel.b}; }

/// Sums the lattice points around the colour, each weighted by its nearness on all three axes.
std::array<double, 3> Exact(const Lut& lut, Rgba pixel) {
  // The strip is a row of square tiles, so its height is the number of lattice points per axis.
  const int points = lut.strip.height();
  std::array<double, 3> result = Channels(pixel);
  for (double& channel : result) channel *= 1.0 - lut.contribution;
  for (int corner = 0; corner < 8; ++corner) {
    double weight = lut.contribution;
    int index[3];
    for (int axis = 0; axis < 3; ++axis) {
      // With 3 points, level 100 lies at 100 / 255 * 2 = 0.784, so point 0 weighs 0.216 and point
      // 1 weighs 0.784 on this axis.
      const double position = Channels(pixel)[axis] / 255 * (points - 1);
      index[axis] = static_cast<int>(position) + (corner >> axis & 1);
      weight *= 1 - std::abs(position - index[axis]);
    }
    // At level 255 the upper neighbour's index is one past the last point. Its weight is exactly
    // 0, and skipping it keeps the read inside the strip.
    if (weight == 0) continue;
    // Blue picks the tile, red the column in it and green the row. With 4 points, index (1, 2, 3)
    // is read at x = 1 + 3 * 4 = 13, and at y = 2 from the top or 4 - 1 - 2 = 1 otherwise.
    const Rgba point =
        lut.strip.at(index[0] + index[2] * points, lut.greenFromTop ? index[1] : points - 1 - index[1]);
    for (int channel = 0; channel < 3; ++channel) result[channel] += weight * Channels(point)[channel];
  }
  return result;
}

std::vector<Rgba> Graded(const LutKernel& kernel, const Lut& lut, std::span<const Rgba> in) {
  std::vector<Rgba> out(in.size());
  kernel.Grade(lut, in, out.data());
  return out;
}

/// Calls `check` for the reference, and for the fast kernel on each instruction set of this processor.
void ForEachKernel(const std::function<void(const LutKernel&)>& check) {
  check(ReferenceLutKernel());
  for (const auto target : hwy::SupportedAndGeneratedTargets()) {
    SCOPED_TRACE(hwy::TargetName(target));
    // Limits Highway's dispatch to this one target, so the next call can't pick a better one. The
    // 0 after the loop lifts the limit, which would otherwise carry over to later tests.
    hwy::SetSupportedTargetsForTest(target);
    check(FastLutKernel());
  }
  hwy::SetSupportedTargetsForTest(0);
}

TEST(LutKernel, IsWithinOneLevelOfTheExactLookUpAndOfTheReference) {
  const std::vector<Rgba> probes = Probes();
  for (const int points : {2, 3, 4, 16, 17, 18, 33, 52, 64, 65, 86, 128, 129, 144}) {
    const Bitmap strip = Speckles({points * points, points});
    for (const Lut lut :
         {Lut{strip, 1, true}, Lut{strip, 1, false}, Lut{strip, 0.37f, true}, Lut{strip, 0.999f, false}}) {
      SCOPED_TRACE(testing::Message()
                   << points << " points at " << lut.contribution << ", from top " << lut.greenFromTop);
      const std::vector<Rgba> reference = Graded(ReferenceLutKernel(), lut, probes);
      std::vector<std::array<double, 3>> exact;
      for (const Rgba probe : probes) exact.push_back(Exact(lut, probe));

      ForEachKernel([&](const LutKernel& kernel) {
        const std::vector<Rgba> graded = Graded(kernel, lut, probes);
        double offExact = 0, offReference = 0;
        for (std::size_t i = 0; i < probes.size(); ++i) {
          // Alpha is not graded and must pass through bit for bit.
          ASSERT_EQ(graded[i].a, probes[i].a);
          for (int channel = 0; channel < 3; ++channel) {
            const double level = Channels(graded[i])[channel];
            offExact = std::max(offExact, std::abs(level - exact[i][channel]));
            offReference = std::max(offReference, std::abs(level - Channels(reference[i])[channel]));
          }
        }
        EXPECT_LE(offExact, 0.6);  // half a level of that is the rounding to 8 bits
        // Both are whole levels, each within 0.6 of the exact value, so they can differ by at most
        // 1.
        EXPECT_LE(offReference, 1);
      });
    }
  }
}

TEST(LutKernel, ChangesNoBitAtStrengthZeroOrThroughANeutralStrip) {
  const std::vector<Rgba> probes = Probes();
  const Bitmap wild = Speckles({25, 5});
  const Bitmap& neutral = *NeutralLutStrip();
  ForEachKernel([&](const LutKernel& kernel) {
    // Strength 0 must hide even a noisy table, and a neutral one must do nothing at full or half
    // strength. The comparison is exact and includes alpha.
    for (const Lut lut : {Lut{wild, 0}, Lut{neutral, 1}, Lut{neutral, 0.5f}}) {
      EXPECT_TRUE(Graded(kernel, lut, probes) == probes);
    }
  });
}

TEST(LutKernel, GradesAnyRunInPlaceAndTouchesNothingBesideIt) {
  const std::vector<Rgba> probes = Probes();
  const Bitmap strip = Speckles({25, 5});
  ForEachKernel([&](const LutKernel& kernel) {
    const std::vector<Rgba> graded = Graded(kernel, {strip}, probes);
    for (const std::size_t count : {0, 1, 15, 16, 17, 256, 273}) {
      std::vector<Rgba> expected = probes, actual = probes;
      // The run starts at pixel 3, so it begins away from the buffer's start and has neighbours on
      // both sides. The counts lie around 16 and 256, and 0 must write nothing. The expected
      // pixels come from one pass over the whole buffer, so a pixel's result may not depend on
      // where its run begins.
      std::copy_n(&graded[3], count, &expected[3]);
      kernel.Grade({strip}, {&actual[3], count}, &actual[3]);
      EXPECT_TRUE(actual == expected) << count << " pixels";
    }
  });
}

}  // namespace
}  // namespace velmix
