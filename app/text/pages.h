#pragma once

#include <functional>

#include "app/text/title_board.h"
#include "app/theme/controls.h"
#include "common/catalogue_settings.h"

// The pages of the Text tool, and what they are made of. A page shows only while a title is selected.

namespace velmix {

void FillFontPage(Object& page, TitleBoard& board, const CatalogueSettings& catalogue);
void FillStylePage(Object& page, TitleBoard& board);
void FillColourPage(Object& page, TitleBoard& board);
void FillShadowPage(Object& page, TitleBoard& board);
void FillAnimationPage(Object& page, TitleBoard& board, std::function<void()> replay);

/// Calls `show` in every frame in which `control` is active, so that it shows how the selected title is,
/// however that came about.
void Reflect(Object& control, TitleBoard& board, std::function<void(Title&)> show);

struct Dial {
  Slider& slider;
  Text& readout;
};

/// A caption, a slider of whole numbers and its value, sharing a column equally with their siblings.
Dial AddDial(Object& column, const std::string& name, std::string caption, float least, float most);
/// Keeps the dial at what `read` gives for the selected title.
void Reflect(const Dial& dial, TitleBoard& board, std::function<float(Title&)> read);

/// A row that scrolls between two arrows. Returns its content, which bears the name.
Object& AddArrowedRow(Object& parent, std::string name, Placement placement);

}  // namespace velmix
