#pragma once

namespace velmix {

class EditorFrame;
class videoOnl;
struct CatalogueSettings;

/// Adds the tool "Music": the clip's own sound, and the catalogue's tracks to take its place. Sets the global
/// `camOutput`. The editor must have its playback controls.
void AddMusicTool(EditorFrame& frame, videoOnl& editor, const CatalogueSettings& catalogue);

}  // namespace velmix
