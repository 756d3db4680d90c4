/*
 * Builds an address from a link, fetches the picture with a check on its size, and logs what goes
 * wrong before passing the error on. Thumbnails and looks take the same path and differ in the
 * check and the scaling. A look can also be kept as its file: `FetchLookFile` proves that it
 * decodes, and `DecodeLook` later turns the kept bytes into a texture.
 */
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

Result<std::string> LookUrl(const Engine& engine, const std::string& catalogueHost, const std::string& link) {
  // Only a link equal to this one path is read from the disk. Every other link has to pass as a
  // path on the catalogue host.
  if (link == OwnLookPath(engine.folders())) return "file://" + link;
  return CatalogueUrl(catalogueHost, link);
}

}  // namespace

SizeCheck FitsPlace(int side) {
  // Widened before the multiplication, so a large `side` cannot overflow. A side of 1280 allows up
  // to 5120 pixels each way.
  return [largest = static_cast<long long>(side) * kLargestScaleDown](Size size) -> Result<> {
    if (size.width <= largest && size.height <= largest) return {};
    return Error{fmt::format("{} by {} pixels is too large a picture for its place, which takes at most {}",
                             size.width, size.height, largest)};
  };
}

Result<> HasLookShape(Size size) {
  const int points = size.height;
  // The height gives N, and its range is tested before N is squared, so a huge height never
  // reaches the multiplication. For example, a height of 144 needs a width of 20736.
  if (points >= kSmallestCube && points <= kLargestCube && size.width == points * points) return {};
  return Error{fmt::format("{} by {} pixels is not a look: a strip of N points is N*N by N, N from {} to {}",
                           size.width, size.height, kSmallestCube, kLargestCube)};
}

Task<Result<TexturePtr>> FetchThumbnail(Engine& engine, std::string catalogueHost, std::string link,
                                        int side) {
  // The limit follows from the largest place and not from `side`: with a side of 320, a picture
  // 5000 pixels wide is still accepted and scaled down.
  const SizeCheck fits = FitsPlace(kLargestThumbnail);
  auto thumbnail = co_await Fetch(engine, CatalogueUrl(catalogueHost, link), side, fits);
  if (!thumbnail) Log(thumbnail.error());
  co_return thumbnail;
}

Task<Result<TexturePtr>> FetchLook(Engine& engine, std::string catalogueHost, std::string link) {
  const SizeCheck isStrip = HasLookShape;
  auto look = co_await Fetch(engine, LookUrl(engine, catalogueHost, link), 0, isStrip);
  if (!look) Log(look.error());
  co_return look;
}

Task<Result<LookFile>> FetchLookFile(Engine& engine, std::string catalogueHost, std::string link) {
  const auto url = LookUrl(engine, catalogueHost, link);
  if (!url) {
    Log(url.error());
    co_return url.error();
  }
  auto file = co_await engine.web().Get(*url);
  if (!file) {
    Log(file.error());
    co_return file.error();
  }

  // Decoded once, so that only a look that can be put on is offered, and then dropped.
  auto checking = engine.InBackground(
      [&codec = engine.imageCodec(), file = std::move(*file)](std::stop_token stop) mutable {
        // The bytes are moved out only after the decoding has read them. The lambda is `mutable`
        // for that move, because captures are const otherwise and would be copied.
        const auto look = DecodeIf(codec, file, HasLookShape, 0, std::move(stop));
        return look ? Result<Bytes>(std::move(file)) : Result<Bytes>(look.error());
      },
      Engine::Lane::kServer);
  auto checked = co_await checking;
  if (!checked) {
    Log(Error{*url + ": " + checked.error().message});
    co_return checked.error();
  }
  const std::string_view name = LastSegment(*url);
  // Only the last extension goes: "a.b.png" gives "a.b". Without a dot `rfind` gives `npos`, and
  // `substr` keeps the whole name.
  co_return LookFile{.bytes = std::make_shared<const Bytes>(std::move(*checked)),
                     .name = std::string(name.substr(0, name.rfind('.')))};
}

Result<TexturePtr> DecodeLook(const ImageCodec& codec, const LookFile& file) {
  auto look = codec.Decode(*file.bytes);
  if (!look) return Error{file.name + ": " + look.error().message};
  return MakeTexture(std::move(*look), file.name);
}

std::string LabelOf(std::string_view link) {
  const std::string_view name = LastSegment(link);
  // The extension is cut first, and then each dash and underscore becomes a blank:
  // "Warm_tone-2.png" gives "Warm tone 2".
  return ReplaceAll(ReplaceAll(name.substr(0, name.rfind('.')), "-", " "), "_", " ");
}

}  // namespace velmix
