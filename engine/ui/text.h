#pragma once

#include <string>
#include <tuple>

#include "engine/render/text_shaping.h"
#include "engine/ui/layout.h"

namespace velmix {

/// Shows UTF-8 text in its object's rectangle, broken into lines at its width.
class Text final : public Widget {
 public:
  explicit Text(std::string text = {}, float fontSize = 16, Color color = kWhite)
      : text(std::move(text)), fontSize(fontSize), color(color) {}

  std::string text;
  float fontSize;
  Color color;
  /// Null: the app's own typeface.
  FontPtr font;
  FontWeight weight = FontWeight::kRegular;
  bool italic = false;
  TextAlign align = TextAlign::kLeft;
  Align verticalAlign = Align::kCentre;
  /// Above 0, a longer text ends in an ellipsis.
  int maxLines = 0;
  /// Reads the markup of `ParseRichText`. Otherwise every character is shown as it is.
  bool rich = false;
  /// What a size tag's number is multiplied by.
  float sizeTagScale = 1;

  /// In place of `fontSize`, the largest whole size between these at which the text fits.
  bool bestFit = false;
  int bestFitMinSize = 10;
  int bestFitMaxSize = 40;

  /// For animations: how each character is moved.
  std::vector<CharacterPose> poses;

  /// The text as it is set in its rectangle, and where its top left corner lies there.
  const std::shared_ptr<const ShapedText>& Shaped();
  Vec2 Origin();
  /// The size that it is set at.
  float shownSize() { return bestFit ? static_cast<float>(BestFitSize()) : fontSize; }

  std::optional<Vec2> Measure(float width) override;
  void Draw(Canvas& canvas) override;

 private:
  struct Setting {
    Paragraph paragraph;
    std::shared_ptr<const ShapedText> shaped;
  };

  Paragraph ParagraphAt(float size, float width) const;
  const std::shared_ptr<const ShapedText>& Set(Setting& cache, Paragraph paragraph);
  int BestFitSize();

  Setting measured_;
  Setting shown_;
  /// What `fittedSize_` was found for: the text at its largest size, the height, and the least size.
  std::tuple<Paragraph, float, int> fittedFor_;
  int fittedSize_ = 0;
};

/// Puts a shadow under the text on its object.
class Shadow final : public Component {
 public:
  /// To the right and upwards.
  Vec2 effectDistance{1, -1};
  Color effectColor = kBlack.WithAlpha(0.5f);
};

/// Splits a text at <size=N>…</size> and <color=#RRGGBB>…</color>, which may nest. Anything else is text.
std::vector<TextRun> ParseRichText(std::string_view text, float size, float sizeTagScale = 1);

}  // namespace velmix
