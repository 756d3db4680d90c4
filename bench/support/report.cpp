/*
 * Formats figures as lines with fixed columns on the standard output. Compare judges the ratio of
 * two figures and Report the figure itself, and both leave the verdict and the printing to
 * PrintLine.
 */
#include "bench/support/report.h"

#include <fmt/core.h>

#include <cstdio>
#include <string>

namespace velmix::bench {
namespace {

std::string Figure(std::string_view whose, double value, std::string_view unit) {
  return fmt::format("{} {:.4g} {}", whose, value, unit);
}

void PrintLine(std::string_view what, std::string_view figures, double judged, std::optional<Target> target) {
  if (target) {
    // The limit itself still counts as met.
    const bool met = target->isUpperLimit ? judged <= target->limit : judged >= target->limit;
    fmt::print("{:<40} {:<62} target {} {:<6g} {}\n", what, figures,
               target->isUpperLimit ? "<=" : ">=", target->limit, met ? "met" : "MISSED");
  } else {
    fmt::print("{:<40} {}\n", what, figures);
  }
  // Benchmarks run for long, so each line is pushed out at once, even into a file or a pipe.
  std::fflush(stdout);
}

}  // namespace

void Compare(std::string_view what, std::string_view unit, double ours, std::string_view peerName,
             double peer, std::optional<Target> target) {
  // Whether a small ratio is good depends on the unit: 2 s against 4 s gives 0.5, as does 30
  // against 60 frames/s.
  const double ratio = ours / peer;
  PrintLine(what,
            fmt::format("{:<22} {:<26} ratio {:.3g}", Figure("ours", ours, unit),
                        Figure(peerName, peer, unit), ratio),
            ratio, target);
}

void Report(std::string_view what, std::string_view unit, double ours, std::optional<Target> target) {
  PrintLine(what, Figure("ours", ours, unit), ours, target);
}

}  // namespace velmix::bench
