#pragma once

#include <functional>
#include <string>

#include "engine/ui/widget.h"

namespace velmix::Vantrel::Sample {

/// Loads the scene of that name.
using SceneLoader = std::function<void(const std::string& sceneName)>;

/// Leads from the first scene to the others. Escape quits.
class Menu final : public Widget {
 public:
  explicit Menu(SceneLoader load) : load_(std::move(load)) {}

  void ChangeScene(const std::string& sceneName);
  bool OnBack() override;

 private:
  SceneLoader load_;
};

/// Leads back to the menu, also on Escape. If there was no menu it stops the scene's commands, and quits once
/// none runs.
class BackButton final : public Widget {
 public:
  explicit BackButton(SceneLoader load) : load_(std::move(load)) {}

  static inline std::string PrevSceneName;

  void BackOrQuit();
  bool OnBack() override;

 private:
  Routine StopAndQuit();

  SceneLoader load_;
};

}  // namespace velmix::Vantrel::Sample
