/*
 * Adds the tool with the strip of looks and, in the band below it, a hint that gives way to the
 * strength control. The control is found by others through the globals `sldFX` and `preObj`, and
 * its slider drives the `changeMaterial` on the frame's render.
 */
#include <fmt/core.h>

#include "app/editor/colour_tools.h"
#include "app/editor/editor_frame.h"
#include "app/looks/strip.h"
#include "app/services.h"
#include "common/globals.h"
#include "editor/filters/look_strength.h"
#include "engine/graph/graph.h"

namespace velmix {
namespace {

using namespace theme;

// The strip leaves this much free at the bottom, and the hint and the control both take that same
// place.
constexpr float kControlHeight = 52;

void AddStrengthControl(EditorFrame& frame, Object& panel, LookStrip& strip) {
  const Placement place = Placement::Bottom(kControlHeight);
  Object& hint =
      AddCentredLabel(panel, "Tap a look to try it, and again to set its strength", kCaption, place).object();
  strip.foundEmpty.Connect([&hint] { hint.SetActive(false); });

  // It lies where the hint does, so it starts hidden, and its graph's state "Open" hides the hint.
  Object& control = AddRow(panel, "StrengthControl", place, kGap, Insets::Sides(kMargin));
  control.Add<MaxWidth>(640);
  control.SetActive(false);
  // The strip's items keep the one that was tapped last among this graph's variables.
  control.Add<Graph>().AddState("Open").Do([&hint] { hint.SetActive(false); });
  frame.globals().Set(global::sldFX, control);
  frame.globals().Set(global::preObj, AddPicture(control, "Look", Placement::Sized(32, 32), kGap).object());

  AddLine(control, "Strength", kMuted);
  Slider& slider = AddSlider(control, "Strength", 0, 1, 1);
  slider.object().placement.flex = 1;
  slider.step = 0.01;
  // The text starts as "100%" to agree with the slider's initial 1, for it is otherwise written
  // only when the slider changes.
  Text& percent = AddLine(control, "100%", {14, FontWeight::kMedium, kText}, Placement::Width(40));
  percent.align = TextAlign::kRight;
  slider.changed.Connect(*frame.render->object().Get<changeMaterial>(), &changeMaterial::changeVal);
  // No decimals are printed, so the product is rounded: 0.35 reads "35%" even if the float lands
  // slightly off 35.
  slider.changed.Connect(percent,
                         [&percent](float value) { percent.text = fmt::format("{:.0f}%", value * 100); });
}

}  // namespace

void AddLooksTool(EditorFrame& frame, const Services& services) {
  Object& panel = frame.AddTool("Looks", icon::kLooks);
  LookStrip& strip = AddLookStrip(panel, services.catalogue, Placement::Fill({.bottom = kControlHeight}));
  AddStrengthControl(frame, panel, strip);
}

}  // namespace velmix
