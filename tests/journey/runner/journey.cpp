/*
 * Starts the driver with pipes on all three streams and turns what it prints into a
 * JourneyOutcome. Do writes steps to its input and reads one line back for each; Finish closes the
 * input, waits for the exit, reads the rest and parses all the lines gathered in printed_.
 * Standard error is collected on a thread of its own meanwhile. UserHome::Command wraps each
 * program so that it finds its folders under one path.
 */
#include "tests/journey/runner/journey.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/base/strings.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

// Turns a failure into an exception, for constructors and others that return no Result.
template <typename T>
void Require(const Result<T>& result) {
  if (!result) throw std::runtime_error(result.error().message);
}

ChildProcess StartDriver(const UserHome& home, std::vector<std::string> argv) {
  argv.insert(argv.begin(), VELMIX_PROGRAM_DIR "/velmix-drive");
  constexpr auto kPipe = ChildStreams::kPipe;
  auto process = ChildProcess::Start(home.Command(argv), {.input = kPipe, .output = kPipe, .errors = kPipe});
  Require(process);
  return *std::move(process);
}

std::size_t LastIndexOf(const std::vector<JourneyOutcome::Step>& steps, std::string_view text) {
  // Counts down from the end, so that the latest of several equal steps is found. The test comes
  // before the decrement, which keeps the unsigned index from passing below 0 and copes with an
  // empty list.
  for (std::size_t i = steps.size(); i-- > 0;) {
    if (steps[i].text == text) return i;
  }
  throw std::runtime_error("the journey has not come to \"" + std::string(text) + "\"");
}

}  // namespace

// The other folders take their defaults from path, so it has to stay the first member.
UserHome::UserHome(std::string folder) : path(std::move(folder)) {
  Require(MakeFolder(runtime));
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
}

std::vector<std::string> UserHome::Command(const std::vector<std::string>& argv) const {
  std::vector<std::string> command{"env",
                                   "--chdir=" + path,
                                   "HOME=" + path,
                                   "XDG_DATA_HOME=" + path + "/.local/share",
                                   "XDG_CACHE_HOME=" + path + "/.cache",
                                   "XDG_CONFIG_HOME=" + path + "/.config",
                                   "XDG_RUNTIME_DIR=" + runtime};
  // env lets a later assignment win, so these can override the variables above. They must come
  // before argv, whose first word ends the assignments.
  command.insert(command.end(), environment.begin(), environment.end());
  command.insert(command.end(), argv.begin(), argv.end());
  // sh gets the hosts file as $0 and the whole env command as its arguments. exec then replaces
  // the shell, so the process started is in the end the program itself.
  if (!hostsFile.empty()) {
    // The mount is private to the new namespace, and ends with it.
    command.insert(command.begin(), {"unshare", "--mount", "--propagation", "private", "sh", "-c",
                                     "mount --bind \"$0\" /etc/hosts && exec \"$@\"", hostsFile});
  }
  return command;
}

void UserHome::WriteSettings(std::string_view toml) const {
  Require(WriteFile(path + "/.config/velmix/settings.toml", AsBytes(toml)));
}

double JourneyOutcome::EndOf(std::string_view step) const { return steps[LastIndexOf(steps, step)].seconds; }

double JourneyOutcome::SecondsOf(std::string_view first, std::string_view last) const {
  // With steps that end at 1, 1.5 and 4 s, the time from the second to the third is 4 - 1 = 3 s.
  // The first step counts from 0.
  const std::size_t index = LastIndexOf(steps, first);
  return EndOf(last) - (index > 0 ? steps[index - 1].seconds : 0);
}

std::vector<JourneyOutcome::Step> JourneyOutcome::ParseSteps(std::string_view output) {
  std::vector<Step> steps;
  for (const std::string_view line : Split(output, '\n')) {
    if (line.empty()) continue;
    // Splits at the first blank alone: "1.5 tap Export" gives 1.5 and "tap Export".
    const std::size_t blank = line.find(' ');
    steps.push_back({ParseNumber(line.substr(0, blank)).value(), std::string(line.substr(blank + 1))});
  }
  return steps;
}

// The thread uses process_, which is declared earlier and so already exists. Without it the driver
// could fill the pipe of its errors and block while Do waits for a step.
Journey::Journey(const UserHome& home, const std::vector<std::string>& options)
    : process_(StartDriver(home, options)),
      log_(std::async(std::launch::async, [this] { return ReadToEnd(process_.errors()); })) {}

// The future's destructor waits for its thread, which ends when the killed driver's error stream
// closes.
Journey::~Journey() { process_.Kill(); }

bool Journey::Do(std::string_view steps) {
  if (!process_.input().Write(AsBytes(std::string(steps) + "\n"))) return false;
  // Blank lines and comments get no answer, so waiting for one would hang. "tap A", "# note", "tap
  // B" awaits two lines.
  return std::ranges::all_of(Split(steps, '\n'), [this](std::string_view line) {
    return Trim(line).empty() || Trim(line).starts_with('#') || ReadStep();
  });
}

JourneyOutcome Journey::Finish() {
  process_.input().Close();
  const auto exitCode = process_.Wait(std::chrono::minutes(2));
  JourneyOutcome outcome{.exitCode = exitCode ? *exitCode : process_.Kill()};
  while (ReadStep()) {
  }
  outcome.steps = JourneyOutcome::ParseSteps(printed_);
  // Empties the future, so a journey can be finished just once.
  outcome.log = log_.get();
  return outcome;
}

bool Journey::ReadStep() {
  const auto line = output_.ReadLine();
  if (line) printed_ += *line + "\n";
  return line.has_value();
}

JourneyOutcome RunJourney(const UserHome& home, std::string_view script,
                          const std::vector<std::string>& options) {
  Journey journey(home, options);
  std::ignore = journey.Do(script);  // the exit code tells
  return journey.Finish();
}

std::string PickStep(std::string_view file) {
  // Backslashes first; the other way round, the backslash that stands for a line break would be
  // doubled too.
  return "pick " + ReplaceAll(ReplaceAll(file, "\\", "\\\\"), "\n", "\\n") + "\n";
}

}  // namespace velmix
