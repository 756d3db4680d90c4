#pragma once

#include <string>

// A file is written under a hidden name beside its place, and renamed once it is whole.

namespace velmix {

/// A fresh name of that kind.
std::string PartialFileName();

/// Removes the files of such names, which a killed program leaves. Nobody may be writing into the folder.
void RemovePartialFiles(const std::string& folder);

}  // namespace velmix
