/*
 * Turns the bundled categories into files. WriteBundle shares the categories out among workers;
 * WriteCategory paints a scene once and scales it; WriteLook bakes a recipe into a strip, from
 * which the thumbnail and the cube are made. The link functions serve both the paths on disk and
 * the entries of the list, so the two agree. The list is written only when each category has
 * succeeded.
 */
#include "server/generator/looks/bundle.h"

#include <fmt/core.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/base/thread_pool.h"
#include "engine/color/cube_text.h"
#include "engine/color/lut_kernel.h"
#include "engine/color/lut_strip.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "server/generator/looks/categories.h"
#include "server/generator/looks/scenes/scenes.h"

namespace velmix::looks {
namespace {

constexpr int kCoverSide = 900;
constexpr int kThumbnailSide = 400;
constexpr int kJpegQuality = 92;

// "Teal and Orange" in "looks" becomes "/looks/Teal-and-Orange.png". The leading slash lets the
// link be appended to the catalogue's folder as it is. Names that differ only in a space or a
// hyphen would share a file.
std::string LinkTo(std::string_view folder, std::string_view name, std::string_view ending) {
  std::string link = fmt::format("/{}/{}{}", folder, name, ending);
  std::ranges::replace(link, ' ', '-');
  return link;
}

std::string CoverLink(const Category& category) { return LinkTo("covers", category.name, "-cover.jpg"); }
std::string ThumbnailLink(const Look& look) { return LinkTo("thumbs", look.name, ".jpg"); }
std::string StripLink(const Look& look) { return LinkTo("looks", look.name, ".png"); }

std::string CategoryList(const std::vector<Category>& categories) {
  using Json = nlohmann::ordered_json;
  Json data = Json::array();
  for (const Category& category : categories) {
    Json templates = Json::array();
    for (const Look& look : category.looks) {
      // The size is read before the push, so the first look of category 70 gets 7001 and the
      // second 7002. Up to 100 looks fit before the numbers reach those of category 71.
      templates.push_back({{"ID", category.id * 100 + templates.size() + 1},
                           {"LinkJsonUrl", StripLink(look)},
                           {"LinkThumbnail", ThumbnailLink(look)}});
    }
    // Sort counts down as the list grows: of nine categories the first gets 9 and the last 1.
    data.push_back({{"ID", category.id},
                    {"IsActive", 1},
                    {"Sort", categories.size() - data.size()},
                    {"Name", category.name},
                    {"Des", category.description},
                    {"NeedBuy", category.showcased},
                    {"LinkThumbnail", CoverLink(category)},
                    {"LinkGifThumbnail", ""},
                    {"ListTemplate", templates}});
  }
  return Json{{"data", data}}.dump(1);
}

// Takes the encoder's result as it comes, so a failed encoding is passed on and no file is
// written.
Result<> Save(const std::string& path, const Result<Bytes>& encoded) {
  if (!encoded) return encoded.error();
  return WriteFile(path, *encoded);
}

Result<> WriteLook(const Look& look, const Bitmap& scene, const std::string& catalogue,
                   const ImageCodec& codec) {
  const Bitmap strip = BakeLutStrip(kLookPoints, grading::Chain(look.recipe));
  Bitmap thumbnail(scene.size());
  // The grading goes through the strip, not the recipe, so the thumbnail shows what the written
  // table gives.
  ReferenceLutKernel().Grade({strip}, scene.pixels(), thumbnail.row(0));

  if (auto saved = Save(catalogue + StripLink(look), codec.EncodePng(strip)); !saved) return saved;
  if (auto saved = Save(catalogue + ThumbnailLink(look), codec.EncodeJpeg(thumbnail, kJpegQuality)); !saved)
    return saved;
  return WriteFile(catalogue + LinkTo("cubes", look.name, ".cube"), AsBytes(CubeText(strip, look.name)));
}

Result<> WriteCategory(const Category& category, const std::string& dataFolder, const ImageCodec& codec) {
  const std::string catalogue = dataFolder + "/catalogue";
  const Bitmap scene = category.paintScene();
  // One category alone may use this scene, or two workers would write the sample picture at the
  // same time.
  if (category.paintScene == painting::OrangeGrove) {
    if (auto saved = Save(dataFolder + "/resources/sample.jpg", codec.EncodeJpeg(scene, kJpegQuality));
        !saved)
      return saved;
  }

  // The codec scales as it decodes.
  const Result<Bytes> original = codec.EncodeJpeg(scene, 100);
  if (!original) return original.error();
  // Cover and thumbnail are both decoded from the full-size original, so neither is scaled from an
  // already reduced picture.
  const Result<Bitmap> cover = codec.Decode(*original, kCoverSide);
  if (!cover) return cover.error();
  const Result<Bitmap> small = codec.Decode(*original, kThumbnailSide);
  if (!small) return small.error();

  for (const Look& look : category.looks) {
    if (auto written = WriteLook(look, *small, catalogue, codec); !written) return written;
  }
  return Save(catalogue + CoverLink(category), codec.EncodeJpeg(*cover, kJpegQuality));
}

}  // namespace

Result<> WriteBundle(const std::string& dataFolder, const ImageCodec& codec) {
  const std::vector<Category>& categories = BundledCategories();
  // Each category has its own slot, made before the workers start, so they need no lock to report.
  std::vector<Result<>> results(categories.size());
  ThreadPool workers(static_cast<int>(std::thread::hardware_concurrency()));
  workers.ParallelFor(static_cast<int>(categories.size()), 1, [&](int index, int) {
    results[index] = WriteCategory(categories[index], dataFolder, codec);
  });
  // The failure returned is the first in the order of the categories, whichever happened first in
  // time.
  for (const Result<>& result : results) {
    if (!result) return result;
  }
  return WriteFile(dataFolder + "/catalogue/lists/categories.json", AsBytes(CategoryList(categories)));
}

}  // namespace velmix::looks
