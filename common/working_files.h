#pragma once

#include <string>
#include <string_view>

#include "engine/host.h"

namespace velmix {

/// Files of fixed name in the app data folder, each overwritten by the next run.
namespace working_file {

inline constexpr std::string_view kAudio = "audio.m4a";
inline constexpr std::string_view kAudioCrop = "audio_crop.m4a";
inline constexpr std::string_view kRender = "render.mp4";
inline constexpr std::string_view kTrack = "audio.mp3";
inline constexpr std::string_view kOwnLook = "mlut.jpg";
inline constexpr std::string_view kOldOwnLook = "mlut.png";

}  // namespace working_file

/// The path of a file in the app data folder.
std::string DataPath(const Folders& folders, std::string_view name);

/// Whether a name that came from outside may be given to a cached file in the app data folder: one visible
/// path segment, and none that the app itself uses there.
bool IsFreeCacheName(std::string_view name);

}  // namespace velmix
