#include "catalogue/tools/upload_packer.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "catalogue/tools/encodings.h"
#include "common/notice.h"
#include "editor/gallery/pictra.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

/// Each byte of a font becomes a JSON value of sixteen.
constexpr std::size_t kLargestFont = 32 << 20;

Result<JsonNode> ReadObject(const std::string& path) {
  const auto file = ReadFile(path);
  if (!file) return file.error();
  auto object = ParseNode(AsText(*file));
  if (!object || !(*object)->is_object()) return Error{path + " holds no JSON object"};
  return object;
}

Result<Json> PackImage(const ImageCodec& codec, const std::string& path) {
  const auto file = ReadFile(path);
  if (!file) return file.error();
  const auto picture = codec.Decode(*file);
  if (!picture) return picture.error();
  const auto png = codec.EncodePng(*picture);
  if (!png) return png.error();
  return Json(ToBase64(*png));
}

Result<Json> PackFont(const std::string& path) {
  const auto file = ReadFile(path, kLargestFont);
  if (!file) return file.error();
  return Json(ToByteArray(*file).value_or(Bytes()));
}

/// Returns the path that it wrote.
Result<std::string> WriteBeside(const std::string& picked, const Json& object) {
  std::error_code missing;
  const auto output = std::filesystem::absolute(picked, missing).replace_extension(".json");
  if (std::filesystem::equivalent(picked, output, missing)) return Error{"it would replace the picked file"};
  if (const auto written = WriteFile(output.string(), AsBytes(JsonText(object))); !written)
    return written.error();
  return output.string();
}

}  // namespace

void selectUploader::Start() {
  if (const auto object = ReadObject(emptyJson)) {
    mjson = *object;
  } else {
    ShowNotice(engine(), object.error().message);
  }
}

void selectUploader::goStart() {
  pictra_.GetImageFromGallery({*this, &selectUploader::callBack}, "", "image/*");
}

void selectUploader::uploadFont() {
  pictra_.GetImageFromGallery({*this, &selectUploader::callBackFont}, "", "text/*");
}

void selectUploader::callBack(const std::string& picked) {
  if (!picked.empty()) StartRoutine(getTex(picked));
}

void selectUploader::callBackFont(const std::string& picked) {
  if (picked.empty()) return;
  Log(picked);
  StartRoutine(getTexFont(picked));
}

Routine selectUploader::getTex(std::string picked) {
  const Packer pack = std::bind_front(PackImage, std::cref(engine().imageCodec()));
  co_await Pack(picked, pack);
}

Routine selectUploader::getTexFont(std::string picked) {
  const bool packed = co_await Pack(picked, PackFont);
  if (packed) saveNow();
}

Task<bool> selectUploader::Pack(std::string picked, Packer pack) {
  auto packing = engine().InBackground([picked, pack, start = mjson]() -> Result<JsonNode> {
    if (!start) return Error{"there is no starting object"};
    auto data = pack(picked);
    if (!data) return data.error();
    Json object = *start;
    object["data"] = std::move(*data);
    return std::make_shared<const Json>(std::move(object));
  });
  const auto packed = co_await packing;
  if (!packed) {
    ShowNotice(engine(), fmt::format("Can't pack {}: {}", LastSegment(picked), packed.error().message));
    co_return false;
  }
  mjson = *packed;
  mText->text += picked + "\n";
  path = picked;
  co_return true;
}

void selectUploader::saveNow() {
  if (path.empty()) return ShowNotice(engine(), "Pick a file first");
  StartRoutine(Save());
}

Routine selectUploader::Save() {
  auto writing =
      engine().InBackground([picked = path, object = mjson] { return WriteBeside(picked, *object); });
  const auto output = co_await writing;
  if (output) {
    Log("saved");
    saved.Emit(*output);
  } else {
    ShowNotice(engine(), "The packed file was not saved: " + output.error().message);
  }
}

}  // namespace velmix
