#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace velmix {

struct FfplayOptions {
  std::string input;
  /// "-ss" and "-t", in seconds.
  double start = 0;
  std::optional<double> length;
  /// "-loop": 0 is for ever.
  int plays = 1;
  bool picture = true;
  bool sound = true;
  bool autoExit = false;
  /// The arguments that mean nothing here.
  std::vector<std::string> unknown;
};

/// Reads "ffplay", options, input. Fails for a known option whose value is missing or wrong.
Result<FfplayOptions> ParseFfplayOptions(std::span<const std::string> argv);

}  // namespace velmix
