/*
 * Makes the input for the benchmarks: a synthetic photo, a colour look, settings text and a
 * temporary folder. The pictures are computed from noise and formulas, so no image files have to
 * be at hand.
 */
#include "bench/support/workload.h"

#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/color/lut_strip.h"
#include "engine/image/noise.h"
#include "engine/io/files.h"

namespace velmix::bench {

Bitmap PhotographicFrame(Size size) {
  Bitmap frame(size);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      // The pattern is tied to pixels and not to the frame's size, so a larger frame shows more of
      // it and not the same enlarged.
      const float u = x / 400.0f, v = y / 400.0f;
      // Each band of this noise is one "object", with a hard edge and a colour of its own.
      const int object = static_cast<int>(FractalNoise(u, v, 4) * 14);
      // The first term is constant within an object, the second drifts slowly across the frame,
      // and the weights add up to 1.
      const auto channel = [&](int seed) {
        return 0.45f * WhiteNoise(object, seed) + 0.35f * SmoothNoise(u, v, seed) + 0.2f;
      };
      const float light = 0.15f + 1.1f * SmoothNoise(u * 1.5f, v * 1.5f, 20);
      const float texture = 1 + (FractalNoise(u * 30, v * 30, 3, 30) - 0.5f) * WhiteNoise(object, 9);
      // Differs from pixel to pixel like sensor grain. Taking away 0.5 lets it darken as well as
      // brighten.
      const Rgb noise = Rgb{WhiteNoise(x, y, 1), WhiteNoise(x, y, 2), WhiteNoise(x, y, 3)} - Rgb::Grey(0.5f);
      frame.at(x, y) = ToPixel(Rgb{channel(11), channel(12), channel(13)} * light * texture + noise * 0.02f);
    }
  }
  return frame;
}

Bitmap FilmLook(int points) {
  return BakeLutStrip(points, [](Rgb in) {
    const Rgb contrasty =
        Mix(in, Rgb{SmoothStep(0, 1, in.r), SmoothStep(0, 1, in.g), SmoothStep(0, 1, in.b)}, 0.5f);
    // Luma blends two tints: black gets the first, with less red and more blue, and white the
    // second, which is the warm one.
    return contrasty + Mix(Rgb{-0.06f, 0.03f, 0.08f}, Rgb{0.08f, 0.01f, -0.09f}, Luma(in));
  });
}

std::string CatalogueSettings(std::string_view catalogueHost) {
  return fmt::format(R"([catalogue]
host = "{}"
separator = "ab"
list_service_separator = "abcdefghijk"
categories_path = "/categories")",
                     catalogueHost);
}

Scratch::Scratch() : path_(std::filesystem::temp_directory_path() / "velmix-bench-XXXXXX") {
  // mkdtemp replaces the X's in `path_` itself, so afterwards it holds the real name of the
  // folder.
  if (!mkdtemp(path_.data())) throw std::runtime_error("can't make " + path_);
}

Scratch::~Scratch() {
  // With an error code remove_all reports failure without throwing, which would end the program in
  // a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string Scratch::Write(std::string_view name, ByteView content) const {
  std::string file = path_ + "/" + std::string(name);
  if (auto written = WriteFile(file, content); !written) throw std::runtime_error(written.error().message);
  return file;
}

}  // namespace velmix::bench
