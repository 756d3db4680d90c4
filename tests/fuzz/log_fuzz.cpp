/*
 * Runs each line of a log through the parsers for times, numbers, rotation and failure reasons.
 * Parsers may find nothing, but what they find must be finite.
 */
#include <cmath>

#include "bridge/text/log_lines.h"
#include "engine/base/strings.h"
#include "tests/fuzz/fuzz.h"

void velmix::Fuzz(std::string_view input) {
  FailureLine failure;
  for (const std::string_view line : Split(input, '\n')) {
    failure.Note(line);
    // Kept in a variable because the list below holds just a view of it.
    const std::string rotation = RotationText(line);
    for (const std::string_view field :
         {line, std::string_view(rotation), TextAfter(line, "time=", " "), TextAfter(line, "Duration: ", ","),
          TextAfter(line, "bitrate=", "k")}) {
      if (const auto time = ParseTimeSpan(field)) Require(std::isfinite(time->count()), "times are finite");
      if (const auto number = ParseLooseNumber(field)) Require(std::isfinite(*number), "numbers are finite");
    }
  }
  Require(Contains(input, failure.text()), "the reason comes from the log");
}
