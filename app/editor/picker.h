#pragma once

#include "editor/picker/media_picker.h"

namespace velmix {

/// Adds the picker with its two panels, "TooLong" and "TooLarge". Add it after what they are to cover.
///
///     button.clicked.Connect(picker, [&picker] { picker.goStart(kVideoInput); });
pickVideo& AddPicker(Object& scene, Pictra& pictra, Analytics& analytics);

}  // namespace velmix
