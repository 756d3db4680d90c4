/*
 * Fills the colour page with a wheel and two rows of swatches that recolour the selected title.
 * Both ways of picking go through Recolour and leave the opacity alone. Nothing here remembers the
 * choice: the knob and the rings follow the title's colour in every frame, so a swatch also moves
 * the knob, and a colour from the wheel clears the rings that don't match.
 */
#include "app/text/pages.h"
#include "editor/text/color_wheel.h"
#include "engine/graph/graph.h"

namespace velmix {
namespace {

using namespace theme;

constexpr float kWheelRadius = 48;
constexpr int kWheelPixels = 256;

/// The wheel has neither greys nor dark colours.
constexpr std::array<std::array<std::uint32_t, 5>, 2> kSwatches{{
    {0xFFFFFF, 0xFFD60A, 0xFF8A1F, 0xFF3B30, 0xFF7AB6},
    {0x000000, 0x8E8E8E, 0x14305C, 0x2F9BFF, 0x2FBF71},
}};

// Only the hue and brightness change. A title at an alpha of 0.6 that is made red stays at 0.6,
// which the opacity dial has set.
void Recolour(Title& title, Color color) { title.color() = color.WithAlpha(title.color().a); }

void AddWheel(Object& page, TitleBoard& board) {
  Object& wheel = page.AddChild("ColourWheel", Placement::Sized(2 * kWheelRadius, 2 * kWheelRadius));
  Object& disc = wheel.AddChild("Disc");
  disc.Add<Mask>(kWheelRadius);

  Object& knob = wheel.AddChild("Knob", Placement::Sized(16, 16));
  knob.Add<Outline>(kBackground, 3.5f, kPill);
  knob.Add<Outline>(kText, 2, kPill);
  auto& handle = knob.Add<dragColor>();
  handle.mImg = disc.Add<RawImage>(MakeColorWheel(kWheelPixels));
  // The handle has to work with the same radius as the disc and as the knob's placement below, or
  // the knob would not lie on the colour it picks.
  handle.offsetVal = kWheelRadius;

  auto& drag = wheel.Add<DragArea>();
  // A press counts as well as a drag, so a simple tap on the wheel picks a colour.
  for (auto* signal : {&drag.pressed, &drag.dragged}) {
    signal->Connect(handle, [&handle](const PointerEvent& event) { handle.getColorNow(event.position); });
  }

  auto& graph = wheel.Add<Graph>();
  graph.AddState("Idle").On("y", "Picked");
  // Passes the picked colour on to the title and goes straight back to "Idle", ready for the next
  // "y" of the same drag.
  graph.AddState("Picked").Then("Idle").Do(
      [&board, &graph] { Recolour(*board.selection(), graph.variables.Get(kPickedColor)); });
  Reflect(knob, board, [&knob, &handle](Title& title) {
    // While the title has the handle's colour, the knob is left where it is and not recomputed.
    // Both sides are compared at full alpha, so a change of opacity doesn't move it.
    if (title.color().WithAlpha(1) == handle.mColor) return;
    handle.mColor = title.color().WithAlpha(1);
    // The place on the wheel is scaled by the radius: 0.5 along an axis becomes 24.
    knob.placement.position = PlaceOnColorWheel(handle.mColor) * kWheelRadius;
  });
}

void AddSwatch(Object& row, TitleBoard& board, Color color) {
  Object& swatch = row.AddChild("Item", Placement::Flex());
  auto& dot = swatch.AddChild("Dot", Placement::Sized(26, 26)).Add<Box>(color, kPill);
  dot.borderWidth = 1;
  dot.border = kWhite.WithAlpha(0.25f);
  auto& ring = swatch.AddChild("Ring", Placement::Sized(35, 35)).Add<Outline>(kAccent, 2, kPill);
  swatch.Add<Button>(kRadius).clicked.Connect(board,
                                              [&board, color] { Recolour(*board.selection(), color); });
  Reflect(swatch, board,
          [&ring, color](Title& title) { ring.SetEnabled(title.color().WithAlpha(1) == color); });
}

}  // namespace

void FillColourPage(Object& page, TitleBoard& board) {
  page.Add<Stack>(Axis::kHorizontal, 12, Insets{.left = kMargin, .right = 12, .bottom = kGap});
  AddWheel(page, board);
  Object& swatches = AddColumn(page, "Swatches", Placement::Flex(), 0);
  for (const auto& colors : kSwatches) {
    // The address tells the first row from the second, which works only because the loop variable
    // is a reference into the table.
    Object& row = AddRow(swatches, &colors == kSwatches.data() ? "Brights" : "Darks", Placement::Flex(), 0);
    for (const std::uint32_t rgb : colors) AddSwatch(row, board, Color::Hex(rgb));
  }
}

}  // namespace velmix
