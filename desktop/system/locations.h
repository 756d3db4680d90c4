#pragma once

#include <string>

// Where things lie on a desktop, by the XDG variables and their usual defaults. Absolute paths without a
// trailing "/". Nothing is made here.

namespace velmix {

std::string HomeFolder();
std::string DataHome();
std::string CacheHome();
std::string ConfigHome();

/// Where short-lived files go: the user's runtime folder, or else the system's temporary one.
std::string RuntimeFolder();

/// "share/velmix" beside the running program, as in the build tree, or beside its folder, as installed.
std::string InstalledDataFolder();

}  // namespace velmix
