#pragma once

#include "engine/base/signal.h"
#include "engine/ui/text.h"

namespace velmix {

/// Edits a text while it has the focus, which a tap gives it. The caret shows if that text lies within the
/// field's own object, and so never in a picture that a camera films elsewhere.
class InputField : public Widget {
 public:
  Handle<Text> textComponent;
  /// Where `textComponent` lies elsewhere: a text within the field that repeats it, and bears the caret.
  Handle<Text> echo;
  /// Enter breaks the line. Otherwise it ends the editing.
  bool multiLine = false;
  /// In bytes. What is typed or pasted beyond it is dropped.
  std::size_t maxBytes = 16'000;
  Color caretColor = kWhite;

  Signal<const std::string&> changed;
  /// The field has lost the focus.
  Signal<const std::string&> ended;

  /// Takes the focus, with the caret at the end.
  void Activate();

  void DrawOver(Canvas& canvas) override;
  bool TakesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDeselect() override;
  bool OnKey(KeyCode key) override;
  bool TakesText() const override { return true; }
  void OnText(std::string_view text) override;

 private:
  Text& shownText() const { return echo ? *echo : *textComponent; }
  bool showsItsText() const { return textComponent && shownText().object().IsWithin(object()); }
  /// From the shaped text's coordinates to the field's.
  Transform TextToField() const;
  std::size_t caret() const;
  void Replace(std::size_t from, std::size_t to, std::string_view text);
  void MoveByLines(float lines);

  std::size_t caret_ = std::string::npos;
};

}  // namespace velmix
