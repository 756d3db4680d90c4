// The share of videoOnl that has the render plugin grade the whole clip with a look of the catalogue.

#include "common/album_folder.h"
#include "common/cached_files.h"
#include "common/globals.h"
#include "common/notice.h"
#include "common/working_files.h"
#include "editor/gallery/pictra.h"
#include "editor/video/video_editor.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/web.h"
#include "engine/media/video_player.h"

namespace velmix {
namespace {

std::string Wrapped(const std::string& path) { return '"' + path + '"'; }

}  // namespace

Routine videoOnl::getRecord(std::string lookName) {
  if (isExporting()) co_return;
  pluginRender_.emplace(PluginRender{.awake = engine().HoldAwake()});
  mProgress->SetActive(false);

  const Result<std::string> cube = co_await FetchCube(lookName + ".cube");
  Result<> rendered = cube ? Result<>() : cube.error();
  if (cube && !pluginRender_->aborted) rendered = co_await RenderWithPlugin(*cube);
  mProgress->SetActive(false);

  if (pluginRender_->aborted) co_return EndPluginRender(false, "");
  if (!rendered) {
    ShowNotice(engine(), "The export failed. " + rendered.error().message);
    co_return EndPluginRender(false, "");
  }
  platform_.pictra.SaveVideoToGallery(outputDone, std::string(kAlbumName),
                                      std::string(LastSegment(outputDone)),
                                      {*this, &videoOnl::OnSavedToGallery});
}

Task<Result<std::string>> videoOnl::FetchCube(std::string fileName) {
  // The name comes from the server's list. As one path segment it can change neither the folder nor the host.
  if (!IsFreeCacheName(fileName)) co_return Error{"This look's name can't be used."};
  const std::string path = DataPath(engine().folders(), fileName);
  const std::string url = urlServer + fileName;
  if (IsCachedFrom(path, CacheKind::kCube, url)) co_return path;  // not what another catalogue left there

  auto download = web().Get(url);
  while (!download.done()) {
    if (pluginRender_->aborted) co_return Error{"Cancelled."};
    co_await Seconds(0.02);
  }
  const Result<Bytes> body = download.Take();
  if (!body) co_return Error{"The look could not be fetched: " + body.error().message};
  if (const Result<> stored = WriteCachedFile(path, CacheKind::kCube, url, *body); !stored)
    co_return stored.error();
  co_return path;
}

Task<Result<>> videoOnl::RenderWithPlugin(std::string cube) {
  outputDone = DataPath(engine().folders(), GeneratePath());
  const int duration = static_cast<int>(maxLength - minLength);
  co_await NextFrame();
  RenderPlugin* plugin = javaObject();
  if (!plugin) co_return Error{"The renderer is missing."};

  vp->Stop();
  plugin->executionId(Wrapped(globals().Get(global::pathInput)), Wrapped(outputDone), Wrapped(cube),
                      std::to_string(duration));
  ShowProgress(0);
  mProgress->SetActive(true);
  RoutineHandle poll = StartRoutine(getProgress());
  co_await Until([&] { return pluginRender_->aborted || plugin->renDone(); });
  poll.Stop();

  if (pluginRender_->aborted) {
    javaObj = nullptr;
  } else if (!FileExists(outputDone)) {
    RemoveCachedFile(cube);  // it may be the cause, and a stored one is never fetched again
    co_return Error{plugin->failure()};
  }
  co_return Result<>();
}

RenderPlugin* videoOnl::javaObject() {
  if (!javaObj) LogExceptions("Making the render plugin", [this] { javaObj = platform_.newRenderPlugin(); });
  return javaObj.get();
}

Routine videoOnl::getProgress() {
  while (true) {
    const std::string percent = javaObj->valueProgress();
    if (!percent.empty()) {
      oldVal = static_cast<float>(ParseNumber(ReplaceAll(percent, ",", "")).value_or(0));
      if (oldVal > 0) ShowProgress(oldVal / 100);
    }
    co_await Seconds(1.0 / 60);
  }
}

void videoOnl::OnSavedToGallery(bool success, const std::string& path) {
  if (!success) {
    ShowNotice(engine(),
               "The export failed. " +
                   (path.empty() ? std::string("The video could not be saved into the album.") : path));
  }
  EndPluginRender(success, path);
}

void videoOnl::EndPluginRender(bool success, const std::string& path) {
  RemovePluginOutput();
  pluginRender_.reset();
  callbackSavefile(success, path);
}

void videoOnl::RemovePluginOutput() {
  if (!outputDone.empty()) RemoveFile(std::exchange(outputDone, ""));
}

}  // namespace velmix
