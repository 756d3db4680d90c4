// velmix-icon SIDE FILE: writes the app's icon as a PNG, for the build.

#include "app/icon/app_icon.h"
#include "desktop/image/png_writer.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"

int main(int argc, char** argv) {
  using namespace velmix;
  const auto side = argc == 3 ? ParseInteger(argv[1]) : std::nullopt;
  if (!side) return 2;
  const auto png = WritePng(AppIcon(static_cast<int>(*side)));
  const auto written = png ? WriteFile(argv[2], *png) : png.error();
  if (!written) Log(written.error());
  return written ? 0 : 1;
}
