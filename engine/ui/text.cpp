#include "engine/ui/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/render/canvas.h"
#include "engine/render/painter.h"

namespace velmix {
namespace {

/// The styles that the open tags have set, innermost last.
class RichTextStyles {
 public:
  RichTextStyles(float size, float sizeTagScale) : sizes_{size}, sizeTagScale_(sizeTagScale) {}

  TextRun NewRun() const { return {"", sizes_.back(), colors_.back()}; }

  /// Takes what stands between "<" and ">". False if that is no tag.
  bool Follow(std::string_view tag) {
    constexpr std::string_view kSize = "size=", kColor = "color=#";
    if (tag == "/size") return Close(sizes_);
    if (tag == "/color") return Close(colors_);
    if (tag.starts_with(kSize)) return OpenSize(tag.substr(kSize.size()));
    return tag.starts_with(kColor) && OpenColor(tag.substr(kColor.size()));
  }

 private:
  template <typename Styles>
  static bool Close(Styles& styles) {
    if (styles.size() == 1) return false;
    styles.pop_back();
    return true;
  }

  bool OpenSize(std::string_view number) {
    constexpr double kLargestSize = 200;
    const auto size = ParseNumber(number);
    if (!size || *size < 1 || *size > kLargestSize) return false;
    sizes_.push_back(static_cast<float>(*size) * sizeTagScale_);
    return true;
  }

  bool OpenColor(std::string_view digits) {
    std::uint32_t rgb = 0;
    const char* end = digits.data() + digits.size();
    if (digits.size() != 6 || std::from_chars(digits.data(), end, rgb, 16).ptr != end) return false;
    colors_.emplace_back(Color::Hex(rgb));
    return true;
  }

  std::vector<float> sizes_;
  std::vector<std::optional<Color>> colors_{std::nullopt};
  float sizeTagScale_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float size, float sizeTagScale) {
  constexpr std::size_t kLongestTag = 16;
  RichTextStyles styles(size, sizeTagScale);
  std::vector<TextRun> runs{styles.NewRun()};
  while (!text.empty()) {
    const auto end = text.front() == '<' ? text.substr(0, kLongestTag).find('>') : std::string_view::npos;
    if (end != std::string_view::npos && styles.Follow(text.substr(1, end - 1))) {
      if (runs.back().text.empty()) runs.pop_back();
      runs.push_back(styles.NewRun());
      text.remove_prefix(end + 1);
    } else {
      runs.back().text += text.front();
      text.remove_prefix(1);
    }
  }
  return runs;
}

const std::shared_ptr<const ShapedText>& Text::Shaped() {
  return Set(shown_, ParagraphAt(shownSize(), std::max(1.f, object().size().x)));
}

Vec2 Text::Origin() { return {0, (object().size().y - Shaped()->size().y) * ShareBefore(verticalAlign)}; }

std::optional<Vec2> Text::Measure(float width) {
  if (!engine().host().painter) return std::nullopt;
  const Vec2 size = Set(measured_, ParagraphAt(fontSize, width))->size();
  // A little wider, so that rounding never breaks a line that was measured whole.
  return Vec2{std::ceil(size.x + 0.5f), std::ceil(size.y)};
}

void Text::Draw(Canvas& canvas) {
  if (text.empty() || color.a <= 0) return;
  const Vec2 origin = Origin();
  const auto* shadow = object().Get<Shadow>();
  if (shadow && shadow->enabled() && shadow->effectColor.a > 0) {
    const Vec2 offset{shadow->effectDistance.x, -shadow->effectDistance.y};
    const Color shade = shadow->effectColor.WithAlpha(shadow->effectColor.a * color.a);
    canvas.Draw(TextShape{shown_.shaped, origin + offset, shade, poses});
  }
  canvas.Draw(TextShape{shown_.shaped, origin, color, poses});
}

Paragraph Text::ParagraphAt(float size, float width) const {
  return {.runs = rich ? ParseRichText(text, size, sizeTagScale) : std::vector<TextRun>{{text, size}},
          .font = font,
          .weight = weight,
          .italic = italic,
          .align = align,
          .width = width,
          .maxLines = maxLines};
}

const std::shared_ptr<const ShapedText>& Text::Set(Setting& cache, Paragraph paragraph) {
  if (!cache.shaped || cache.paragraph != paragraph) {
    const Setting& other = &cache == &shown_ ? measured_ : shown_;
    const bool known = other.shaped && other.paragraph == paragraph;
    cache.shaped = known ? other.shaped : engine().painter().ShapeText(paragraph);
    cache.paragraph = std::move(paragraph);
  }
  return cache.shaped;
}

int Text::BestFitSize() {
  const Vec2 room{std::max(1.f, object().size().x), object().size().y};
  std::tuple question{ParagraphAt(static_cast<float>(bestFitMaxSize), room.x), room.y, bestFitMinSize};
  if (question == fittedFor_) return fittedSize_;

  int fits = std::min(bestFitMinSize, bestFitMaxSize);
  for (int tooLarge = bestFitMaxSize + 1; tooLarge - fits > 1;) {
    const int size = (fits + tooLarge) / 2;
    const Vec2 needed = engine().painter().ShapeText(ParagraphAt(static_cast<float>(size), room.x))->size();
    (needed.x <= room.x && needed.y <= room.y ? fits : tooLarge) = size;
  }
  fittedFor_ = std::move(question);
  return fittedSize_ = fits;
}

}  // namespace velmix
