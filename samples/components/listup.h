#pragma once

#include "engine/scene/object.h"

namespace velmix {
class Button;
class FFprobeKit;
}  // namespace velmix

namespace velmix::Vantrel::Sample {

/// Lists what FFmpeg can do, a child of its object for each line. It starts with the encoders.
class Listup final : public Component {
 public:
  /// `kit` must outlive the engine.
  explicit Listup(FFprobeKit& kit) : kit_(kit) {}

  Handle<Button> EncodersButton;
  Handle<Button> DecodersButton;
  Handle<Button> FormatsButton;
  Handle<Button> CodecsButton;
  Handle<Button> ProtocolsButton;
  /// Gives an object with a `Text`.
  Prefab LineTextPrefab;

  void ClickEncodersButton() { Choose(EncodersButton, "-encoders"); }
  void ClickDecodersButton() { Choose(DecodersButton, "-decoders"); }
  void ClickFormatsButton() { Choose(FormatsButton, "-formats"); }
  void ClickCodecsButton() { Choose(CodecsButton, "-codecs"); }
  void ClickProtocolsButton() { Choose(ProtocolsButton, "-protocols"); }

 private:
  void Start() override { ClickEncodersButton(); }
  void Choose(const Handle<Button>& chosen, std::string option);
  Routine List(std::string option);

  FFprobeKit& kit_;
  RoutineHandle listing_;
};

}  // namespace velmix::Vantrel::Sample
