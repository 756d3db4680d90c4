#pragma once

#include "common/globals.h"

namespace velmix {

/// For a page of the start scene: the home list `mainScrollView` is inactive while the page is shown, which
/// is how the ad manager knows what the user sees.
class CoversHome final : public Component {
 private:
  void OnEnable() override { ShowHomeList(false); }
  void OnDisable() override { ShowHomeList(true); }

  void ShowHomeList(bool shown) const {
    if (Object* list = globals().Get(global::mainScrollView).get()) list->SetActive(shown);
  }
};

}  // namespace velmix
