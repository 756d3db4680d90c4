#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>

#include "desktop/qt/paint/outline_text.h"
#include "engine/base/result.h"

namespace velmix {

/// Loads fonts and sets paragraphs in them. Every paragraph is set at one large size without hinting and then
/// scaled, so its line breaks depend on its proportions alone.
class Typesetter {
 public:
  /// Loads the app's own typeface from the files in the folder.
  explicit Typesetter(const std::string& typefaceFolder);

  Result<FontPtr> LoadFont(std::string name, ByteView file);
  std::shared_ptr<const OutlineText> Set(const Paragraph& paragraph);

 private:
  QFont FontFor(const Paragraph& paragraph) const;
  const GlyphFigure& FigureOf(const QRawFont& font, quint32 glyphIndex);

  QFont typeface_;
  /// By the file's digest. Qt keeps each file that it is given, and scenes load the same ones again.
  QHash<QByteArray, QFont> loaded_;
  QHash<std::pair<QRawFont, quint32>, GlyphFigure> figures_;
};

}  // namespace velmix
