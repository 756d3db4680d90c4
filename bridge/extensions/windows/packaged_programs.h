#pragma once

#include <string>

#include "engine/host.h"

namespace velmix {

/// Where the app's package has "ffmpeg", "ffprobe" or "NamedPipeConnecter".
inline std::string PackagedProgram(const Folders& folders, const std::string& name) {
  return folders.packagedData + "/_Vantrel_temp/" + name + ".exe";
}

}  // namespace velmix
