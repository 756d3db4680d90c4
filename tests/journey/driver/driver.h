#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/handle.h"
#include "engine/base/result.h"
#include "tests/journey/driver/hand.h"

namespace velmix {

class Ear;
class Script;
class ScriptedDialog;
class Window;

/// The steps that a driver knows, for people.
extern const char kStepHelp[];

/// Takes an engine in its window through a script, in real time. The engine must have a `Notice`.
class Driver : public Referable {
 public:
  Driver(Engine& engine, Window& window, ScriptedDialog& dialog, const Ear& ear, Script& script);

  double stepLimitSeconds = 120;

  /// Calls `ended` after each step, and returns at the end of the script or when the app ends between steps.
  /// The error says what the screen shows.
  Result<> Run(const std::function<void(const std::string& step)>& ended);

 private:
  /// Returns what the step has to tell, which for most is nothing. Throws if it fails.
  std::string Perform(std::string_view verb, std::string_view rest);
  void Pick(const std::string& file);
  void Wait(std::string_view name);
  void Type(std::string_view text);
  void Shoot(const std::string& file);
  void Sleep(double seconds);
  int CountPictures(std::string_view name, double seconds);
  void TapAtRandom(int count, unsigned seed);

  /// False once the app has ended.
  bool RunFrame(double longestWait);
  /// Within a step: throws if that can't go on.
  void NextFrame(double longestWait = 1);
  void Until(const std::function<bool()>& condition);
  void RefuseUnawaitedNotice();
  bool AnyShows(std::string_view name) const;
  double Now() const;

  Engine& engine_;
  Window& window_;
  ScriptedDialog& dialog_;
  const Ear& ear_;
  Script& script_;
  Hand hand_;
  std::string step_;
  double stepDeadline_ = 0;
  /// A line that `Notice` has shown, and that no step has waited for yet.
  std::optional<std::string> notice_;
};

}  // namespace velmix
