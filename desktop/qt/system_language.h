#pragma once

#include <string>

namespace velmix {

/// The English name of the user's language, or "Unknown".
std::string SystemLanguageName();

}  // namespace velmix
