#pragma once

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace velmix {

/// Flags.
enum class MediaType : std::int32_t { Image = 1, Video = 2, Audio = 4 };

constexpr MediaType operator|(MediaType a, MediaType b) {
  return static_cast<MediaType>(static_cast<int>(a) | static_cast<int>(b));
}

enum class PermissionType : std::int32_t { Read = 0, Write = 1 };
enum class Permission : std::int32_t { Denied = 0, Granted = 1, ShouldAsk = 2 };

/// The device's side of the gallery plugin. Components go through `Pictra`.
///
/// Permissions and picks are asked for on the main thread and answered once, on a thread of the gallery's
/// own. The operations on files block, and are safe to use from several threads at once.
class Gallery {
 public:
  class PermissionReceiver {
   public:
    virtual ~PermissionReceiver() = default;
    /// The value of a `Permission`.
    virtual void OnPermissionResult(int result) = 0;
  };

  /// Gets an empty text when nothing was picked.
  class MediaReceiver {
   public:
    virtual ~MediaReceiver() = default;
    virtual void OnMediaReceived(const std::string& path) = 0;
    /// See `JoinPaths`.
    virtual void OnMultipleMediaReceived(const std::string& paths) = 0;
  };

  struct Pick {
    MediaType mediaTypes = MediaType::Image;
    bool selectMultiple = false;
    /// Where a device copies a picked item that has no path of its own.
    std::string selectedMediaPath;
    std::string mime;
    std::string title;
  };

  virtual ~Gallery() = default;

  /// The value of a `Permission`. The user is not asked.
  virtual int CheckPermission(bool readOnly, MediaType mediaTypes) = 0;
  virtual void RequestPermission(std::shared_ptr<PermissionReceiver> receiver, bool readOnly,
                                 MediaType mediaTypes) = 0;
  /// Shows the place where the user can grant the permission.
  virtual void OpenSettings() = 0;

  virtual bool CanSelectMultipleMedia() = 0;
  virtual void PickMedia(std::shared_ptr<MediaReceiver> receiver, const Pick& pick) = 0;

  /// Copies the file into the album, under its own name or, if that is taken, a new one. Gives the copy's
  /// path, or else why not, with no file left.
  virtual Result<std::string> SaveMedia(MediaType mediaType, const std::string& path,
                                        const std::string& album) = 0;

  /// The path from which the engine's codec reads the picture: the file itself, or a copy at `temporaryPath`
  /// of at most `maxSize` pixels a side.
  virtual std::string LoadImageAtPath(const std::string& path, const std::string& temporaryPath,
                                      int maxSize) = 0;

  /// Writes an upright PNG of at most `maxSize` pixels a side and gives its path, or else an empty text. With
  /// a negative time the gallery chooses the frame.
  virtual std::string GetVideoThumbnail(const std::string& videoPath, const std::string& savePath,
                                        int maxSize, double captureTimeInSeconds) = 0;

  /// "WIDTH>HEIGHT>MILLISECONDS>DEGREES": the size as stored, and the clockwise turn that shows it upright.
  /// Empty for a file that is not a video, and where it gives up once `stop` is asked for.
  virtual std::string GetVideoProperties(const std::string& videoPath, std::stop_token stop) = 0;
};

/// The answer to a multiple pick: the paths with ">" between them. A ">" or a backslash within a path has a
/// backslash before it.
std::string JoinPaths(const std::vector<std::string>& paths);

/// Drops empty paths.
std::vector<std::string> SplitPaths(std::string_view text);

}  // namespace velmix
