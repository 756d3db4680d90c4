#include "catalogue/looks/downloads.h"

#include <fmt/core.h>

#include "catalogue/cube/cube_parser.h"
#include "catalogue/formats/links.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/web.h"

namespace velmix {
namespace {

Task<Result<TexturePtr>> Fetch(Engine& engine, Result<std::string> url, int maxSide, SizeCheck check) {
  if (!url) co_return url.error();
  co_return co_await engine.web().GetTexture(*url, maxSide, std::move(check));
}

}  // namespace

SizeCheck FitsPlace(int side) {
  return [largest = static_cast<long long>(side) * kLargestScaleDown](Size size) -> Result<> {
    if (size.width <= largest && size.height <= largest) return {};
    return Error{fmt::format("{} by {} pixels is too large a picture for its place, which takes at most {}",
                             size.width, size.height, largest)};
  };
}

Result<> HasLookShape(Size size) {
  const int points = size.height;
  if (points >= kSmallestCube && points <= kLargestCube && size.width == points * points) return {};
  return Error{fmt::format("{} by {} pixels is not a look: a strip of N points is N*N by N, N from {} to {}",
                           size.width, size.height, kSmallestCube, kLargestCube)};
}

Task<Result<TexturePtr>> FetchThumbnail(Engine& engine, std::string catalogueHost, std::string link) {
  const SizeCheck fits = FitsPlace(kLargestThumbnail);
  auto thumbnail = co_await Fetch(engine, CatalogueUrl(catalogueHost, link), kLargestThumbnail, fits);
  if (!thumbnail) Log(thumbnail.error());
  co_return thumbnail;
}

Task<Result<TexturePtr>> FetchLook(Engine& engine, std::string catalogueHost, std::string link) {
  const bool isOwnLook = link == OwnLookPath(engine.folders());
  const auto url = isOwnLook ? Result<std::string>("file://" + link) : CatalogueUrl(catalogueHost, link);
  const SizeCheck isStrip = HasLookShape;
  auto look = co_await Fetch(engine, url, 0, isStrip);
  if (!look) Log(look.error());
  co_return look;
}

std::string LabelOf(std::string_view link) {
  const std::string_view name = LastSegment(link);
  return ReplaceAll(ReplaceAll(name.substr(0, name.rfind('.')), "-", " "), "_", " ");
}

}  // namespace velmix
