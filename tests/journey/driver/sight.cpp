/*
 * Finds objects by name and tells what of them can be seen on the screen. Names are resolved over
 * the active objects; visibility is then judged by the visible rectangle and by opaque pages drawn
 * later. The text functions build on the same test and part the texts by whether they are cut
 * short, and DescribeScreen gathers the result for people to read.
 */
#include "tests/journey/driver/sight.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/render/painter.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace velmix {
namespace {

/// In the order of drawing.
void Collect(const Object& scope, std::string_view name, bool withinMatches, std::vector<Object*>& found) {
  for (const auto& child : scope.children()) {
    if (!child->activeSelf()) continue;
    const bool matches = child->name() == name;
    if (matches) found.push_back(child.get());
    // Without withinMatches a match ends the search downwards, so an item inside an item isn't
    // counted as one of the list.
    if (withinMatches || !matches) Collect(*child, name, withinMatches, found);
  }
}

void CollectByPiece(const Object& scope, std::string_view piece, std::vector<Object*>& found) {
  Collect(scope, piece, true, found);
  const auto number = ParseInteger(piece);
  // At the root a number is no index, since items from the whole scene would be counted together.
  if (!number || *number < 0 || !scope.parent()) return;
  std::vector<Object*> items;
  Collect(scope, *number == 0 ? "Blank" : "Item", false, items);
  // 0 gives the first Blank; 1 gives index 0 and 3 gives index 2 among the Items.
  const std::int64_t index = std::max<std::int64_t>(*number - 1, 0);
  if (index < std::ssize(items)) found.push_back(items[index]);
}

void Resolve(const Object& scope, std::string_view name, std::vector<Object*>& found) {
  // Each split is tried as well as the whole, so object names may hold slashes themselves: A/B/C
  // is looked up as B/C within A, as C within A/B, and as one name. An object reached in two ways
  // is found twice.
  for (std::size_t slash = name.find('/'); slash != name.npos; slash = name.find('/', slash + 1)) {
    std::vector<Object*> outer;
    CollectByPiece(scope, name.substr(0, slash), outer);
    for (const Object* object : outer) Resolve(*object, name.substr(slash + 1), found);
  }
  CollectByPiece(scope, name, found);
}

/// Whether an opaque page that is drawn after the object lies over all of `rect`.
bool IsCovered(const Object& object, const Rect& rect) {
  const Screen& screen = object.engine().screen();
  const auto covers = [&](const Blocker* blocker) {
    const Object& page = blocker->object();
    const Box* box = page.Get<Box>();
    return box && box->color.a == 1 && AppearanceOf(page).opacity == 1 &&
           Length(screen.VisibleRect(page).Intersect(rect).size() - rect.size()) < 1;
  };
  // What is drawn later are the siblings that follow at each level on the way up to the root, with
  // all they contain.
  for (const Object* below = &object; below->parent(); below = below->parent()) {
    for (int i = below->siblingIndex() + 1; i < below->parent()->childCount(); ++i) {
      if (std::ranges::any_of(below->parent()->child(i).GetAllInChildren<Blocker>(), covers)) return true;
    }
  }
  return false;
}

bool IsInView(const Object& object) {
  const Rect rect = object.engine().screen().VisibleRect(object);
  return !rect.empty() && !IsCovered(object, rect);
}

/// Whether it ends in an ellipsis, since it takes more lines than it may have in its width.
bool IsCut(Text& text) {
  if (text.maxLines <= 0) return false;
  const Vec2 shown = text.Shaped()->size();
  const std::vector<TextRun> runs = text.rich ? ParseRichText(text.text, text.shownSize(), text.sizeTagScale)
                                              : std::vector<TextRun>{{text.text, text.shownSize()}};
  const Paragraph whole{.runs = runs,
                        .font = text.font,
                        .weight = text.weight,
                        .italic = text.italic,
                        .width = std::max(1.f, text.object().size().x)};
  // Shaped here without the line limit: a text that needs three lines and may have two comes out
  // taller than what is shown.
  return text.engine().painter().ShapeText(whole)->size().y > shown.y;
}

std::vector<Text*> TextsInView(const Object& root) {
  std::vector<Text*> texts;
  for (Text* text : root.GetAllInChildren<Text>()) {
    if (!text->text.empty() && IsInView(text->object())) texts.push_back(text);
  }
  return texts;
}

}  // namespace

std::vector<Object*> FindNamed(Object& scope, std::string_view name) {
  std::vector<Object*> found;
  Resolve(scope, name, found);
  std::ranges::reverse(found);
  return found;
}

// An object scrolled out of its list counts as showing if the list does, since the hand can scroll
// to it. The recursion follows nested lists outwards; outside a list, out of view means not
// showing.
bool Shows(const Object& object) {
  if (IsInView(object)) return true;
  if (Rect::Of({}, object.size()).empty()) return false;
  for (const Object* inner = &object; inner->parent(); inner = inner->parent()) {
    if (!inner->activeSelf() || AppearanceOf(*inner).opacity <= 0) return false;
    if (inner->parent()->Get<ScrollList>()) return Shows(*inner->parent());
  }
  return false;
}

// Objects out of view don't count, but with none in view the answer is false, so a step goes on
// waiting until a picture is there.
bool AllPictured(Object& scope, std::string_view name) {
  int inView = 0;
  for (const Object* object : FindNamed(scope, name)) {
    const RawImage* picture = object->GetInChildren<RawImage>();
    if (!picture || !IsInView(*object)) continue;
    if (!picture->texture) return false;
    ++inView;
  }
  return inView > 0;
}

std::vector<std::string> ShownTexts(const Object& root) {
  std::vector<std::string> texts;
  for (Text* text : TextsInView(root)) {
    if (!IsCut(*text)) texts.push_back(text->text);
  }
  return texts;
}

std::vector<std::string> CutTexts(const Object& root) {
  std::vector<std::string> texts;
  for (Text* text : TextsInView(root)) {
    if (IsCut(*text)) texts.push_back(text->text);
  }
  return texts;
}

std::string DescribeScreen(const Object& root) {
  const Screen& screen = root.engine().screen();
  std::vector<std::string> controls;
  for (Widget* widget : root.GetAllInChildren<Widget>()) {
    const auto* button = dynamic_cast<Button*>(widget);
    const auto* slider = dynamic_cast<SliderTrack*>(widget);
    // Stays empty for a widget that is neither button nor slider, so that it is skipped and one of
    // the two pointers is set below.
    const Rect rect = button || slider ? screen.VisibleRect(widget->object()) : Rect{};
    if (rect.empty() || screen.HitTest(rect.centre()) != widget) continue;
    const bool enabled = button ? button->interactable : slider->interactable;
    controls.push_back(widget->object().name() + (enabled ? "" : " (disabled)"));
  }
  return fmt::format("scene: {}\ncontrols: {}\ntexts: {}\ncut short: {}", root.engine().scene().name(),
                     fmt::join(controls, ", "), fmt::join(ShownTexts(root), " | "),
                     fmt::join(CutTexts(root), " | "));
}

}  // namespace velmix
