#pragma once

// The tools that grade the picture, in both editors.

namespace velmix {

class EditorFrame;
struct Services;

/// The strip of looks, and the strength control that a second tap on a look opens. Sets the globals `sldFX`
/// and `preObj`.
void AddLooksTool(EditorFrame& frame, const Services& services);

/// The vintage presets, each with its name and the user's picture under it.
void AddFiltersTool(EditorFrame& frame);

}  // namespace velmix
