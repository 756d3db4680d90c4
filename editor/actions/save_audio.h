#pragma once

#include <string>

#include "engine/base/result.h"
#include "engine/graph/graph.h"
#include "engine/media/audio_clip.h"

namespace velmix {

/// Saves a clip as a 16-bit WAV file in the app data folder, and then sends `done` or `fail`. Samples beyond
/// ±1 are clamped. A streamed clip holds no samples, and can't be saved.
class saveAudio final : public Action {
 public:
  Var<AudioClipPtr> audioClip;
  /// ".wav" is added where it lacks. It may name subfolders, but not lead out of the folder.
  Var<std::string> nameAudio;
  std::string done;
  std::string fail;

  void Reset() { audioClip = {}; }

 private:
  void OnEnter() override { StartRoutine(SaveAndReport()); }
  Routine SaveAndReport();
  Task<Result<>> Save();
};

}  // namespace velmix
