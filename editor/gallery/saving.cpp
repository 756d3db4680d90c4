/*
 * Saves a picture or a video to an album by way of a temporary file in the app's data folder. The
 * two public methods check their source and wrap it in a writer. `Save` checks the names, asks for
 * permission, then writes the file, hands it to the gallery and removes it on a background thread.
 * `ReportSave` awaits that work and posts the answer, so the user's callback runs from the
 * helper's `Update`.
 */
#include <filesystem>
#include <stdexcept>

#include "common/working_files.h"
#include "editor/gallery/pictra.h"
#include "editor/gallery/receivers.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

namespace fs = std::filesystem;

/// With its dot, or empty.
std::string_view Extension(std::string_view path) {
  const std::string_view name = LastSegment(path);
  const std::size_t dot = name.rfind('.');
  // "clip.mp4" gives ".mp4", while "clip" and "clip." give nothing. The result is a view into
  // `path`, which must outlive it.
  return dot == std::string_view::npos || dot + 1 == name.size() ? "" : name.substr(dot);
}

Routine ReportSave(Future<Result<std::string>> saving,
                   std::shared_ptr<PictraCallbackHelper::Dispatcher> dispatcher, MediaSaveCallback callback) {
  Result<std::string> saved = Error{"Saving failed"};
  try {
    saved = co_await saving;
  } catch (const std::exception& exception) {
    // An exception becomes an ordinary error here, so that the callback still gets its one answer.
    saved = Error{std::string("Saving failed: ") + exception.what()};
  }
  if (!saved) Log(saved.error());
  // An empty path from the gallery counts as a failure too, and then the callback gets an empty
  // text.
  const bool success = saved && !saved->empty();
  const std::string answer = saved ? *saved : saved.error().message;
  dispatcher->Post([callback, success, answer] { callback.Call(success, answer); });
}

}  // namespace

void Pictra::SaveImageToGallery(Bytes mediaBytes, std::string album, std::string filename,
                                MediaSaveCallback callback) {
  if (mediaBytes.empty()) throw std::invalid_argument("Parameter 'mediaBytes' is null or empty!");
  // The writer is copied along with each `std::function` and closure that holds it. Sharing the
  // bytes keeps those copies from duplicating the picture.
  const auto write = [bytes = std::make_shared<const Bytes>(std::move(mediaBytes))](const std::string& path) {
    return WriteFile(path, *bytes);
  };
  Save(MediaType::Image, write, std::move(album), std::move(filename), "", std::move(callback));
}

void Pictra::SaveVideoToGallery(const std::string& existingMediaPath, std::string album, std::string filename,
                                MediaSaveCallback callback) {
  if (!FileExists(existingMediaPath)) throw std::invalid_argument("File not found at " + existingMediaPath);
  const auto write = [existingMediaPath](const std::string& path) {
    return DuplicateFile(existingMediaPath, path);
  };
  Save(MediaType::Video, write, std::move(album), std::move(filename), Extension(existingMediaPath),
       std::move(callback));
}

void Pictra::Save(MediaType mediaType, MediaWriter write, std::string album, std::string filename,
                  std::string_view sourceExtension, MediaSaveCallback callback) {
  if (album.empty()) throw std::invalid_argument("Parameter 'album' is null or empty!");
  if (filename.empty()) throw std::invalid_argument("Parameter 'filename' is null or empty!");
  // "holiday" with the source "clip.mov" becomes "holiday.mov", and "holiday.mp4" stays as it is.
  // Pictures bring no source extension, so a bare name only gets the warning.
  if (Extension(filename).empty()) {
    filename += sourceExtension;
    if (sourceExtension.empty())
      LogWarning("'filename' doesn't have an extension, this might result in unexpected behaviour!");
  }

  // Runs on another thread, so it captures no `this`: it has the gallery, which outlives the
  // engine, and a share of the mutex. `LastSegment` drops any folders in the name, so "a/b.png" is
  // written as "Pictra/b.png".
  const auto save = [&gallery = gallery_, turn = saving_, mediaType, write = std::move(write),
                     album = std::move(album),
                     path = DataPath(engine_.folders(), "Pictra/").append(LastSegment(filename))] {
    // Held until after the removal. Released sooner, another save of the same name could overwrite
    // or delete the file while the gallery still reads it.
    std::lock_guard lock(*turn);
    // A link in the folder's place would take the copy out of the app's own folder.
    Result<> written = MakeOwnFolder(fs::path(path).parent_path().string());
    if (written) written = write(path);
    if (!written) return Result<std::string>(written.error());
    Result<std::string> saved = gallery.SaveMedia(mediaType, path, album);
    RemoveFile(path);
    return saved;
  };
  RequestPermission(
      PermissionType::Write, mediaType, [this, save, callback = std::move(callback)](Permission permission) {
        if (permission != Permission::Granted) return callback.Call(false, {});
        auto& helper = PictraCallbackHelper::Create(engine_);
        helper.StartRoutine(ReportSave(engine_.InBackground(save), helper.dispatcher(), callback));
      });
}

}  // namespace velmix
