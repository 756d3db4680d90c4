#pragma once

#include "app/editor/editor_frame.h"
#include "editor/video/video_editor.h"

// The pieces that the video editor's scene is built from.
//
// A chosen track: have `editor.TakeTrack(path)` convert it, and when that has succeeded give its clip to the
// audio source in the global `subAudio`, set the global `withAudio` and call `editor.reactiveSound(true)`.
// The playback controls then keep it in step with the picture, from the trim start. The way back is to clear
// `withAudio`, and call `reactiveSound(false)` and `TakeOwnSound()`. To hush the preview, send "pause" to
// `editor.playBT`; "y" plays.

namespace velmix {

class Pictra;

/// The row under the preview. Sets the editor's `mSlider`, `mTimer` and `playBT`, and the global `subAudio`.
/// The preview loops within the trim range.
void AddPlaybackControls(EditorFrame& frame, videoOnl& editor);

void PlayFromTrimStart(videoOnl& editor);

/// Sets the editor's `ranSlider`. Returns the controls, which stay hidden until the clip has loaded.
Object& AddTrimTool(EditorFrame& frame, videoOnl& editor, Pictra& pictra);

/// Binds "Export". Sets the editor's `recBtn`, `recBehavior2` and `mProgress`, a page over `scene`.
void AddExportGraph(Object& scene, EditorFrame& frame, videoOnl& editor);

/// The second choice beside "Export", shown while a look of the catalogue is on. Add it after the tool
/// "Looks" and before the export graph, whose progress page it shares.
void AddLookOnlyExport(Object& scene, EditorFrame& frame, videoOnl& editor);

/// "0:07.5".
std::string TimeText(float seconds);

}  // namespace velmix
