/*
 * Loads pictures, video thumbnails and video properties, each in a blocking form and in a
 * background form that share the same core. `PictureLoad` does the work for pictures: the gallery
 * names a readable file, the codec decodes it, and the temporary file is removed. A thumbnail is
 * first saved as a picture and then takes that same path. The blocking forms turn errors into
 * exceptions or null, while the background forms hand them over in the result.
 */
#include <fmt/format.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <stop_token>
#include <type_traits>
#include <utility>

#include "editor/gallery/pictra.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

// Tells a path that leads to something else, such as a folder, from one where nothing is found.
Result<> CheckFile(const std::string& path) {
  if (FileExists(path)) return {};
  const std::string kind = KindOfNonFile(path);
  return Error{kind.empty() ? "File not found at " + path : fmt::format("{} is {}, not a file", path, kind)};
}

Result<> CheckImagePath(const std::string& path) {
  if (path.empty()) return Error{"Parameter 'imagePath' is null or empty!"};
  return CheckFile(path);
}

/// A JPEG has no transparency.
bool IsJpeg(ByteView file) {
  return file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF;
}

// Turns a failed check into the exception that the blocking forms throw for a bad path.
void Require(const Result<>& check) {
  if (!check) throw std::invalid_argument(check.error().message);
}

// For the blocking forms, which have no result to carry an error: the log keeps the reason and the
// caller gets null.
TexturePtr OrNull(const Result<TexturePtr>& texture) {
  if (texture) return *texture;
  Log(texture.error());
  return nullptr;
}

/// Background work whose failure, however it comes, is its error: the blocking forms throw, and memory can
/// run out anywhere.
template <typename Work>
auto Caught(Work work) {
  // The return type is spelled out as the work's own, so that the errors below convert to the same
  // `Result`.
  return
      [work = std::move(work)](std::stop_token stop) -> std::invoke_result_t<const Work&, std::stop_token> {
        try {
          return work(std::move(stop));
        } catch (const std::bad_alloc&) {
          return Error{"There is not enough memory to read the file."};
        } catch (const std::exception& exception) {
          return Error{exception.what()};
        }
      };
}

/// One load of a picture, on any thread.
struct PictureLoad {
  // The gallery and the codec are held by reference and must outlive a load that runs in the
  // background.
  Gallery& gallery;
  const ImageCodec& codec;
  std::string temporaryPath;
  int maxSize;

  // Zero or a negative `maxSize` means no limit but the largest side that a bitmap can have.
  int longestSide() const { return maxSize > 0 ? maxSize : Bitmap::kMaxSide; }

  Result<TexturePtr> Image(const std::string& path) const {
    if (const auto check = CheckImagePath(path); !check) return check.error();
    // The file to read is the one that the gallery names, which need not be `path`.
    const std::string readable = gallery.LoadImageAtPath(path, temporaryPath, longestSide());
    const auto file = ReadFile(readable);
    // Comes before the check of `file`, so that a failed read leaves no temporary file either.
    RemoveFile(temporaryPath);
    if (!file) return file.error();

    auto picture = codec.Decode(*file, longestSide());
    if (!picture) return Error{"Couldn't load image at path: " + readable};
    // By what the file holds and not by its name: a saved photo is PNG data named ".jpg".
    if (IsJpeg(*file)) {
      for (Rgba& pixel : picture->pixels()) pixel.a = 255;
    }
    return MakeTexture(std::move(*picture));
  }

  Result<TexturePtr> Thumbnail(const std::string& videoPath, double seconds) const {
    // Needs a name of its own, because `Image` below uses `temporaryPath` itself and removes it.
    // With "tmpImg-3" as that path, the thumbnail is saved to "tmpImg-3.png".
    const std::string savePath = temporaryPath + ".png";
    const std::string png = gallery.GetVideoThumbnail(videoPath, savePath, longestSide(), seconds);
    if (png.empty()) return Error{"No thumbnail can be made of " + videoPath};
    auto texture = Image(png);
    RemoveFile(savePath);
    return texture;
  }
};

// Text that is no number gives 0, and so does one out of range: 4294967297 would otherwise be cut
// to 1.
std::int32_t ParseInt32(std::string_view text) {
  const std::int64_t number = ParseInteger(text).value_or(0);
  return std::in_range<std::int32_t>(number) ? static_cast<std::int32_t>(number) : 0;
}

// Reads width, height, duration and rotation: "1920>1080>20000>-90" gives 1920 by 1080, 20000 ms
// and 270 degrees. With fewer than four parts, all fields keep their defaults.
VideoProperties ParseProperties(std::string_view answer) {
  const auto parts = Split(answer, '>');
  if (parts.size() < 4) return {};
  // A decimal comma is read as a point, so "90,0" is 90.
  const auto rotation = static_cast<float>(ParseNumber(ReplaceAll(parts[3], ",", ".")).value_or(0));
  return {.width = ParseInt32(parts[0]),
          .height = ParseInt32(parts[1]),
          .duration = ParseInteger(parts[2]).value_or(0),
          .rotation = rotation == -90 ? 270 : rotation};
}

}  // namespace

// Links are followed, so a link to a folder is "a folder". The result is empty for a regular file,
// for a missing one and where the status can't be read; it does not throw for these.
std::string KindOfNonFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  switch (fs::status(path, error).type()) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a named pipe";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    default:
      return "";
  }
}

TexturePtr Pictra::LoadImageAtPath(const std::string& imagePath, int maxSize, bool /*markTextureNonReadable*/,
                                   bool /*generateMipmaps*/, bool /*linearColorSpace*/) {
  // A bad path throws here, whereas a file that fails to load gives null.
  Require(CheckImagePath(imagePath));
  return OrNull(PictureLoad{gallery_, engine_.imageCodec(), TemporaryImagePath(), maxSize}.Image(imagePath));
}

Future<Result<TexturePtr>> Pictra::LoadImageInBackground(std::string imagePath, int maxSize) {
  // The temporary path is made here, before the work is handed over, so the counter behind it is
  // not touched from the background.
  const PictureLoad load{gallery_, engine_.imageCodec(), NewTemporaryImagePath(), maxSize};
  return engine_.InBackground(
      Caught([load, path = std::move(imagePath)](std::stop_token) { return load.Image(path); }));
}

TexturePtr Pictra::GetVideoThumbnail(const std::string& videoPath, int maxSize, double captureTimeInSeconds,
                                     bool /*markTextureNonReadable*/, bool /*generateMipmaps*/,
                                     bool /*linearColorSpace*/) {
  const PictureLoad load{gallery_, engine_.imageCodec(), TemporaryImagePath(), maxSize};
  return OrNull(load.Thumbnail(videoPath, captureTimeInSeconds));
}

Future<Result<TexturePtr>> Pictra::GetVideoThumbnailInBackground(std::string videoPath, int maxSize,
                                                                 double captureTimeInSeconds) {
  const PictureLoad load{gallery_, engine_.imageCodec(), NewTemporaryImagePath(), maxSize};
  return engine_.InBackground(
      Caught([load, path = std::move(videoPath), captureTimeInSeconds](std::stop_token) {
        return load.Thumbnail(path, captureTimeInSeconds);
      }));
}

VideoProperties Pictra::GetVideoProperties(const std::string& videoPath) {
  Require(CheckFile(videoPath));
  // The empty stop token never asks for a stop, so this call runs to its end.
  return ParseProperties(gallery_.GetVideoProperties(videoPath, {}));
}

Future<Result<VideoProperties>> Pictra::GetVideoPropertiesInBackground(std::string videoPath) {
  // Takes the gallery by reference and not `this`; the stop token goes on to the gallery, so that
  // the query can be called off.
  return engine_.InBackground(Caught(
      [&gallery = gallery_, path = std::move(videoPath)](std::stop_token stop) -> Result<VideoProperties> {
        if (const auto check = CheckFile(path); !check) return check.error();
        return ParseProperties(gallery.GetVideoProperties(path, std::move(stop)));
      }));
}

// The blocking forms share this one name, since each is done with it before it returns. Two of
// them must not run at once on different threads.
std::string Pictra::TemporaryImagePath() const { return InTemporaryCache("tmpImg"); }

// Background loads may overlap, so each gets its own file: "tmpImg-1", then "tmpImg-2".
std::string Pictra::NewTemporaryImagePath() {
  return fmt::format("{}-{}", TemporaryImagePath(), ++backgroundLoads_);
}

}  // namespace velmix
