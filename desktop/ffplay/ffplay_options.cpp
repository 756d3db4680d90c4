/*
 * Turns an ffplay command line into FfplayOptions. The first argument is skipped as the program's
 * name, the last is the input, and those between are read in order. A missing or invalid value
 * fails the parse, while unknown words are collected for the caller to report.
 */
#include "desktop/ffplay/ffplay_options.h"

extern "C" {
#include <libavutil/parseutils.h>
}

#include <fmt/core.h>

#include <limits>

#include "engine/base/strings.h"

namespace velmix {
namespace {

/// FFmpeg's notation: "1.5", "01:30", "200ms".
std::optional<double> ParseTime(const std::string& text) {
  std::int64_t microseconds = 0;
  // The 1 asks for a duration rather than a date. "01:30" gives 90000000 microseconds, so 90
  // seconds; a negative time is refused.
  if (av_parse_time(&microseconds, text.c_str(), 1) < 0 || microseconds < 0) return std::nullopt;
  return static_cast<double>(microseconds) / 1e6;
}

bool TakeValue(FfplayOptions& options, const std::string& name, const std::string& value) {
  if (name == "-i") {
    // Takes effect if the last argument was empty; the first "-i" with a value then wins.
    if (options.input.empty()) options.input = value;
    return true;
  }
  if (name == "-loop") {
    const auto plays = ParseInteger(value);
    // Checked before the cast, which could otherwise change a number too large for an int.
    if (!plays || *plays < 0 || *plays > std::numeric_limits<int>::max()) return false;
    options.plays = static_cast<int>(*plays);
    return true;
  }
  const auto time = ParseTime(value);
  if (time && name == "-ss") options.start = *time;
  if (time && name == "-t") options.length = *time;
  return time.has_value();
}

}  // namespace

Result<FfplayOptions> ParseFfplayOptions(std::span<const std::string> argv) {
  if (argv.size() < 2) return Error{"An input file must be specified"};
  // The input is the last argument however it reads, so that no file name can pass for an option.
  FfplayOptions options{.input = argv.back()};
  // For "ffplay -ss 5 a.mp4" this is "-ss" and "5". With two arguments it is empty.
  const auto words = argv.subspan(1, argv.size() - 2);
  for (auto word = words.begin(); word != words.end(); ++word) {
    const std::string& name = *word;
    // An "-i" in last place stands right before the input and is skipped, since the input is
    // already taken.
    const bool last = word + 1 == words.end();
    if (name == "-an") {
      options.sound = false;
    } else if (name == "-vn" || name == "-nodisp") {
      options.picture = false;
    } else if (name == "-autoexit") {
      options.autoExit = true;
    } else if (name == "-ss" || name == "-t" || name == "-loop" || (name == "-i" && !last)) {
      if (last) return Error{fmt::format("Missing argument for option {}", name)};
      // Moves on to the value, so the loop's own step goes past it. `name` still refers to the
      // option.
      if (!TakeValue(options, name, *++word))
        return Error{fmt::format("Invalid value for option {}: {}", name, *word)};
    } else if (name != "-i" && !name.empty()) {
      options.unknown.push_back(name);
    }
  }
  return options;
}

}  // namespace velmix
