#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmix {

/// Takes note of what happens in the app. Safe to use from any thread.
class Analytics {
 public:
  struct Parameter {
    std::string name;
    std::variant<double, std::string> value;

    friend bool operator==(const Parameter&, const Parameter&) = default;
  };

  virtual ~Analytics() = default;

  /// Events are dropped while collection is off, as it is at first.
  virtual void SetCollectionEnabled(bool enabled) = 0;

  /// The parameters keep their order.
  virtual void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {}) = 0;

  void LogScreenView(const std::string& screenName) {
    LogEvent("screen_view", {{"screen_name", screenName}});
  }
};

}  // namespace velmix
