#include "desktop/ffmpeg/lut3d_plugin.h"

#include <fmt/core.h>

#include <algorithm>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "platform/bt709_output.h"
#include "platform/command_line.h"
#include "platform/ffmpeg_log.h"

namespace velmix {
namespace {

constexpr double kLongestCancelSeconds = 5;

std::string Unwrapped(const std::string& path) {
  return path.size() < 2 ? "" : path.substr(1, path.size() - 2);
}

std::string Argument(std::string_view text) { return '"' + EscapeForQuotes(text) + '"'; }

/// Between apostrophes nothing is special to FFmpeg's parsers but the apostrophe itself.
std::string Literal(std::string_view text) { return "'" + ReplaceAll(text, "'", "'\\''") + "'"; }

/// The path is read twice: as a part of the graph, and then as the filter's option.
std::string FilterGraph(const std::string& cube) {
  return fmt::format("lut3d=file={}:interp=trilinear,{}", Literal(Literal(cube)), kBt709Filters);
}

/// The input's length, once FFmpeg has logged it. Only the input's header line is indented so.
std::optional<TimeSpan> LoggedLength(std::string_view log) {
  return ParseTimeSpan(TextAfter(log, "\n  Duration: ", ","));
}

std::string ReasonFor(int code, std::string_view log) {
  constexpr int kFfmpegsOwnFailure = 1;
  FailureLine reason;
  for (const std::string_view line : Split(log, '\n')) reason.Note(line);
  const bool explained = code == kFfmpegsOwnFailure || code == kFfmpegNotStarted;
  return explained && !reason.text().empty() ? reason.text()
                                             : fmt::format("FFmpeg ended with code {}.", code);
}

}  // namespace

std::string Lut3dPlugin::executionId(const std::string& input, const std::string& output,
                                     const std::string& cube, const std::string& duration) {
  GiveUp();
  output_ = Unwrapped(output);
  partial_ = output_.substr(0, output_.rfind('/')) + "/.plugin-render.part";
  statedSeconds_ = ParseNumber(duration).value_or(0);
  failure_.clear();
  // Without -xerror FFmpeg ends with 0 after a clip that is cut off, or on a disk that fills up at the end.
  session_ = ffmpeg_.executeAsync(
      fmt::format("-y -xerror -stats_period 0.1 -i {} -map 0:V:0 -map 0:a:0? -vf {} -c:v libopenh264 -b:v "
                  "10000000 {} "
                  "-c:a aac -b:a 192k -map_metadata -1 -movflags +faststart -f mp4 {}",
                  Argument("file:" + Unwrapped(input)), Argument(FilterGraph(Unwrapped(cube))), kBt709Tags,
                  Argument("file:" + partial_)),
      [] {});
  return std::to_string(session_->getSessionId());
}

bool Lut3dPlugin::renDone() {
  if (!session_) return true;
  const std::optional<int> code = session_->getReturnCode();
  if (!code) return false;
  const Result<> stored =
      *code == 0 ? RenameFile(partial_, output_) : Error{ReasonFor(*code, session_->getOutput())};
  if (!stored) failure_ = stored.error().message;
  GiveUp();
  return true;
}

std::string Lut3dPlugin::valueProgress() {
  const auto statistics = session_ ? session_->getLastReceivedStatistics() : std::nullopt;
  if (!statistics) return "";
  const double length = LoggedLength(session_->getOutput()).value_or(TimeSpan(statedSeconds_)).count();
  return length > 0 ? fmt::format("{:.1f}", std::clamp(statistics->time / length, 0.0, 1.0) * 100) : "";
}

void Lut3dPlugin::GiveUp() {
  const auto session = std::exchange(session_, nullptr);
  if (!session) return;
  ffmpeg_.set_force_stop_flag(session->getSessionId());
  ffmpeg_.cancel_operation(session->getSessionId());
  // An FFmpeg that has only just started could still make the file after its removal.
  for (const SystemClock waited; !session->getReturnCode() && waited.Now() < kLongestCancelSeconds;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  RemoveFile(partial_);
}

}  // namespace velmix
