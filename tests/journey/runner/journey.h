#pragma once

#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child_process.h"
#include "platform/line_reader.h"

// Runs the real app in a `velmix-drive` process, for tests and benchmarks. `velmix-drive --help` lists the
// steps.

namespace velmix {

/// A user's folders, all under one that the caller owns.
struct UserHome {
  /// Makes the folder.
  explicit UserHome(std::string path);

  /// `argv` as a command that runs with these folders.
  std::vector<std::string> Command(const std::vector<std::string>& argv) const;
  void WriteSettings(std::string_view toml) const;

  /// $HOME, where the albums lie, and also the working directory, so scripts may name files from there.
  std::string path;
  std::string appData = path + "/.local/share/velmix";
  std::string temporaryCache = path + "/.cache/velmix";
  /// Holds the app's private folder while it runs.
  std::string runtime = path + "/.run";
  /// Further variables, each "NAME=value".
  std::vector<std::string> environment;
  /// If not empty, names are looked up in this file in place of /etc/hosts: the command then runs in a mount
  /// namespace of its own, which needs root.
  std::string hostsFile;
};

struct JourneyOutcome {
  struct Step {
    /// When it ended, from the driver's start.
    double seconds;
    std::string text;
  };

  /// When the last step of that text ended. Throws if none has.
  double EndOf(std::string_view step) const;
  /// From the end of the step before the last `first` to the end of the last `last`.
  double SecondsOf(std::string_view first, std::string_view last) const;

  /// Reads the driver's standard output.
  static std::vector<Step> ParseSteps(std::string_view output);

  int exitCode = 0;
  std::vector<Step> steps;
  /// Standard error: warnings, the lines of `Notice`, and why the journey failed.
  std::string log;
};

/// A running driver that is fed as it goes, so that the caller can act in between. Destroying it kills the
/// app.
class Journey {
 public:
  /// Throws if the driver can't be started.
  explicit Journey(const UserHome& home, const std::vector<std::string>& options = {});
  ~Journey();

  /// Sends steps, one a line, and waits until they have ended. False if the driver has exited instead.
  [[nodiscard]] bool Do(std::string_view steps);
  /// Ends the script, and waits for the exit.
  JourneyOutcome Finish();

  ChildProcess& process() { return process_; }

 private:
  bool ReadStep();

  ChildProcess process_;
  LineReader output_{process_.output()};
  std::string printed_;
  std::future<std::string> log_;
};

/// A whole script at once.
JourneyOutcome RunJourney(const UserHome& home, std::string_view script,
                          const std::vector<std::string>& options = {});

/// The step that answers the next file dialog with a file of any name.
std::string PickStep(std::string_view file);

}  // namespace velmix
