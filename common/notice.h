#pragma once

#include <string>

#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace velmix {

/// Where the user learns of a failure. The app keeps one across scenes and binds its view to `raised`.
class Notice final : public Component {
 public:
  Signal<const std::string&> raised;
};

/// Tells the user, in one plain line, that something they asked for has failed, and logs it.
void ShowNotice(Engine& engine, const std::string& line);

}  // namespace velmix
