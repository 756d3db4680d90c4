#pragma once

#include "engine/base/signal.h"
#include "engine/ui/widget.h"

namespace velmix {

/// A switch, drawn at the right edge of its object. A tap anywhere on the object flips it.
class Toggle final : public Widget {
 public:
  bool isOn = false;
  Color accent = kWhite;

  /// The user has flipped it.
  Signal<bool> changed;

  void Draw(Canvas& canvas) override;
  bool TakesPointer() const override { return true; }
  void OnPointerUp(const PointerEvent& event) override;
};

}  // namespace velmix
