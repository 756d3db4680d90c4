/*
 * Edits a text at a caret, which is kept as a byte offset. Keys that edit and typed text go
 * through `Replace`, which moves the caret behind what it put in and emits `changed`; losing the
 * focus emits `ended`. The stored `caret_` may be npos or lie beyond a text that has become
 * shorter, so it is read through `caret()`, which brings it back to the start of a character.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/canvas.h"
#include "engine/ui/screen.h"

namespace velmix {
namespace {

/// The start of the UTF-8 sequence in which the offset lies.
std::size_t SequenceStart(std::string_view text, std::size_t offset) {
  // Npos, like any offset past the end, becomes the length, which is a valid caret. In "aé", three
  // bytes long, offset 2 lies within the é and goes back to 1.
  offset = std::min(offset, text.size());
  while (offset > 0 && offset < text.size() && (text[offset] & 0xC0) == 0x80) --offset;
  return offset;
}

std::size_t Before(std::string_view text, std::size_t offset) {
  return offset == 0 ? 0 : SequenceStart(text, offset - 1);
}

std::size_t After(std::string_view text, std::size_t offset) {
  // At the end of the text this goes one too far; the minimum below brings it back, so Delete
  // there gets an empty range.
  while (++offset < text.size() && (text[offset] & 0xC0) == 0x80) {
  }
  return std::min(offset, text.size());
}

}  // namespace

void InputField::Activate() {
  caret_ = std::string::npos;
  engine().screen().Focus(this);
}

void InputField::DrawOver(Canvas& canvas) {
  if (engine().screen().focused() != this || !showsItsText()) return;
  Rect bar = TextToField().Map(shownText().Shaped()->Caret(static_cast<int>(caret())));
  // Set after the mapping, so the bar is 2 wide whatever the text's scale.
  bar.width = 2;
  canvas.Draw(BoxShape{bar, 1, caretColor});
}

void InputField::OnPointerDown(const PointerEvent& event) {
  caret_ = std::string::npos;
  if (showsItsText()) caret_ = shownText().Shaped()->OffsetAt(TextToField().Inverse().Map(event.local));
}

void InputField::OnDeselect() {
  if (textComponent) ended.Emit(textComponent->text);
}

bool InputField::OnKey(KeyCode key) {
  const std::string& text = textComponent->text;
  const std::size_t at = caret();
  switch (key) {
    case KeyCode::kEnter:
      if (multiLine) {
        OnText("\n");
        break;
      }
      [[fallthrough]];
    case KeyCode::kEscape:
      engine().screen().Focus(nullptr);
      break;
    case KeyCode::kBackspace:
      Replace(Before(text, at), at, "");
      break;
    case KeyCode::kDelete:
      Replace(at, After(text, at), "");
      break;
    case KeyCode::kLeft:
      caret_ = Before(text, at);
      break;
    case KeyCode::kRight:
      caret_ = After(text, at);
      break;
    case KeyCode::kUp:
    case KeyCode::kDown:
      MoveByLines(key == KeyCode::kUp ? -1 : 1);
      break;
    case KeyCode::kHome:
    case KeyCode::kEnd:
      caret_ = key == KeyCode::kHome ? 0 : text.size();
      break;
  }
  return true;
}

void InputField::OnText(std::string_view text) {
  std::string typed(text);
  // Without the cast, the bytes of non-ASCII characters would be negative where char is signed,
  // and be dropped as control characters.
  std::erase_if(typed,
                [this](char c) { return static_cast<unsigned char>(c) < ' ' && !(multiLine && c == '\n'); });
  // A text already at the limit leaves room for 0 bytes. With one byte left, a typed é is dropped
  // whole, not cut in half.
  typed.resize(SequenceStart(typed, maxBytes - std::min(maxBytes, textComponent->text.size())));
  Replace(caret(), caret(), typed);
}

Transform InputField::TextToField() const {
  return object().ToScreen().Inverse() * shownText().object().ToScreen() *
         Transform::Translation(shownText().Origin());
}

std::size_t InputField::caret() const { return SequenceStart(textComponent->text, caret_); }

void InputField::Replace(std::size_t from, std::size_t to, std::string_view text) {
  // Backspace at the start and Delete at the end come here, and must not emit `changed`.
  if (from == to && text.empty()) return;
  textComponent->text.replace(from, to - from, text);
  caret_ = from + text.size();
  changed.Emit(textComponent->text);
}

void InputField::MoveByLines(float lines) {
  const auto& shaped = textComponent->Shaped();
  const Rect bar = shaped->Caret(static_cast<int>(caret()));
  caret_ = shaped->OffsetAt(bar.centre() + Vec2{0, lines * bar.height});
}

}  // namespace velmix
