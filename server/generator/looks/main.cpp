#include <fmt/core.h>

#include <cstdio>

#include "desktop/qt/qt_image_codec.h"
#include "server/generator/looks/bundle.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fmt::print(stderr, "usage: velmix-make-looks DATA_FOLDER\n");
    return 2;
  }
  const auto written = velmix::looks::WriteBundle(argv[1], velmix::QtImageCodec());
  if (!written) fmt::print(stderr, "velmix-make-looks: {}\n", written.error().message);
  return written ? 0 : 1;
}
