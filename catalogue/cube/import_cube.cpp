/*
 * Takes the file that the user picked through parsing, saving and publishing. Paths queue in
 * waiting_, and a single ImportWaitingFiles routine empties it, so no two files are converted at
 * once. For each file Convert leaves the picture in t2d, and onSaveTexture writes that picture to
 * disk and then sets subJson. An error in either step becomes a notice, and the next file follows.
 */
#include "catalogue/cube/import_cube.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "catalogue/formats/json.h"
#include "catalogue/formats/links.h"
#include "common/globals.h"
#include "common/notice.h"
#include "common/working_files.h"
#include "editor/gallery/pictra.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

/// The text for `subJson`: the resource "mLut", whose first template is made to point at the own look.
Result<std::string> OwnLookTemplates(const Folders& folders) {
  const auto resource = ReadFile(folders.resources + "/mLut.json");
  if (!resource) return resource.error();
  auto templates = ParseJson(AsText(*resource));
  // The calls to front() below rely on this check, since front() of an empty array is undefined.
  if (!templates || !Element(*templates, 0).is_object()) return Error{"the resource \"mLut\" is damaged"};
  templates->front()["LinkJsonUrl"] = OwnLookPath(folders);
  templates->front()["LinkThumbnail"] = "";
  return JsonText(*templates);
}

Result<> SaveOwnLook(const FloatTexture& texture, const ImageCodec& codec, const Folders& folders) {
  // Encoding comes before any change on disk, so if it fails, the previous look's files are still
  // there.
  const auto png = codec.EncodePng(FlipTexture(texture));
  if (!png) return png.error();
  RemoveFile(DataPath(folders, working_file::kOldOwnLook));
  return WriteFile(OwnLookPath(folders), *png);
}

}  // namespace

void importCube::goStart() {
  const bool granted = pictra_.CheckPermission(PermissionType::Write, MediaType::Video);
  Log("Permission is {}", granted ? "True" : "False");
  if (!granted) pictra_.OpenSettings();
  pictra_.GetCubeFromGallery({*this, &importCube::callBackCube}, MediaType::Image, "");
}

void importCube::callBackCube(const std::vector<std::string>& paths) {
  Log(fmt::format("[{}]", fmt::join(paths, ", ")));
  if (!paths.empty()) OnImportAsset(paths.front());
}

void importCube::onSuccess(const std::vector<std::string>& paths) {
  Log("{}", paths.size());
  if (!paths.empty()) OnImportAsset(paths.front());
}

void importCube::callBack(bool /*success*/, const std::string& path) { Log(path); }

void importCube::OnImportAsset(std::string path) {
  waiting_.push_back(std::move(path));
  // A routine that is already running needs no restart: it looks at waiting_ again after each
  // file.
  if (!importing_.running()) importing_ = StartRoutine(ImportWaitingFiles());
}

Result<CubeTable> importCube::ParseCubeData(const std::string& path) {
  std::ifstream file;
  // Binary mode keeps line ends and UTF-16 bytes as they are, for TextLines to interpret.
  if (FileExists(path)) file.open(path, std::ios::binary);  // opening a pipe could wait for ever
  if (!file.is_open()) return Error{"the file can't be read"};

  auto parsed = ParseCube(file);
  if (auto* table = std::get_if<CubeTable>(&parsed)) return std::move(*table);
  const auto& refusal = std::get<CubeRefusal>(parsed);
  LogWarning(refusal.warning);
  return Error{refusal.reason};
}

Routine importCube::ImportWaitingFiles() {
  if (busyObj) busyObj->SetActive(true);
  while (!waiting_.empty()) {
    const std::string path = std::move(waiting_.front());
    waiting_.pop_front();
    auto done = co_await Convert(path);
    if (done) done = co_await onSaveTexture();
    if (done) {
      imported.Emit(path);
      if (mPhotoObj) mPhotoObj->SetActive(true);
    } else {
      ShowNotice(engine(), fmt::format("Can't import {}: {}", LastSegment(path), done.error().message));
    }
  }
  if (busyObj) busyObj->SetActive(false);
}

Task<Result<>> importCube::Convert(std::string path) {
  // The job works on its own copy of the path and calls a static method, so it touches no member
  // from the other thread.
  auto parsing = engine().InBackground([path]() -> Result<FloatTexture> {
    const auto table = ParseCubeData(path);
    if (!table) return table.error();
    return TextureOf(*table);
  });
  auto texture = co_await parsing;
  // The strip is n * n wide and n high, so its height is the number of points: 1089 by 33 gives
  // 33.
  size = texture ? texture->size.height : -1;
  if (!texture) co_return texture.error();
  t2d = std::make_shared<const FloatTexture>(std::move(*texture));
  co_return Result<>();
}

Task<Result<>> importCube::onSaveTexture() {
  // Built before anything is saved, so a damaged resource ends the import while the old look is
  // still in place.
  const auto templates = OwnLookTemplates(engine().folders());
  if (!templates) co_return templates.error();

  auto saving =
      engine().InBackground([texture = t2d, &codec = engine().imageCodec(), folders = engine().folders()] {
        return SaveOwnLook(*texture, codec, folders);
      });
  auto saved = co_await saving;
  // Set only after the picture has been written, because the template points to that file.
  if (saved) globals().Set(global::subJson, *templates);
  co_return saved;
}

}  // namespace velmix
