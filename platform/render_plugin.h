#pragma once

#include <functional>
#include <memory>
#include <string>

namespace velmix {

/// The plugin `com.qorv.ffmpg.mff`: grades a whole clip with a ".cube" file in the background, one at a time,
/// and keeps its sound. Destroying it gives a render up and leaves no file. Main thread only.
class RenderPlugin {
 public:
  virtual ~RenderPlugin() = default;

  /// Starts the render and returns its id. Each absolute path comes between two double quotes, with nothing
  /// in it escaped. `duration` is whole seconds as decimal text.
  virtual std::string executionId(const std::string& input, const std::string& output,
                                  const std::string& cube, const std::string& duration) = 0;

  /// Once this is true, the output is whole, or else it does not exist and `failure` says why.
  virtual bool renDone() = 0;
  virtual std::string failure() const = 0;

  /// In percent, as a decimal number. Empty while that is not known.
  virtual std::string valueProgress() = 0;
};

using RenderPluginFactory = std::function<std::unique_ptr<RenderPlugin>()>;

}  // namespace velmix
