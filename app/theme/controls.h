#pragma once

#include <string>

#include "app/theme/icons.h"
#include "app/theme/theme.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

// The themed controls that scenes are put together from. Each adds a child to `parent`; `name` is that
// object's name, by which the journey driver finds it.

namespace velmix {

Object& AddRow(Object& parent, std::string name, Placement placement = {}, float gap = theme::kGap,
               Insets padding = {});
Object& AddColumn(Object& parent, std::string name, Placement placement = {}, float gap = theme::kGap,
                  Insets padding = {});

Text& AddLabel(Object& parent, std::string text, theme::TextStyle style = theme::kBody,
               Placement placement = {});
/// One line, cut with an ellipsis.
Text& AddLine(Object& parent, std::string text, theme::TextStyle style = theme::kBody,
              Placement placement = {});
Text& AddCentredLabel(Object& parent, std::string text, theme::TextStyle style = theme::kBody,
                      Placement placement = {});

Icon& AddIcon(Object& parent, IconDrawing drawing, Color color = theme::kText, float size = theme::kIconSize);
Object& AddSpinner(Object& parent, float size = 28);

/// A screen has one primary button at most: the step that most users take next.
enum class ButtonKind { kPrimary, kSecondary, kQuiet, kDanger };

struct ButtonLook {
  std::string label;
  std::optional<IconDrawing> icon;
  ButtonKind kind = ButtonKind::kSecondary;
  float height = theme::kTouch;
};

/// In a row it is as wide as its label, unless its placement's `flex` is set; in a column it takes the width.
Button& AddButton(Object& parent, std::string name, const ButtonLook& look);
Button& AddIconButton(Object& parent, std::string name, IconDrawing drawing);
/// An icon over a caption, which shares a row equally with its siblings.
Button& AddTab(Object& parent, std::string name, IconDrawing drawing, std::string caption);
/// A small pill, for one choice among several.
Button& AddChip(Object& parent, std::string name, std::string label);
/// Marks a tab, a chip or an icon button as the chosen one, or takes the mark off.
void MarkChosen(Button& button, bool chosen);

/// In a row, set its placement's `flex`.
Slider& AddSlider(Object& parent, std::string name, float minValue, float maxValue, float value);

/// A rounded frame that its picture covers. Until there is one it is a plain surface.
RawImage& AddPicture(Object& parent, std::string name, Placement placement = {},
                     float radius = theme::kRadius);

/// The list's content bears the name. Give it a stack or a grid.
ScrollList& AddScrollList(Object& parent, std::string name, Axis axis, Placement placement = {});

}  // namespace velmix
