#pragma once

#include "app/theme/controls.h"

namespace velmix {

struct SectionHeading {
  Object& row;
  /// Beside the title, in a quieter colour. It starts empty.
  Text& detail;
};

inline SectionHeading AddSectionHeading(Object& parent, std::string title) {
  Object& row =
      AddRow(parent, "Heading", Placement::Height(theme::kTouch), theme::kGap, Insets::Sides(theme::kMargin));
  AddLine(row, std::move(title), theme::kTitle);
  return {row, AddLine(row, "", theme::kMuted, Placement::Flex())};
}

}  // namespace velmix
