/*
 * Loads fonts and turns paragraphs into glyph figures, each tied to a character, a colour and a
 * place. Set chooses the font, lays the text out, has WalkCharacters note the caret stops and
 * number the characters, and then looks up the figure of each glyph. Loaded fonts and figures are
 * kept between calls in tables without a lock, so calls on one typesetter must not overlap.
 */
#include "desktop/qt/paint/typesetter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFontDatabase>
#include <QGlyphRun>
#include <algorithm>

#include "desktop/qt/paint/paragraph_layout.h"
#include "engine/base/log.h"

namespace velmix {
namespace {

// FigureOf empties the whole table when it holds this many, which bounds its memory.
constexpr int kMostFiguresKept = 4096;

struct LoadedFont final : Font {
  QFont face;
};

/// What a reader counts as one character, which may be several code points and several glyphs.
struct Character {
  int index = 0;
  QPointF centre;
};

/// Notes the caret stops and counts the characters. Returns the character at each position of the text.
std::vector<Character> WalkCharacters(const ParagraphLayout& layout, OutlineText::Content& content) {
  const QTextLayout& lines = layout.lines();
  const QString text = lines.text();
  const auto scaled = [&](double length) { return static_cast<float>(length * layout.unit()); };
  // One entry more than the text has, for the position after its end.
  std::vector<Character> characters(text.size() + 1);
  for (int position = 0;;) {
    const QTextLine line = lines.lineForTextPosition(position);
    const double x = line.cursorToX(position);
    content.stops.push_back(
        {layout.OffsetOf(position), {scaled(x), scaled(line.y()), 0, scaled(line.height())}});
    if (position == text.size()) return characters;

    // Goes from caret stop to caret stop, so a surrogate pair or a letter with its combining
    // accent is passed in one step.
    const int next = lines.nextCursorPosition(position);
    const QPointF centre((x + line.cursorToX(next)) / 2, line.y() + line.height() / 2);
    // Fills the entry at `next` too, which the following round overwrites. For "ab" the first
    // round fills 0 and 1, the second 1 and 2, so the end of the text belongs to the last
    // character.
    std::fill_n(characters.begin() + position, next - position + 1,
                Character{content.characterCount, centre});
    // A space takes the number of the character after it: in "a b" the numbers are 0, 1, 1 and the
    // count is 2.
    if (!text[position].isSpace()) ++content.characterCount;
    position = next;
  }
}

}  // namespace

Typesetter::Typesetter(const std::string& typefaceFolder) {
  QStringList families;
  // A file that Qt can't load has no families and so adds nothing to the list.
  for (const QFileInfo& file : QDir(QString::fromStdString(typefaceFolder)).entryInfoList({"*.otf"})) {
    families += QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file.filePath()));
  }
  if (families.isEmpty()) {
    LogWarning("There is no typeface in {}", typefaceFolder);
  } else {
    // A weight may also go by a family name of its own, which is the common one and a suffix.
    typeface_.setFamilies({*std::ranges::min_element(families)});
  }
}

Result<FontPtr> Typesetter::LoadFont(std::string name, ByteView file) {
  const QByteArray bytes(AsText(file).data(), std::ssize(file));
  const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
  if (!loaded_.contains(digest)) {
    const QStringList families =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(bytes));
    const QRawFont raw(bytes, ParagraphLayout::kEm);
    // Has to come before `loaded_[digest]`, which would create an entry, and the same bad file
    // would then pass as loaded the next time.
    if (families.isEmpty() || !raw.isValid()) return Error{"\"" + name + "\" is not a font"};
    // The style picks this file out among the others of its family.
    loaded_[digest] = QFontDatabase::font(families.front(), raw.styleName(), 12);
    // The app's typeface comes second, for characters that the loaded font lacks.
    loaded_[digest].setFamilies({families.front(), typeface_.family()});
    // While a style name is set, Qt ignores weight and slant in matching, and FontFor's changes to
    // them would have no effect there.
    loaded_[digest].setStyleName({});
  }
  auto font = std::make_shared<LoadedFont>();
  font->name = std::move(name);
  font->face = loaded_[digest];
  return FontPtr(std::move(font));
}

QFont Typesetter::FontFor(const Paragraph& paragraph) const {
  // A paragraph without a font gives null here too, and is set in the app's typeface.
  const auto* loaded = dynamic_cast<const LoadedFont*>(paragraph.font.get());
  QFont font = loaded ? loaded->face : typeface_;
  if (paragraph.weight != FontWeight::kRegular) {
    // Only ever makes the font heavier: a face of weight 900 stays so when 700 is asked for. The
    // cast needs both enums to use the same numbers.
    font.setWeight(std::max(font.weight(), static_cast<QFont::Weight>(paragraph.weight)));
  }
  if (paragraph.italic) font.setItalic(true);
  return font;
}

// The reference holds only until the next call, which may rehash or empty the table.
const GlyphFigure& Typesetter::FigureOf(const QRawFont& font, quint32 glyphIndex) {
  const std::pair key(font, glyphIndex);
  if (const auto found = figures_.constFind(key); found != figures_.cend()) return *found;
  if (figures_.size() >= kMostFiguresKept) figures_.clear();

  GlyphFigure& figure = figures_[key];
  figure.outline = font.pathForGlyph(glyphIndex);
  figure.outline.setFillRule(Qt::WindingFill);
  figure.bounds = figure.outline.controlPointRect();
  // A glyph without an outline may be a colour picture, which is 32 bits deep. If it is neither,
  // as with a space, the bounds stay empty and Set passes over it.
  if (figure.outline.isEmpty()) {
    const QImage picture = font.alphaMapForGlyph(glyphIndex);
    if (picture.depth() == 32) {
      // Red and blue are exchanged here as PaintColor does for colours, since the picture is
      // painted onto the engine's pixels.
      figure.picture = picture.rgbSwapped();
      figure.bounds = font.boundingRect(glyphIndex);
    }
  }
  return figure;
}

std::shared_ptr<const OutlineText> Typesetter::Set(const Paragraph& paragraph) {
  const ParagraphLayout layout(paragraph, FontFor(paragraph));
  const QSizeF size = layout.size() * layout.unit();
  OutlineText::Content content{.unit = layout.unit(),
                               .size = {static_cast<float>(size.width()), static_cast<float>(size.height())}};
  const std::vector<Character> characters = WalkCharacters(layout, content);

  for (int i = 0; i < layout.lines().lineCount(); ++i) {
    const QTextLine line = layout.lines().lineAt(i);
    for (const QGlyphRun& run : line.glyphRuns()) {
      const QList<quint32> indexes = run.glyphIndexes();
      const QList<QPointF> origins = run.positions();
      const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(indexes);
      for (int k = 0; k < indexes.size(); ++k) {
        const GlyphFigure& figure = FigureOf(run.rawFont(), indexes[k]);
        if (figure.bounds.isEmpty()) continue;
        // A glyph belongs to the character that it stands on. An accent has no advance, and goes by its ink.
        const double middle = advances[k].x() > 0 ? advances[k].x() / 2 : figure.bounds.center().x();
        // CursorOnCharacter asks for the character under the point. The nearest caret stop would
        // be a toss-up, as the point is mostly the glyph's very middle.
        const int position = line.xToCursor(origins[k].x() + middle, QTextLine::CursorOnCharacter);
        const Character& character = characters[position];
        content.glyphs.push_back(
            {figure, origins[k], layout.ColorAt(position), character.index, character.centre});
      }
    }
  }
  return std::make_shared<const OutlineText>(std::move(content));
}

}  // namespace velmix
