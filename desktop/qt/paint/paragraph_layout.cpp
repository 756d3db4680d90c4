/*
 * Sets a paragraph's runs at a fixed large size and breaks them into lines. The constructor needs
 * its order: the unit before the runs are appended, their formats before breaking, and the
 * aligning after any shortening.
 */
#include "desktop/qt/paint/paragraph_layout.h"

#include <algorithm>

namespace velmix {
namespace {

constexpr double kEndlessLine = 4e6;
/// Lets a text fit the very width that it was measured at, whatever the rounding on the way.
constexpr double kSlack = 0.5;

int Utf8Bytes(QChar unit) {
  // Each half of a surrogate pair counts 2, which makes the pair's 4 bytes.
  return unit.unicode() < 0x80 ? 1 : unit.unicode() < 0x800 || unit.isSurrogate() ? 2 : 3;
}

}  // namespace

ParagraphLayout::ParagraphLayout(const Paragraph& paragraph, QFont font) : paragraph_(paragraph) {
  // The floor of 0.01 keeps `unit_`, a divisor, above zero.
  float largest = paragraph.runs.empty() ? TextRun{}.size : 0.01f;
  for (const TextRun& run : paragraph.runs) largest = std::max(largest, run.size);
  unit_ = static_cast<double>(largest) / kEm;
  for (const TextRun& run : paragraph.runs) Append(run);

  font.setPixelSize(kEm);
  font.setHintingPreference(QFont::PreferNoHinting);
  QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setUseDesignMetrics(true);
  option.setTextDirection(Qt::LayoutDirectionAuto);
  option.setTabStopDistance(2 * kEm);
  layout_.setFont(font);
  layout_.setTextOption(option);
  layout_.setCacheEnabled(true);
  layout_.setFormats(formats_);

  if (!Break(text_)) Shorten();
  Align();
}

void ParagraphLayout::Append(const TextRun& run) {
  const QString piece = QString::fromStdString(run.text);
  // One entry more than there are units, so the text's end has an offset too. The later swap of
  // '\n' is unit for unit and leaves these counts valid.
  for (QChar unit : piece) offsets_.push_back(offsets_.back() + Utf8Bytes(unit));
  QTextCharFormat format;
  // Runs of 32 and 16 give a unit of 0.125 and pixel sizes of 256 and 128.
  format.setProperty(QTextFormat::FontPixelSize, std::max(1, qRound(run.size / unit_)));
  // Empty runs get an entry too, as `ColorAt` uses the same index for formats and runs.
  formats_.push_back({static_cast<int>(text_.size()), static_cast<int>(piece.size()), format});
  text_ += QString(piece).replace('\n', QChar::LineSeparator);
}

std::optional<Color> ParagraphLayout::ColorAt(int position) const {
  for (int i = 0; i < formats_.size(); ++i) {
    if (position < formats_[i].start + formats_[i].length) return paragraph_.runs[i].color;
  }
  return std::nullopt;
}

bool ParagraphLayout::Break(const QString& text) {
  const double width = paragraph_.width > 0 ? paragraph_.width / unit_ + kSlack : kEndlessLine;
  const auto fits = [this] { return paragraph_.maxLines <= 0 || layout_.lineCount() <= paragraph_.maxLines; };
  layout_.setText(text);
  layout_.beginLayout();
  // Checked before each line: with two allowed, a third is still made, and `Shorten` reads it.
  while (fits()) {
    QTextLine line = layout_.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(std::min(width, kEndlessLine));
  }
  layout_.endLayout();
  return fits();
}

// Only for a text that `Break` found too long. The cuts are gathered before the first trial, which
// replaces the layout's text, and none follows a space, so the ellipsis joins a visible character.
void ParagraphLayout::Shorten() {
  const QTextLine surplus = layout_.lineAt(paragraph_.maxLines);
  const int end = surplus.textStart() + surplus.textLength();
  std::vector<int> cuts;
  for (int cut = 0; cut < end; cut = layout_.nextCursorPosition(cut)) {
    if (cut == 0 || !text_[cut - 1].isSpace()) cuts.push_back(cut);
  }
  const auto fitsWhenCut = [this](int cut) { return Break(text_.left(cut) + u'…'); };
  // Binary search for the longest cut that fits, with 0 as the fallback. The last trial may have
  // been another cut, so the chosen one is laid out again.
  fitsWhenCut(*std::prev(std::partition_point(cuts.begin() + 1, cuts.end(), fitsWhenCut)));
}

void ParagraphLayout::Align() {
  double longest = 0;
  for (int i = 0; i < layout_.lineCount(); ++i)
    longest = std::max(longest, layout_.lineAt(i).naturalTextWidth());
  const double width = paragraph_.width > 0 ? paragraph_.width / unit_ : longest;
  const double share = paragraph_.align == TextAlign::kLeft     ? 0
                       : paragraph_.align == TextAlign::kCentre ? 0.5
                                                                : 1;

  double top = 0;
  for (int i = 0; i < layout_.lineCount(); ++i) {
    QTextLine line = layout_.lineAt(i);
    // A line of 60 centred in 100 starts at 20.
    line.setPosition({(width - line.naturalTextWidth()) * share, top});
    top += line.height();
  }
  size_ = {longest, top};
}

}  // namespace velmix
