/*
 * Blends hashed values at the corners of grid cells into smooth noise, and sums ever finer layers
 * of it into fractal noise.
 */
#include "engine/image/noise.h"

namespace velmix {

float SmoothNoise(float x, float y, int seed) {
  // Rounds down, where the cast alone rounds towards zero: -0.3 gives -1, which leaves 0.7 as the
  // fraction.
  const int left = static_cast<int>(x) - (x < 0);
  const int top = static_cast<int>(y) - (y < 0);
  const auto ease = [](float t) { return t * t * (3 - 2 * t); };
  const float across = ease(x - static_cast<float>(left));
  const auto along = [&](int row) {
    const float first = WhiteNoise(left, row, seed);
    return first + (WhiteNoise(left + 1, row, seed) - first) * across;
  };
  const float upper = along(top);
  return upper + (along(top + 1) - upper) * ease(y - static_cast<float>(top));
}

float FractalNoise(float x, float y, int octaves, int seed) {
  float sum = 0, total = 0, weight = 1;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += weight * SmoothNoise(x, y, seed + octave);
    total += weight;
    weight /= 2;
    // Each layer is turned as well as doubled, or the lattices would line up and show.
    const float turned = 1.6f * x - 1.2f * y;
    y = 1.2f * x + 1.6f * y;
    x = turned;
  }
  // Dividing by the summed weights keeps the range: three layers weigh 1 + 0.5 + 0.25 = 1.75.
  return sum / total;
}

}  // namespace velmix
