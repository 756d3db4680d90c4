#pragma once

#include <string>

#include "engine/base/thread_pool.h"
#include "platform/gallery.h"

namespace velmix {

class FileDialog;
class ImageCodec;
class MediaOpener;
class MediaScanner;
class UrlOpener;

/// The gallery of a desktop: picking is the file dialog, and an album is a folder under the storage root, in
/// "DCIM" for videos and in "Pictures" for photos.
class DesktopGallery final : public Gallery {
 public:
  /// All of these outlive the gallery, but the dialog must not answer once the gallery is gone.
  struct Parts {
    FileDialog& dialog;
    const ImageCodec& codec;
    const MediaOpener& media;
    MediaScanner& scanner;
    UrlOpener& opener;
  };

  DesktopGallery(Parts parts, std::string storageRoot)
      : parts_(parts), storageRoot_(std::move(storageRoot)) {}

  /// Reading is always granted, and writing wherever the file system allows it.
  int CheckPermission(bool readOnly, MediaType mediaTypes) override;
  void RequestPermission(std::shared_ptr<PermissionReceiver> receiver, bool readOnly,
                         MediaType mediaTypes) override;
  /// Shows the storage root in the file manager, where its rights are set.
  void OpenSettings() override;

  bool CanSelectMultipleMedia() override { return true; }
  void PickMedia(std::shared_ptr<MediaReceiver> receiver, const Pick& pick) override;

  Result<std::string> SaveMedia(MediaType mediaType, const std::string& path,
                                const std::string& album) override;
  std::string LoadImageAtPath(const std::string& path, const std::string& temporaryPath,
                              int maxSize) override;
  std::string GetVideoThumbnail(const std::string& videoPath, const std::string& savePath, int maxSize,
                                double captureTimeInSeconds) override;
  std::string GetVideoProperties(const std::string& videoPath, std::stop_token stop) override;

 private:
  std::string AlbumsFolder(MediaType mediaType) const;

  Parts parts_;
  std::string storageRoot_;
  ThreadPool answers_{1};
};

}  // namespace velmix
