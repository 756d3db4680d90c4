#include "catalogue/categories/category_item.h"

#include <algorithm>

#include "catalogue/categories/category_panel.h"
#include "catalogue/categories/cover_cache.h"
#include "catalogue/formats/links.h"
#include "catalogue/looks/chosen_templates.h"
#include "catalogue/looks/downloads.h"
#include "common/cached_files.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/io/web.h"
#include "engine/ui/scroll_list.h"

namespace velmix {
namespace {

/// The side that a row keeps of its cover. At the panel's size, 200 covers would take 500 MB.
constexpr int kRowCover = 320;

int LongerSide(const Texture& picture) { return std::max(picture.size().width, picture.size().height); }

bool IsEmptyFile(const std::string& path) { return static_cast<bool>(ReadFile(path, 0)); }

Result<> WriteJpeg(const std::string& path, const std::string& url, const Bitmap& picture,
                   const ImageCodec& codec) {
  const auto jpeg = codec.EncodeJpeg(picture);
  if (!jpeg) return jpeg.error();
  return StoreCover(path, url, *jpeg);
}

/// Returns what the row keeps: the whole cover only if it could not be cached. It is one job, so that the
/// large pictures of a long list never wait in a queue.
Result<Bitmap> CacheCover(ByteView file, const std::string& path, const std::string& url,
                          const ImageCodec& codec, const std::stop_token& stop) {
  auto cover = DecodeIf(codec, file, FitsPlace(kLargestThumbnail), kLargestThumbnail, stop);
  if (!cover || path.empty()) return cover;
  const auto written = WriteJpeg(path, url, *cover, codec);
  if (written) return codec.Decode(file, kRowCover, stop);
  Log(written.error());
  return cover;
}

}  // namespace

Routine contentJson::getJS(JsonNode category, std::string coverPath) {
  const std::string link = ReadText(*category, "LinkThumbnail");
  myJson = category;
  thumbUrl = std::move(coverPath);
  gifThumbnail = settings_.catalogueHost + ReadText(*category, "LinkGifThumbnail");
  desName->text = ReadText(*category, "Name");
  filled.Emit(*category);

  // A long list would hold hundreds of covers, so only the rows near the view keep theirs, with some slack
  // so that a row that rocks at the edge is not read again and again.
  for (;;) {
    co_await Until([this] { return NearView(object(), 1); });
    // After a fast scroll the rows that the list stops at ask last, and yet those in view come first.
    const auto inView = std::make_shared<std::atomic<bool>>(NearView(object(), 0));
    RoutineHandle loading = StartRoutine(LoadThumbnail(link, inView));
    co_await Until([&loading, &inView, this] {
      inView->store(NearView(object(), 0));
      return !loading.running() || !NearView(object(), 2);
    });
    if (loading.running()) {
      // A fast scroll passes hundreds of rows, whose covers would hold the ones in view back and pile up in
      // memory. So a row that has passed gives up the download, the queued file and the decode.
      loading.Stop();
      continue;
    }
    if (!thumb->texture) co_return;  // the next build tries again
    co_await Until([this] { return !NearView(object(), 2); });
    thumb->Show(nullptr);
  }
}

Routine contentJson::LoadThumbnail(std::string link, std::shared_ptr<const std::atomic<bool>> inView) {
  const bool cached = co_await UseCachedThumbnail();
  if (!cached) co_await DownloadThumbnail(std::move(link), std::move(inView));
}

Task<bool> contentJson::UseCachedThumbnail() {
  // What another catalogue left under the same name is fetched anew.
  const auto url = CatalogueUrl(settings_.catalogueHost, ReadText(*myJson, "LinkThumbnail"));
  if (!url || thumbUrl.empty() || !IsCachedFrom(thumbUrl, CacheKind::kCover, *url)) co_return false;
  if (IsEmptyFile(thumbUrl)) {
    RemoveCachedFile(thumbUrl);  // the next build fetches it
    co_return true;
  }
  // The cache holds the panel's cover, but an older version kept the cover as it came.
  const auto cached =
      co_await LoadCachedCover(engine(), thumbUrl, *url, kRowCover, FitsPlace(kLargestThumbnail));
  if (!cached) {
    Log(cached.error());  // and it is fetched again
    co_return false;
  }
  thumb->Show(*cached);
  co_return true;
}

Routine contentJson::DownloadThumbnail(std::string link, std::shared_ptr<const std::atomic<bool>> inView) {
  const auto url = CatalogueUrl(settings_.catalogueHost, link);
  if (!url) co_return Log(url.error());
  WebRequest request{.url = *url, .background = true};  // nobody has asked for it
  auto file = co_await web().Send(std::move(request));
  if (!file) co_return Log(file.error());

  auto caching = engine().InBackground(
      [file = std::move(*file), path = thumbUrl, url = *url, &codec = engine().imageCodec()](
          std::stop_token stop) { return CacheCover(file, path, url, codec, stop); },
      Engine::Lane::kServer, std::move(inView));
  auto cover = co_await caching;
  if (!cover) co_return Log(Error{*url + ": " + cover.error().message});
  thumb->Show(MakeTexture(std::move(*cover)));
}

void contentJson::onClikkkk() {
  ChooseTemplatesOf(*myJson, globals());
  const Handle panel(globals().Get(global::myPhotoPanel)->Get<CategoryPanel>());
  panel->Open({.name = ReadText(*myJson, "Name"),
               .description = ReadText(*myJson, "Des"),
               .thumbnail = thumb->texture,
               .templates = NodeIn(myJson, Member(*myJson, "ListTemplate"))});
  const auto url = CatalogueUrl(settings_.catalogueHost, ReadText(*myJson, "LinkThumbnail"));
  if (thumb->texture && LongerSide(*thumb->texture) == kRowCover && url && !thumbUrl.empty())
    panel->StartRoutine(panel->Sharpen(thumbUrl, *url));
}

}  // namespace velmix
