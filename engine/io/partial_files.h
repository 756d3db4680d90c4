#pragma once

#include <string>

// A file is written under a hidden name beside its place, and renamed once it is whole.

namespace velmix {

/// A fresh name of that kind.
std::string PartialFileName();

/// Removes the regular files of such names, which a killed program leaves; a link or a folder of such a name
/// is left alone. Nobody may be writing into the folder.
void RemovePartialFiles(const std::string& folder);

}  // namespace velmix
