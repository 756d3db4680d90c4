#pragma once

#include "editor/text/text_overlay.h"
#include "engine/ui/input_field.h"

namespace velmix {

class EditorFrame;

/// A text overlay as the user works it: a tap puts the caret in, a drag moves it, and its box hugs its text.
/// Sizes are in the units of the editor's stage. Use it only once it has started.
class Title final : public InputField {
 public:
  static constexpr float kSmallest = 8;
  static constexpr float kLargest = 360;

  /// An empty title, `offset` points from the middle of `layer`, which must fill the preview image.
  static Title& AddTo(Object& layer, EditorFrame& frame, Vec2 offset);

  /// It has started and waits for its text, or it has been pressed.
  Signal<> touched;
  Signal<> released;

  mTextAnimation& overlay() const { return *object().Get<mTextAnimation>(); }
  /// What is exported. All but the colour is set here.
  Text& copy() const { return *textComponent; }
  Color& color() const { return object().Get<Text>()->color; }

  void SetFont(FontPtr font);
  float size() const;
  /// The lines go on breaking where they did.
  void SetSize(float size);
  /// In degrees clockwise. It snaps to a right angle that is near.
  void TurnTo(float degrees);
  /// In front of so many other titles, or behind them.
  void Reorder(int places);
  /// A slot of `TitleAnimations`, or -1 for none.
  int animation() const { return animation_; }
  void SetAnimation(int slot);

  bool TakesDrag(Vec2) const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  void Start() override;
  void Update() override;

  void FitIntoPicture();
  void HugText();
  void ShowTime(float seconds);

  Handle<EditorFrame> frame_;
  Handle<Text> placeholder_;
  /// The width at which lines break, over the font size.
  float lineEms_ = 0;
  int animation_ = -1;
  Vec2 positionAtPress_;
  bool dragged_ = false;
};

}  // namespace velmix
