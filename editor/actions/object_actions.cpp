/*
 * A text action resolves its target, requires a text on it, hands that text to the subclass's
 * `ActOn` and finishes in the same step. The sibling actions resolve the target themselves.
 */
#include "editor/actions/object_actions.h"

#include <cmath>

#include "engine/ui/text.h"

namespace velmix {

void TextAction::OnEnter() {
  const Object* object = target();
  if (!object) return;
  Text* text = object->Get<Text>();
  if (!text) throw std::logic_error("\"" + object->name() + "\" has no text");
  ActOn(*text);
  Finish();
}

void setFontType::ActOn(Text& text) { text.font = *fontType; }

void setFontSize::ActOn(Text& text) {
  // Both branches drop the fraction toward zero, so 23.7 sets 23 in either field.
  if (text.bestFit) {
    text.bestFitMaxSize = static_cast<int>(*fontsizeVal);
  } else {
    text.fontSize = std::trunc(*fontsizeVal);
  }
}

void getFontSize::ActOn(Text& text) {
  *fontsizeVal = text.bestFit ? static_cast<float>(text.bestFitMaxSize) : text.fontSize;
}

void getsetSibling::OnEnter() {
  go = target();
  if (!go) return;
  if (addSibling) {
    // With `value` at -1, an object at place 3 is sent to place 2.
    go->SetSiblingIndex(go->siblingIndex() + *value);
  } else if (getsibnow) {
    *value = go->siblingIndex();
  } else {
    go->SetSiblingIndex(*value);
  }
  Finish();
}

void GetTransformSiblingIndex::OnEnter() {
  if (const Object* object = target()) *index = object->siblingIndex();
  Finish();
}

}  // namespace velmix
