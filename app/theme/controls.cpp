#include "app/theme/controls.h"

namespace velmix {
namespace {

using namespace theme;

Object& AddStack(Object& parent, std::string name, Placement placement, Axis axis, float gap,
                 Insets padding) {
  Object& stack = parent.AddChild(std::move(name), placement);
  stack.Add<Stack>(axis, gap, padding);
  return stack;
}

struct ButtonColors {
  Color fill;
  Color ink;
};

ButtonColors ColorsOf(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::kPrimary:
      return {kAccent, kOnAccent};
    case ButtonKind::kSecondary:
      return {kRaised, kText};
    case ButtonKind::kQuiet:
      return {kTransparent, kAccent};
    case ButtonKind::kDanger:
      break;
  }
  return {kRaised, kDanger};
}

/// Remembers the colour of a button's icon and label while it is not the chosen one.
class RestingInk final : public Component {
 public:
  explicit RestingInk(Color color) : color(color) {}

  Color color;
};

}  // namespace

Object& AddRow(Object& parent, std::string name, Placement placement, float gap, Insets padding) {
  return AddStack(parent, std::move(name), placement, Axis::kHorizontal, gap, padding);
}

Object& AddColumn(Object& parent, std::string name, Placement placement, float gap, Insets padding) {
  return AddStack(parent, std::move(name), placement, Axis::kVertical, gap, padding);
}

Text& AddLabel(Object& parent, std::string text, TextStyle style, Placement placement) {
  Text& label = parent.AddChild("Label", placement).Add<Text>(std::move(text), style.size, style.color);
  label.weight = style.weight;
  return label;
}

Text& AddLine(Object& parent, std::string text, TextStyle style, Placement placement) {
  Text& label = AddLabel(parent, std::move(text), style, placement);
  label.maxLines = 1;
  return label;
}

Text& AddCentredLabel(Object& parent, std::string text, TextStyle style, Placement placement) {
  Text& label = AddLabel(parent, std::move(text), style, placement);
  label.align = TextAlign::kCentre;
  return label;
}

Icon& AddIcon(Object& parent, IconDrawing drawing, Color color, float size) {
  return parent.AddChild("Icon", Placement::Sized(size, size)).Add<Icon>(drawing, color);
}

Object& AddSpinner(Object& parent, float size) {
  return parent.AddChild("Spinner", Placement::Sized(size, size)).Add<Spinner>(kAccent).object();
}

Button& AddButton(Object& parent, std::string name, const ButtonLook& look) {
  const auto [fill, ink] = ColorsOf(look.kind);
  Object& button =
      AddRow(parent, std::move(name), Placement::Height(look.height), kGap, Insets::Sides(kMargin));
  button.Get<Stack>()->justify = Align::kCentre;
  button.Add<Box>(fill, kRadius);
  if (look.icon) AddIcon(button, *look.icon, ink, 20);
  AddLine(button, look.label, {kStrong.size, kStrong.weight, ink});
  return button.Add<Button>(kRadius);
}

Button& AddIconButton(Object& parent, std::string name, IconDrawing drawing) {
  Object& button = parent.AddChild(std::move(name), Placement::Sized(kTouch, kTouch));
  AddIcon(button, drawing);
  return button.Add<Button>(kPill);
}

Button& AddTab(Object& parent, std::string name, IconDrawing drawing, std::string caption) {
  Object& tab = AddColumn(parent, std::move(name), Placement::Flex(), 4);
  tab.Get<Stack>()->justify = Align::kCentre;
  tab.Add<RestingInk>(kMutedText);
  AddIcon(tab, drawing, kMutedText);
  AddCentredLabel(tab, std::move(caption), kCaption).maxLines = 1;
  return tab.Add<Button>(kRadius);
}

Button& AddChip(Object& parent, std::string name, std::string label) {
  Object& chip = AddRow(parent, std::move(name), Placement::Height(40), kGap, Insets::Sides(kMargin));
  chip.Get<Stack>()->justify = Align::kCentre;
  chip.Add<Box>(kRaised, kPill);
  AddLine(chip, std::move(label), {14, FontWeight::kMedium, kText});
  return chip.Add<Button>(kPill);
}

void MarkChosen(Button& button, bool chosen) {
  const Object& object = button.object();
  const auto* resting = object.Get<RestingInk>();
  const Color ink = chosen ? kAccent : resting ? resting->color : kText;
  for (Icon* icon : object.GetAllInChildren<Icon>()) icon->color = ink;
  for (Text* text : object.GetAllInChildren<Text>()) text->color = ink;
  if (auto* box = object.Get<Box>()) box->color = chosen ? kAccent.WithAlpha(0.16f) : kRaised;
}

Slider& AddSlider(Object& parent, std::string name, float minValue, float maxValue, float value) {
  auto& slider = parent.AddChild(std::move(name), Placement::Band(0.5f, 40)).Add<Slider>();
  slider.accent = kAccent;
  slider.minValue = minValue;
  slider.maxValue = maxValue;
  slider.SetValue(value);
  return slider;
}

RawImage& AddPicture(Object& parent, std::string name, Placement placement, float radius) {
  Object& frame = parent.AddChild(std::move(name), placement);
  frame.Add<Mask>(radius);
  frame.Add<Box>(kRaised, radius);
  Object& picture = frame.AddChild("Image");
  picture.Add<AspectFitter>(AspectFitter::Mode::kCover);
  return picture.Add<RawImage>();
}

ScrollList& AddScrollList(Object& parent, std::string name, Axis axis, Placement placement) {
  auto& list = parent.AddChild(name + "View", placement).Add<ScrollList>(axis);
  list.content = list.object().AddChild(std::move(name));
  return list;
}

}  // namespace velmix
