/*
 * Serves the gallery calls of a desktop from ordinary files: saving copies into a folder under the
 * storage root and tells the scanner, picking goes through the file dialog, and facts and
 * thumbnails of a clip come from a decoder opened for that one call. Replies to a receiver are
 * submitted to `answers_`, a pool of one thread. A failed thumbnail or property query gives an
 * empty string, while a failed save gives its error.
 */
#include "desktop/gallery/desktop_gallery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include "desktop/gallery/album.h"
#include "engine/base/log.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/media/media_decoder.h"
#include "platform/file_dialog.h"
#include "platform/media_scanner.h"
#include "platform/url_opener.h"

namespace velmix {
namespace {

/// The frame that stands for a clip lies this far in, past any fade from black.
constexpr double kPosterFraction = 0.25;

/// The decoder would take a photo for a video of one frame, and decode it to find that out.
bool IsPhoto(const std::string& path) {
  using namespace std::string_view_literals;
  // The `sv` suffix keeps the zero bytes that belong to the TIFF signatures; a plain C string
  // would end before them.
  constexpr std::array kSignatures{"\xFF\xD8\xFF"sv, "\x89PNG"sv, "GIF8"sv, "II*\0"sv, "MM\0*"sv,
                                   "BM"sv,           "P4"sv,      "P5"sv,   "P6"sv};
  // Twelve bytes hold "RIFF", a four-byte length and "WEBP". A shorter or unreadable file leaves
  // zeros in the rest.
  std::string head(12, '\0');
  std::ifstream(path, std::ios::binary).read(head.data(), std::ssize(head));
  return (head.starts_with("RIFF") && head.ends_with("WEBP")) ||
         std::ranges::any_of(kSignatures, [&](std::string_view start) { return head.starts_with(start); });
}

Result<std::unique_ptr<MediaDecoder>> OpenVideo(const MediaOpener& media, const std::string& path,
                                                std::stop_token stop = {}) {
  if (!FileExists(path) || IsPhoto(path)) return Error{path + " is not a video"};
  auto decoder = media.Open({.path = path, .stop = std::move(stop)});
  if (decoder && (*decoder)->info().videoTracks == 0) return Error{path + " has no pictures"};
  return decoder;
}

Result<> WriteThumbnail(const DesktopGallery::Parts& parts, const std::string& videoPath,
                        const std::string& savePath, int maxSize, double seconds) {
  const auto decoder = OpenVideo(parts.media, videoPath);
  if (!decoder) return decoder.error();
  // A negative time asks for the poster frame: a clip of 40 seconds gives the one at 10.
  const double time = seconds >= 0 ? seconds : (*decoder)->info().duration * kPosterFraction;
  const auto frame = (*decoder)->FrameAt(time, {.maxSide = maxSize, .upright = true});
  if (!frame) return frame.error();
  const auto png = parts.codec.EncodePng(*frame->bitmap);
  if (!png) return png.error();
  return WriteFile(savePath, *png);
}

}  // namespace

std::string DesktopGallery::AlbumsFolder(MediaType mediaType) const {
  if (mediaType == MediaType::Video) return storageRoot_ + "/DCIM";
  return storageRoot_ + (mediaType == MediaType::Audio ? "/Music" : "/Pictures");
}

int DesktopGallery::CheckPermission(bool readOnly, MediaType mediaTypes) {
  // The folder need not exist yet: `CanWriteIn` then judges by the nearest parent that does.
  return static_cast<int>(readOnly || CanWriteIn(AlbumsFolder(mediaTypes)) ? Permission::Granted
                                                                           : Permission::Denied);
}

void DesktopGallery::RequestPermission(std::shared_ptr<PermissionReceiver> receiver, bool readOnly,
                                       MediaType mediaTypes) {
  // The check itself is part of the submitted task, and reads `storageRoot_` there. `answers_` is
  // declared last and so is destroyed first, while that string still exists.
  answers_.Submit([this, receiver = std::move(receiver), readOnly, mediaTypes] {
    receiver->OnPermissionResult(CheckPermission(readOnly, mediaTypes));
  });
}

void DesktopGallery::OpenSettings() { parts_.opener.Open(storageRoot_); }

void DesktopGallery::PickMedia(std::shared_ptr<MediaReceiver> receiver, const Pick& pick) {
  const auto answer = [this, receiver = std::move(receiver),
                       multiple = pick.selectMultiple](std::vector<std::string> paths) {
    answers_.Submit([receiver, multiple, paths = std::move(paths)] {
      if (multiple) return receiver->OnMultipleMediaReceived(JoinPaths(paths));
      // A single pick without a result is answered with an empty path, so the receiver hears back
      // either way.
      receiver->OnMediaReceived(paths.empty() ? "" : paths.front());
    });
  };
  parts_.dialog.Open({.title = pick.title, .mime = pick.mime, .selectMultiple = pick.selectMultiple}, answer);
}

Result<std::string> DesktopGallery::SaveMedia(MediaType mediaType, const std::string& path,
                                              const std::string& album) {
  auto saved = AddToAlbum(path, AlbumsFolder(mediaType) + "/" + album);
  // Only a finished copy is announced, under the name it got, which may be "x (1).jpg" instead of
  // "x.jpg".
  if (saved) parts_.scanner.ScanFile(*saved);
  return saved;
}

// The codec scales a picture and turns it upright as it decodes, so no copy is ever needed.
std::string DesktopGallery::LoadImageAtPath(const std::string& path, const std::string& /*temporaryPath*/,
                                            int /*maxSize*/) {
  return path;
}

std::string DesktopGallery::GetVideoThumbnail(const std::string& videoPath, const std::string& savePath,
                                              int maxSize, double captureTimeInSeconds) {
  const auto written = WriteThumbnail(parts_, videoPath, savePath, maxSize, captureTimeInSeconds);
  if (!written) Log(written.error().message);
  return written ? savePath : "";
}

std::string DesktopGallery::GetVideoProperties(const std::string& videoPath, std::stop_token stop) {
  const auto decoder = OpenVideo(parts_.media, videoPath, stop);
  if (!decoder || stop.stop_requested()) return {};
  const MediaInfo& info = (*decoder)->info();
  // A clip of 1920 by 1080 that lasts 12.5 seconds with a rotation of 90 gives
  // "1920>1080>12500>90". The size goes out as it is, not through `uprightSize`, with the rotation
  // beside it.
  return fmt::format("{}>{}>{}>{}", info.size.width, info.size.height, std::llround(info.duration * 1000),
                     info.rotation);
}

}  // namespace velmix
