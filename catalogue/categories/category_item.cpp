#include "catalogue/categories/category_item.h"

#include <algorithm>

#include "catalogue/categories/category_panel.h"
#include "catalogue/formats/links.h"
#include "catalogue/looks/chosen_templates.h"
#include "catalogue/looks/downloads.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/io/web.h"

namespace velmix {
namespace {

/// The side that a row keeps of its cover. At the panel's size, 200 covers would take 500 MB.
constexpr int kRowCover = 320;

int LongerSide(const Texture& picture) { return std::max(picture.size().width, picture.size().height); }

bool IsEmptyFile(const std::string& path) { return static_cast<bool>(ReadFile(path, 0)); }

Result<> WriteJpeg(const std::string& path, const Bitmap& picture, const ImageCodec& codec) {
  const auto jpeg = codec.EncodeJpeg(picture);
  if (!jpeg) return jpeg.error();
  return WriteFile(path, *jpeg);
}

}  // namespace

Routine contentJson::getJS(JsonNode category) {
  const std::string link = ReadText(*category, "LinkThumbnail");
  myJson = category;
  thumbUrl = CachePath(engine().folders(), link).value_or("");
  gifThumbnail = settings_.catalogueHost + ReadText(*category, "LinkGifThumbnail");
  desName->text = ReadText(*category, "Name");
  filled.Emit(*category);

  const bool cached = co_await UseCachedThumbnail();
  if (!cached) co_await DownloadThumbnail(link);
}

Task<bool> contentJson::UseCachedThumbnail() {
  if (!FileExists(thumbUrl)) co_return false;
  if (IsEmptyFile(thumbUrl)) {
    RemoveFile(thumbUrl);  // the next build fetches it
    co_return true;
  }
  const auto cached = co_await web().GetTexture("file://" + thumbUrl, kRowCover);
  if (cached) thumb->Show(*cached);
  co_return static_cast<bool>(cached);
}

Routine contentJson::DownloadThumbnail(std::string link) {
  const auto thumbnail = co_await FetchThumbnail(engine(), settings_.catalogueHost, link);
  if (!thumbnail) co_return;
  thumb->Show(*thumbnail);
  if (thumbUrl.empty()) co_return;

  auto caching =
      engine().InBackground([path = thumbUrl, picture = (*thumbnail)->bitmap(),
                             &codec = engine().imageCodec()] { return WriteJpeg(path, *picture, codec); });
  const auto written = co_await caching;
  if (!written) {
    Log(written.error());
  } else if (LongerSide(**thumbnail) > kRowCover) {
    co_await UseCachedThumbnail();
  }
}

void contentJson::onClikkkk() {
  ChooseTemplatesOf(*myJson, globals());
  const Handle panel(globals().Get(global::myPhotoPanel)->Get<CategoryPanel>());
  panel->Open({.name = ReadText(*myJson, "Name"),
               .description = ReadText(*myJson, "Des"),
               .thumbnail = thumb->texture,
               .templates = NodeIn(myJson, Member(*myJson, "ListTemplate"))});
  if (thumb->texture && LongerSide(*thumb->texture) == kRowCover)
    panel->StartRoutine(panel->Sharpen("file://" + thumbUrl));
}

}  // namespace velmix
