#pragma once

#include <functional>

namespace velmix {

class EditorFrame;
struct CatalogueSettings;

/// Adds the tool "Text", and with it titles on the preview and in the export. The fonts are the catalogue's,
/// or the app's own where the catalogue has no font list.
///
/// `replay` plays the clip from the trim start, to show an animation that was just chosen. A photo has none,
/// and its titles have no animations.
void AddTextTool(EditorFrame& frame, const CatalogueSettings& catalogue, std::function<void()> replay = {});

}  // namespace velmix
