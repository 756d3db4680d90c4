#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "editor/gallery/callback.h"
#include "engine/base/result.h"
#include "engine/image/texture.h"
#include "engine/scene/future.h"
#include "platform/gallery.h"

namespace velmix {

class Engine;

/// All 0 for a file that can't be read as a video.
struct VideoProperties {
  /// In pixels as stored, before the rotation.
  std::int32_t width = 0, height = 0;
  /// In milliseconds.
  std::int64_t duration = 0;
  /// In degrees, clockwise.
  float rotation = 0;

  friend bool operator==(const VideoProperties&, const VideoProperties&) = default;
};

/// What a path names that is not a file to read: "a folder", "a named pipe", "a socket" or "a device". Empty
/// for a file, a link to one, and a path that names nothing.
std::string KindOfNonFile(const std::string& path);

/// The path is empty, and the list too, when the pick was cancelled or refused.
using MediaPickCallback = Callback<const std::string&>;
using MediaPickMultipleCallback = Callback<const std::vector<std::string>&>;
/// Success, and the saved file's path; after a failure, why, in a line for the user, or an empty text.
using MediaSaveCallback = Callback<bool, const std::string&>;

/// The one door to the device's gallery. Main thread only. Pickers and savers return at once and call back
/// once, in a later frame. A wrong argument throws `std::invalid_argument`, and nothing calls back.
///
/// A `maxSize` is the longest side in pixels, and one of 0 or less is the largest that a texture can have.
/// Pictures come upright. The three texture flags are hints for a graphics card, of which textures that live
/// on the CPU have no need.
class Pictra {
 public:
  /// The gallery outlives the engine.
  Pictra(Engine& engine, Gallery& gallery) : engine_(engine), gallery_(gallery) {}

  /// The user is not asked.
  bool CheckPermission(PermissionType permissionType, MediaType mediaTypes);
  void OpenSettings();

  void GetMediaFromGallery(MediaPickCallback callback, MediaType mediaType, std::string mime,
                           std::string title);
  void GetImageFromGallery(MediaPickCallback callback, std::string title, std::string mime);
  void GetVideoFromGallery(MediaPickCallback callback, std::string title, std::string mime);
  void GetMultipleMediaFromGallery(MediaPickMultipleCallback callback, MediaType mediaTypes, std::string mime,
                                   std::string title);
  /// Picks files of any kind.
  void GetCubeFromGallery(MediaPickMultipleCallback callback, MediaType mediaTypes, std::string title);

  void SaveImageToGallery(Bytes mediaBytes, std::string album, std::string filename,
                          MediaSaveCallback callback);
  /// The file is copied, and must stay until the callback.
  void SaveVideoToGallery(const std::string& existingMediaPath, std::string album, std::string filename,
                          MediaSaveCallback callback);

  /// These block. Null for a picture that can't be made.
  TexturePtr LoadImageAtPath(const std::string& imagePath, int maxSize = -1,
                             bool markTextureNonReadable = true, bool generateMipmaps = true,
                             bool linearColorSpace = false);
  /// With a negative time the gallery chooses the frame.
  TexturePtr GetVideoThumbnail(const std::string& videoPath, int maxSize, double captureTimeInSeconds,
                               bool markTextureNonReadable = true, bool generateMipmaps = true,
                               bool linearColorSpace = false);
  VideoProperties GetVideoProperties(const std::string& videoPath);

  /// The same on another thread, to be awaited. The work starts with the call, and any number may be under
  /// way. What the blocking forms throw or log is the error here.
  Future<Result<TexturePtr>> LoadImageInBackground(std::string imagePath, int maxSize = -1);
  Future<Result<TexturePtr>> GetVideoThumbnailInBackground(std::string videoPath, int maxSize,
                                                           double captureTimeInSeconds);
  Future<Result<VideoProperties>> GetVideoPropertiesInBackground(std::string videoPath);

 private:
  /// Puts the media into the file that it is given.
  using MediaWriter = std::function<Result<>(const std::string& path)>;

  void RequestPermission(PermissionType permissionType, MediaType mediaTypes,
                         std::function<void(Permission)> continuation);
  void Save(MediaType mediaType, MediaWriter write, std::string album, std::string filename,
            std::string_view sourceExtension, MediaSaveCallback callback);

  std::string TemporaryImagePath() const;
  /// One that no other load uses.
  std::string NewTemporaryImagePath();
  std::string SelectedMediaPath() const;
  std::string InTemporaryCache(std::string_view name) const;

  Engine& engine_;
  Gallery& gallery_;
  int backgroundLoads_ = 0;
  /// Two saves under one name have the same temporary file, so saves take turns.
  std::shared_ptr<std::mutex> saving_ = std::make_shared<std::mutex>();
};

}  // namespace velmix
