#pragma once

#include <QTextLayout>

#include "engine/render/text_shaping.h"

namespace velmix {

/// A paragraph broken into aligned lines, in layout units: its largest run is `kEm` of them high.
/// Positions count the UTF-16 units of `lines().text()`.
class ParagraphLayout {
 public:
  static constexpr int kEm = 256;

  /// `paragraph` must outlive it.
  ParagraphLayout(const Paragraph& paragraph, QFont font);

  const QTextLayout& lines() const { return layout_; }
  QSizeF size() const { return size_; }
  /// How many of the paragraph's units make a layout unit.
  double unit() const { return unit_; }

  std::optional<Color> ColorAt(int position) const;
  /// The offset in the runs' joined UTF-8 text.
  int OffsetOf(int position) const { return offsets_[position]; }

 private:
  void Append(const TextRun& run);
  /// Stops after one line more than the paragraph may have, and says whether it fits.
  bool Break(const QString& text);
  void Shorten();
  void Align();

  const Paragraph& paragraph_;
  double unit_ = 0;
  QString text_;
  std::vector<int> offsets_{0};
  QList<QTextLayout::FormatRange> formats_;
  QTextLayout layout_;
  QSizeF size_;
};

}  // namespace velmix
