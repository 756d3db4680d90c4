/*
 * Holds the parts that the text pages share: Reflect, which ties a control to the selected title,
 * the dial, and the row that scrolls between two arrows. Reflect adds a component that looks at
 * the board in every frame, so a page needs no signal to notice a change in the title. The
 * overload for dials is built on it and rounds what it reads to whole numbers.
 */
#include <cmath>

#include "app/text/pages.h"
#include "editor/text/scroll_arrows.h"

namespace velmix {
namespace {

using namespace theme;

constexpr float kArrowWidth = 28;

class Reflection final : public Component {
 public:
  Reflection(TitleBoard& board, std::function<void(Title&)> show) : board_(board), show_(std::move(show)) {}

 private:
  void Update() override {
    // The selection is asked for anew each time and never kept. With no title selected the control
    // simply stays as it was.
    if (Title* title = board_->selection()) show_(*title);
  }

  Handle<TitleBoard> board_;
  std::function<void(Title&)> show_;
};

/// `side` is 0 for the left one and 1 for the right.
Object& AddArrow(Object& arrows, ScrollList& list, float side) {
  Object& arrow = arrows.AddChild(side > 0 ? "ScrollRight" : "ScrollLeft",
                                  Placement::At({side, 0.5f}, {kArrowWidth, kTouch}));
  AddIcon(arrow, side > 0 ? icon::kForward : icon::kBack, kMutedText, 18);
  // The factor turns side 0 into -1 and side 1 into +1. In a list 300 wide a click glides by 240
  // to that side, so a fifth of what was visible stays in view.
  arrow.Add<Button>(kGap).clicked.Connect(
      list, [&list, side] { list.GlideTo(list.offset() + (2 * side - 1) * 0.8f * list.object().size().x); });
  return arrow;
}

}  // namespace

void Reflect(Object& control, TitleBoard& board, std::function<void(Title&)> show) {
  control.Add<Reflection>(board, std::move(show));
}

Dial AddDial(Object& column, const std::string& name, std::string caption, float least, float most) {
  Object& row = AddRow(column, "Dial", Placement::Flex(), 4, Insets::Sides(kMargin));
  AddLine(row, std::move(caption), kCaption, Placement::Width(56));
  Slider& slider = AddSlider(row, name, least, most, least);
  slider.object().placement = Placement::Flex();
  slider.step = 1;
  Text& readout = AddLine(row, "", {kCaption.size, kCaption.weight, kText}, Placement::Width(28));
  readout.align = TextAlign::kRight;
  return {slider, readout};
}

void Reflect(const Dial& dial, TitleBoard& board, std::function<float(Title&)> read) {
  // The copy of the Dial holds two references, so the Dial itself may be a temporary; the slider
  // and the readout belong to the row.
  Reflect(dial.slider.object(), board, [dial, read = std::move(read)](Title& title) {
    dial.slider.SetValue(std::round(read(title)));
    // The readout takes the slider's value and not the title's, so the two agree even where the
    // slider keeps to its limits. A size of 41.6 shows as 42.
    dial.readout.text = std::to_string(std::lround(dial.slider.value()));
  });
}

Object& AddArrowedRow(Object& parent, std::string name, Placement placement) {
  Object& row = parent.AddChild("Row", placement);
  ScrollList& list =
      AddScrollList(row, std::move(name), Axis::kHorizontal, Placement::Fill(Insets::Sides(kArrowWidth)));
  list.content->Add<Stack>(Axis::kHorizontal, kGap);

  Object& arrows = row.AddChild("Arrows");
  auto& check = row.Add<scrollCheck>();
  check.leftIMG = AddArrow(arrows, list, 0);
  check.rightIMG = AddArrow(arrows, list, 1);
  // The arrows stay hidden until the list reports its position and turns out to have a range. A
  // list whose content fits never shows them.
  arrows.SetActive(false);
  list.scrolled.Connect(check, [&check, &list, &arrows](Vec2 position) {
    arrows.SetActive(list.range() > 0);
    check.contentRun(position);
  });
  return *list.content;
}

}  // namespace velmix
