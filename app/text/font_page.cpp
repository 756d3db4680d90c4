/*
 * Fills the font page: a row of chips, each set in the font it stands for, and a dial for the
 * size. The plain font is there from the start, and loadFontCollection adds the others through
 * mPrefab. A small graph starts the loading and, after a failure, shows a chip that tells the
 * reason and starts it again.
 */
#include "app/text/pages.h"
#include "catalogue/fonts/font_collection.h"
#include "engine/graph/graph.h"

namespace velmix {
namespace {

using namespace theme;

/// It stands for the font that its label is set in.
Object& AddFontChip(Object& row, TitleBoard& board, std::string name, std::string caption) {
  Button& chip = AddChip(row, std::move(name), std::move(caption));
  Text& label = *chip.object().GetInChildren<Text>();
  label.fontSize = 17;
  label.weight = FontWeight::kRegular;
  // The label's font is read at the moment of the click, so a chip whose font is set after it was
  // built still gives the right one.
  chip.clicked.Connect(board, [&board, &label] { board.selection()->SetFont(label.font); });
  Reflect(chip.object(), board,
          [&chip, &label](Title& title) { MarkChosen(chip, title.copy().font == label.font); });
  return chip.object();
}

}  // namespace

void FillFontPage(Object& page, TitleBoard& board, const CatalogueSettings& catalogue) {
  page.Add<Stack>(Axis::kVertical);
  Object& row = AddArrowedRow(page, "FontRow", Placement::Flex());
  AddFontChip(row, board, "PlainFont", "Plain");

  auto& fonts = AddRow(row, "Fonts").Add<loadFontCollection>(catalogue);
  // The loader gets a chip with an empty caption, already connected to the board, and only has to
  // fill in its label.
  fonts.mPrefab = [&board](Object& list) -> Object& { return AddFontChip(list, board, "Item", ""); };
  // Without an address for the fonts nothing is fetched online.
  fonts.getFontOnline = !catalogue.fontsUrl.empty();
  fonts.url = catalogue.fontsUrl;
  fonts.loadingObj = AddSpinner(row, kIconSize);
  fonts.loadingObj->SetActive(false);

  Object& failure = AddRow(row, "FontsFailed");
  AddIcon(failure, icon::kReset, kAccent, 20);
  Text& reason = AddLabel(failure, "", kCaption, Placement::Width(144));
  failure.SetActive(false);

  auto& graph = page.Add<Graph>();
  // Entered at the start and after each retry, so an earlier failure is hidden before the loader
  // runs again.
  graph.AddState("Load").On("failed", "Failed").Do([&failure, &fonts] {
    failure.SetActive(false);
    fonts.goStart();
  });
  graph.AddState("Failed").On("retry", "Load").Do([&failure] { failure.SetActive(true); });
  fonts.failed.Connect(graph, [&graph, &reason](const std::string& why) {
    // The text is set before the event, so the failure chip never appears with the reason of an
    // earlier attempt.
    reason.text = why + ". Tap to try again.";
    graph.SendEvent("failed");
  });
  failure.Add<Button>(kRadius).clicked.Connect(graph, [&graph] { graph.SendEvent("retry"); });

  const Dial size = AddDial(page, "TextSize", "Size", Title::kSmallest, Title::kLargest);
  size.slider.changed.Connect(board, [&board](float value) { board.selection()->SetSize(value); });
  // Keeps the dial right when the size changes by other means than its slider, or when another
  // title is selected.
  Reflect(size, board, [](Title& title) { return title.size(); });
}

}  // namespace velmix
