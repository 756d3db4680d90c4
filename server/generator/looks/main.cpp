/*
 * Writes the bundle of looks into the folder named by the one argument, and exits with 2 on wrong
 * usage, 1 when writing fails and 0 otherwise.
 */
#include <fmt/core.h>

#include <cstdio>

#include "desktop/qt/qt_image_codec.h"
#include "desktop/qt/qt_runtime.h"
#include "server/generator/looks/bundle.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fmt::print(stderr, "usage: velmix-make-looks DATA_FOLDER\n");
    return 2;
  }
  // Before the workers code their pictures.
  const velmix::QtRuntime qt("velmix-make-looks", velmix::QtRuntime::Display::kNone);
  const auto written = velmix::looks::WriteBundle(argv[1], velmix::QtImageCodec());
  if (!written) fmt::print(stderr, "velmix-make-looks: {}\n", written.error().message);
  return written ? 0 : 1;
}
