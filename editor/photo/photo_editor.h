#pragma once

#include <string>

#include "engine/base/signal.h"
#include "engine/image/texture.h"
#include "engine/scene/object.h"

namespace velmix {

class Camera;
class Pictra;
class RawImage;

/// The photo editor: previews the photo in the global `pathInput` at half its size, and saves it at full
/// size. Its object carries the preview, a raw image with an aspect fitter. A failure shows `Notice`.
class loadImage final : public Component {
 public:
  explicit loadImage(Pictra& pictra) : pictra_(pictra) {}

  /// Shows the photo through the look, and `mCam` films it.
  Handle<RawImage> rImg;
  Handle<Camera> mCam;
  /// Opened after a save. Its first raw image gets the saved picture.
  Handle<Object> sharePanel;
  /// The photo. Null until it has loaded.
  TexturePtr bImg;

  /// With their success.
  Signal<bool> loadEnded;
  Signal<bool> saveEnded;

  /// Does nothing without a photo, or while a save is under way.
  void captureNow();
  /// The gallery's answer to the save. The scene's `videoOnl` gets the path, for sharing.
  void callback(bool success, const std::string& path);

 private:
  void Start() override { StartRoutine(Load()); }
  Routine Load();
  Routine Capture();
  void FailSave(const std::string& reason);

  Pictra& pictra_;
  /// The preview's target.
  TexturePtr mRT;
  /// The picture that is being saved.
  TexturePtr captured_;
};

}  // namespace velmix
