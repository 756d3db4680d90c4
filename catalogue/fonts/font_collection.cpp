/*
 * Loads the fonts, from a packaged folder or from an online bundle, and makes a label for each.
 * checkFont starts either LoadPackaged or fontOnline, and the latter has FetchFonts try the cached
 * bundle before it downloads one. Both hand their result to Show, which either emits failed or
 * fills listFont and runs fontLoader. Files are read and unpacked in background jobs, while
 * LoadFonts runs after those jobs have been awaited. The global FontisLoaded is set once the
 * labels are ready.
 */
#include "catalogue/fonts/font_collection.h"

#include <algorithm>
#include <filesystem>

#include "ads/services/check_version.h"
#include "catalogue/fonts/font_bundle.h"
#include "catalogue/formats/links.h"
#include "catalogue/formats/list.h"
#include "common/cached_files.h"
#include "common/globals.h"
#include "common/working_files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/web.h"
#include "engine/render/painter.h"
#include "engine/ui/text.h"

namespace velmix {
namespace {

using Fonts = Result<std::vector<FontPtr>>;

/// In the order of their names.
std::vector<FontFile> ReadFontFolder(const std::string& folder) {
  std::vector<FontFile> files;
  std::error_code missing;
  // With an error code passed in, a folder that can't be opened gives an empty range instead of an
  // exception. LoadFonts then reports that no font could be read.
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
    auto name = FontNameOf(entry.path().string());
    if (!name) continue;
    if (auto bytes = ReadFile(entry.path().string())) {
      files.push_back({std::move(*name), std::move(*bytes)});
    } else {
      Log(bytes.error());
    }
  }
  // A directory is listed in no particular order, so sorting keeps the list the same from one
  // start to the next.
  std::ranges::sort(files, {}, &FontFile::name);
  return files;
}

Fonts LoadFonts(Painter& painter, const std::vector<FontFile>& files) {
  std::vector<FontPtr> fonts;
  for (const FontFile& file : files) {
    if (auto font = painter.LoadFont(file.name, file.bytes)) {
      fonts.push_back(std::move(*font));
    } else {
      // One bad font is logged and left out; the whole load fails only if none is left.
      Log(font.error());
    }
  }
  if (fonts.empty()) return Error{"No font could be read"};
  return fonts;
}

/// A cache that can't be written costs the next start a download, and no more.
Routine Cache(Engine& engine, std::string path, std::string url, Bytes file) {
  // The parameters are taken by value because a coroutine goes on using them after it has been
  // suspended, when the caller's own may be gone.
  auto writing = engine.InBackground(
      [path, url, file = std::move(file)] { return WriteCachedFile(path, CacheKind::kFonts, url, file); });
  if (const Result<> written = co_await writing; !written) Log(written.error());
}

}  // namespace

void loadFontCollection::goStart() {
  mContent = object();
  if (!globals().Get(global::FontisLoaded)) checkFont();
}

void loadFontCollection::checkFont() {
  Log("check font");
  // A second call while fonts are being built does nothing, so two routines never fill listFont
  // and the labels at once.
  if (!building_.running()) building_ = StartRoutine(getFontOnline ? fontOnline() : LoadPackaged());
}

// The labels and listFont belong to this component, so the next one has to build its own. Without
// this, its goStart would skip checkFont.
void loadFontCollection::OnDestroy() { globals().Set(global::FontisLoaded, false); }

Routine loadFontCollection::LoadPackaged() {
  auto reading = engine().InBackground(
      [folder = engine().folders().resources + "/FontsCollection"] { return ReadFontFolder(folder); });
  const auto files = co_await reading;
  co_await Show(LoadFonts(engine().painter(), files));
}

Routine loadFontCollection::fontOnline() {
  if (loadingObj) loadingObj->SetActive(true);
  Fonts fonts = co_await FetchFonts();
  // Hidden before the result is looked at, so it goes away after a failure too.
  if (loadingObj) loadingObj->SetActive(false);
  co_await Show(std::move(fonts));
}

Task<Fonts> loadFontCollection::FetchFonts() {
  const auto list = co_await FetchList(engine(), settings_, url, checkVersion::mVersionCode);
  if (!list) co_return Error{"The font list could not be loaded"};
  // This may refer into list, and it is read again after several awaits, so list must stay alive
  // until the end.
  const Json& bundle = Element(Member(Element(**list, 0), "ListFont"), 0);
  const std::string link = ReadText(bundle, "LinkTtfURL");
  const auto path = CachePath(engine().folders(), link, ".asset");
  if (!path) co_return Error{"The catalogue has no fonts"};

  const auto address = CatalogueUrl(settings_.catalogueHost, link);
  auto reading = engine().InBackground([path = *path, from = address ? *address : std::string()] {
    return ReadCachedFile(path, CacheKind::kFonts, from);
  });
  auto cachedBundle = co_await reading;
  if (cachedBundle) {
    Fonts cached = co_await OpenBundle(std::move(*cachedBundle));
    if (cached) co_return cached;
    Log(cached.error());
    // A cached bundle that no longer opens is deleted, and the download below takes its place.
    RemoveCachedFile(*path);
  }
  Fonts fonts = co_await DownloadBundle(link, *path);
  if (fonts) {
    // A path that ends in "fonts.asset" gives "fonts.manifest".
    const std::string manifest = ReplaceAll(LastSegment(*path), ".asset", ".manifest");
    // The manifest is fetched only after a fresh download. Its errors are logged in
    // DownloadManifest and don't affect the fonts returned.
    co_await DownloadManifest(ReadText(bundle, "ImageURL"), DataPath(engine().folders(), manifest));
  }
  co_return fonts;
}

Task<Fonts> loadFontCollection::DownloadBundle(std::string link, std::string path) {
  const auto address = CatalogueUrl(settings_.catalogueHost, link);
  if (!address) co_return address.error();
  auto bundle = co_await web().Get(*address);
  if (!bundle) {
    Log(bundle.error());
    co_return Error{"The fonts could not be downloaded"};
  }
  // OpenBundle gets a copy, because the bytes themselves are moved into the cache on the next
  // line. Only a bundle that gave at least one usable font is cached.
  Fonts fonts = co_await OpenBundle(*bundle);
  if (fonts) co_await Cache(engine(), std::move(path), *address, std::move(*bundle));
  co_return fonts;
}

Routine loadFontCollection::DownloadManifest(std::string link, std::string path) {
  const auto address = CatalogueUrl(settings_.catalogueHost, link);
  if (!address) co_return Log(address.error());
  auto manifest = co_await web().Get(*address);
  if (!manifest) co_return Log(manifest.error());
  co_await Cache(engine(), std::move(path), *address, std::move(*manifest));
}

Task<Fonts> loadFontCollection::FromByteArray(std::string path) {
  auto reading = engine().InBackground([path] { return ReadFile(path); });
  auto bundle = co_await reading;
  if (!bundle) co_return bundle.error();
  co_return co_await OpenBundle(std::move(*bundle));
}

Task<Fonts> loadFontCollection::OpenBundle(Bytes bundle) {
  auto unpacking = engine().InBackground([zip = std::move(bundle)] { return ReadFontBundle(zip); });
  const auto files = co_await unpacking;
  if (!files) co_return files.error();
  co_return LoadFonts(engine().painter(), *files);
}

Routine loadFontCollection::Show(Fonts fonts) {
  if (!fonts) {
    Log(fonts.error());
    // Returning here leaves FontisLoaded unset, so a later goStart can try again.
    co_return failed.Emit(fonts.error().message);
  }
  listFont = std::move(*fonts);
  co_await fontLoader();
}

Routine loadFontCollection::fontLoader() {
  if (!mContent) mContent = object();
  // Labels are rebuilt only if there are fewer children than fonts: 12 children and 40 fonts means
  // that all 12 are destroyed and 40 made. With 40 or more, the existing ones stay.
  if (mContent->childCount() < std::ssize(listFont)) {
    mContent->DestroyChildren();
    for (const FontPtr& font : listFont) {
      if (Text* label = mPrefab(object()).GetInChildren<Text>()) {
        label->text = font->name;
        // Changes only ASCII letters, and only on the label: "serif" is shown as "Serif", while
        // the font keeps its name. For an empty text, [0] is the terminating null, which the test
        // leaves alone.
        if (char& first = label->text[0]; first >= 'a' && first <= 'z') first += 'A' - 'a';
        label->font = font;
      }
      co_await NextFrame();  // the first use of a font takes a while
    }
  }
  globals().Set(global::FontisLoaded, true);
}

}  // namespace velmix
