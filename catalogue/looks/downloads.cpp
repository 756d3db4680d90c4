#include "catalogue/looks/downloads.h"

#include "catalogue/formats/links.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/color/lut_strip.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/web.h"

namespace velmix {
namespace {

Task<Result<TexturePtr>> Fetch(Engine& engine, Result<std::string> url, int maxSide) {
  if (!url) co_return url.error();
  co_return co_await engine.web().GetTexture(*url, maxSide);
}

}  // namespace

Task<Result<TexturePtr>> FetchThumbnail(Engine& engine, std::string catalogueHost, std::string link) {
  auto thumbnail = co_await Fetch(engine, CatalogueUrl(catalogueHost, link), kLargestThumbnail);
  if (!thumbnail) Log(thumbnail.error());
  co_return thumbnail;
}

Task<Result<TexturePtr>> FetchLook(Engine& engine, std::string catalogueHost, std::string link) {
  const bool isOwnLook = link == OwnLookPath(engine.folders());
  const auto url = isOwnLook ? Result<std::string>("file://" + link) : CatalogueUrl(catalogueHost, link);
  auto look = co_await Fetch(engine, url, 0);
  if (look && !IsLutStrip(*(*look)->bitmap())) look = Error{link + " is not a look"};
  if (!look) Log(look.error());
  co_return look;
}

std::string LabelOf(std::string_view link) {
  const std::string_view name = LastSegment(link);
  return ReplaceAll(ReplaceAll(name.substr(0, name.rfind('.')), "-", " "), "_", " ");
}

}  // namespace velmix
