/*
 * Fills the style page and the shadow page of the selected title. Clicks and sliders act through
 * the styling components setParagraphText, shadowOutline and sliderOpacity. The first two are
 * aimed at the title's text whenever the selection changes, and their controls are read back from
 * the title in every frame. Opacity is the exception: its dial is set only when a title is
 * selected. The order buttons speak to the title directly.
 */
#include <cmath>

#include "app/text/pages.h"
#include "editor/text/text_styling.h"

namespace velmix {
namespace {

using namespace theme;
using enum setParagraphText::Type;

constexpr IconDrawing kLeftIcon{"M4 6 H20 M4 12 H13 M4 18 H17"};
constexpr IconDrawing kCentreIcon{"M4 6 H20 M8 12 H16 M6 18 H18"};
constexpr IconDrawing kRightIcon{"M4 6 H20 M11 12 H20 M7 18 H20"};
constexpr IconDrawing kBoldIcon{
    "M7 12 H13 C17.5 12 17.5 5 13 5 H7 V19 H13.5 C18.5 19 18.5 12 13.5 12 M8 5 V19"};
constexpr IconDrawing kItalicIcon{"M10.5 5 H17.5 M6.5 19 H13.5 M14 5 10 19"};
constexpr IconDrawing kBackwardIcon{"M12 4 V14 M8 10 12 14 16 10 M5 19 H19"};
constexpr IconDrawing kForwardIcon{"M12 20 V10 M8 14 12 10 16 14 M5 5 H19"};

/// In the stage's units.
constexpr float kFarthestShadow = 30;

// Anything other than the four types named here is taken for centred, so ask only about an
// alignment, bold or italic.
bool Has(const Text& text, setParagraphText::Type type) {
  if (type == kBold) return text.weight == FontWeight::kBold;
  if (type == kItalic) return text.italic;
  return text.align == (type == kLeft    ? TextAlign::kLeft
                        : type == kRight ? TextAlign::kRight
                                         : TextAlign::kCentre);
}

/// Buttons that belong together, on one surface.
Object& AddGroup(Object& row, float buttons) {
  // The group grows by its number of buttons, so segments of different groups come out about
  // equally wide: groups of 3, 2 and 2 share the free width as 3/7, 2/7 and 2/7.
  Object& group = AddRow(row, "Group", {.size = {0, 44}, .flex = buttons}, 0);
  group.Add<Box>(kRaised, kRadius);
  return group;
}

Button& AddSegment(Object& group, std::string name, IconDrawing drawing) {
  Object& segment = group.AddChild(std::move(name), Placement::Flex());
  AddIcon(segment, drawing, kText, 22);
  return segment.Add<Button>(kRadius);
}

/// Keeps a styling control's target at the copy of the title that is selected now.
template <typename Control>
Control& AddAimed(Object& page, TitleBoard& board) {
  auto& control = page.Add<Control>();
  board.selected.Connect(control, [&control](const Title* title) {
    // Clearing the pointer when nothing is selected keeps the control from styling a title that
    // was left.
    control.mText = title ? title->overlay().localText : nullptr;
  });
  return control;
}

void AddParagraphButtons(Object& row, TitleBoard& board) {
  auto& paragraph = AddAimed<setParagraphText>(row, board);
  const auto add = [&](Object& group, std::string name, IconDrawing drawing, setParagraphText::Type type) {
    Button& button = AddSegment(group, std::move(name), drawing);
    button.clicked.Connect(paragraph, [&paragraph, &board, type] {
      // Relies on the order of the enum: from kItalic on, a second tap takes the style off. Italic
      // on a title that is already italic sends kNormal, while a type before kItalic is just sent
      // again.
      const bool takesStyleOff = type >= kItalic && Has(board.selection()->copy(), type);
      paragraph.typeNow(takesStyleOff ? kNormal : type);
    });
    // The mark is read from the text itself and not from the last click, so it also fits a title
    // that was styled earlier.
    Reflect(button.object(), board,
            [&button, type](Title& title) { MarkChosen(button, Has(title.copy(), type)); });
  };
  Object& alignment = AddGroup(row, 3);
  add(alignment, "AlignLeft", kLeftIcon, kLeft);
  add(alignment, "AlignCentre", kCentreIcon, kCentre);
  add(alignment, "AlignRight", kRightIcon, kRight);
  Object& style = AddGroup(row, 2);
  add(style, "Bold", kBoldIcon, kBold);
  add(style, "Italic", kItalicIcon, kItalic);
}

void AddOrderButton(Object& group, TitleBoard& board, std::string name, IconDrawing drawing, int places) {
  Button& button = AddSegment(group, std::move(name), drawing);
  button.clicked.Connect(board, [&board, places] { board.selection()->Reorder(places); });
  Reflect(button.object(), board, [&button, &board, places](Title& title) {
    // The target must lie among the titles. With three of them, the one at index 2 would go to 3,
    // so "BringForward" is off, while "SendBackward" leads to 1 and stays on. This takes the
    // titles' parent to hold them first and in order.
    const int place = title.object().siblingIndex() + places;
    button.interactable = place >= 0 && place < board.titleCount();
  });
}

// Every title's copy has to carry a Shadow, since the result is used without a check.
const Shadow& ShadowOf(const Title& title) { return *title.copy().object().Get<Shadow>(); }

}  // namespace

void FillStylePage(Object& page, TitleBoard& board) {
  page.Add<Stack>(Axis::kVertical);
  Object& row = AddRow(page, "Buttons", Placement::Flex(), kGap, Insets::Sides(kMargin));
  AddParagraphButtons(row, board);
  Object& order = AddGroup(row, 2);
  AddOrderButton(order, board, "SendBackward", kBackwardIcon, -1);
  AddOrderButton(order, board, "BringForward", kForwardIcon, 1);

  const Dial dial = AddDial(page, "TextOpacity", "Opacity", 0, 100);
  auto& opacity = page.Add<sliderOpacity>();
  opacity.sliderText = dial.readout;
  dial.slider.changed.Connect(opacity, &sliderOpacity::updateOpacity);
  board.selected.Connect(opacity, [dial, &opacity](const Title* title) {
    // With nothing selected the dial keeps its last value.
    if (!title) return;
    // The dial has whole percents: an alpha of 0.456 shows as 46.
    dial.slider.SetValue(std::round(title->color().a * 100));
    // Called directly so that the readout and the opacity also fit the new title when the slider
    // already stood at that value and had no change to report.
    opacity.updateOpacity(dial.slider.value());
  });
}

void FillShadowPage(Object& page, TitleBoard& board) {
  page.Add<Stack>(Axis::kVertical, 0, Insets{.bottom = 4});
  auto& shadow = AddAimed<shadowOutline>(page, board);

  const Dial strength = AddDial(page, "ShadowOpacity", "Opacity", 0, 100);
  // The dial counts in percent and the colour's alpha from 0 to 1, so 40 is passed on as 0.4 and
  // multiplied back when it is read.
  strength.slider.changed.Connect(shadow, [&shadow](float percent) { shadow.editColor(percent / 100); });
  Reflect(strength, board, [](Title& title) { return ShadowOf(title).effectColor.a * 100; });

  const Dial across = AddDial(page, "ShadowX", "Across", -kFarthestShadow, kFarthestShadow);
  across.slider.changed.Connect(shadow, &shadowOutline::editOutLineX);
  Reflect(across, board, [](Title& title) { return ShadowOf(title).effectDistance.x; });

  const Dial down = AddDial(page, "ShadowY", "Down", -kFarthestShadow, kFarthestShadow);
  down.slider.changed.Connect(shadow, &shadowOutline::editOutLineY);
  // The shadow's y grows upwards and the dial's value downwards, so a distance of -12 is shown as
  // 12. The slider's value goes to editOutLineY unchanged, which has to turn the sign itself.
  Reflect(down, board, [](Title& title) { return -ShadowOf(title).effectDistance.y; });
}

}  // namespace velmix
