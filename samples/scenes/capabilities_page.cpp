/*
 * Builds the page that lists what FFmpeg supports: a grid of chips above a scrolling list. Each
 * chip calls its own method of the `Listup`, which fills the list's content.
 */
#include "samples/components/listup.h"
#include "samples/scenes/pages.h"

namespace velmix::Vantrel::Sample {

void BuildCapabilities(Object& page, const Services& services) {
  Object& chips = page.AddChild("Lists");
  chips.Add<Grid>(96, theme::kGap).cellAspect = 3;
  ScrollList& lines = AddScrollList(page, "Lines", Axis::kVertical, Placement::Flex());
  lines.object().Add<Box>(theme::kSurface, theme::kRadius);
  lines.content->Add<Stack>(Axis::kVertical, 4, Insets::All(12));

  auto& list = lines.content->Add<Listup>(services.ffprobeKit);
  list.LineTextPrefab = [](Object& parent) -> Object& {
    return AddLine(parent, "", {12, FontWeight::kRegular, theme::kText}, Placement::Height(16)).object();
  };
  const auto addChip = [&](const char* name, void (Listup::*click)()) -> Button& {
    Button& chip = AddChip(chips, name, name);
    chip.clicked.Connect(list, click);
    // A new listing replaces the old lines, so the view goes back to the top rather than staying
    // at an offset that belonged to the old ones.
    chip.clicked.Connect([&lines] { lines.JumpTo(0); });
    return chip;
  };
  // All five must be set before the `Listup` starts, since its start already goes through every
  // button.
  list.EncodersButton = addChip("Encoders", &Listup::ClickEncodersButton);
  list.DecodersButton = addChip("Decoders", &Listup::ClickDecodersButton);
  list.FormatsButton = addChip("Formats", &Listup::ClickFormatsButton);
  list.CodecsButton = addChip("Codecs", &Listup::ClickCodecsButton);
  list.ProtocolsButton = addChip("Protocols", &Listup::ClickProtocolsButton);
}

}  // namespace velmix::Vantrel::Sample
