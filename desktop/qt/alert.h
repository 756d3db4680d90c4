#pragma once

#include <string>

namespace velmix {

/// Shows a line in a box of its own until the user dismisses it: for a program that can't start, and has no
/// terminal to say so in. Needs a `QtRuntime`.
void ShowAlert(const std::string& title, const std::string& line);

}  // namespace velmix
