#pragma once

#include <string>

#include "engine/graph/graph.h"
#include "engine/image/texture.h"
#include "engine/media/audio_clip.h"

namespace velmix {

class Pictra;

/// Lets the user pick a picture, and loads it at up to 1920 pixels a side. Sends `loaded`, or `failed` for a
/// pick that is cancelled and for a file that does not load.
class AN_GetImageFromGallery final : public Action {
 public:
  explicit AN_GetImageFromGallery(Pictra& pictra) : pictra_(pictra) {}

  Var<TexturePtr> LoadedTexture;
  Var<AudioClipPtr> pickedAudio;
  std::string loaded;
  std::string failed;
  /// Nothing is picked: the action waits for `getAudio`.
  bool isAudio = false;

  /// Loads a sound file whole into `pickedAudio`, and ends the action as a pick does. Call it only while the
  /// action is under way.
  void getAudio(std::string path) { StartRoutine(LoadAudio(std::move(path))); }

 private:
  void OnEnter() override;

  Routine PickImage();
  Routine LoadAudio(std::string path);

  template <typename T>
  void End(const Result<T>& result, Var<T>& variable);

  Pictra& pictra_;
};

}  // namespace velmix
