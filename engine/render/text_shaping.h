#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace velmix {

/// A typeface that the host's painter has loaded.
struct Font {
  virtual ~Font() = default;

  std::string name;
};

using FontPtr = std::shared_ptr<const Font>;

enum class FontWeight { kRegular = 400, kMedium = 500, kSemiBold = 600, kBold = 700 };
enum class TextAlign { kLeft, kCentre, kRight };

/// A stretch of UTF-8 text in one size and colour. "\n" breaks the line; nothing else is markup.
struct TextRun {
  std::string text;
  /// The height of the em square.
  float size = 16;
  /// Left out: the colour that the text is drawn with.
  std::optional<Color> color;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// A text to be shaped. Lengths are in the units of whoever draws it, and the layout does not depend on how
/// many pixels a unit covers: a title breaks its lines at the same places in the preview and in the export.
struct Paragraph {
  std::vector<TextRun> runs;
  /// Null: the app's own typeface. What a font lacks comes from the system's others.
  FontPtr font;
  FontWeight weight = FontWeight::kRegular;
  bool italic = false;
  TextAlign align = TextAlign::kLeft;
  /// Lines are broken to this width and aligned in it. 0: as wide as the longest line.
  float width = 0;
  /// Above 0, a longer text is cut and ends in an ellipsis.
  int maxLines = 0;

  friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

/// A paragraph set in glyphs, which only the painter that made it can draw. Never changes.
class ShapedText {
 public:
  virtual ~ShapedText() = default;

  /// The width of the longest line, and the height of all.
  virtual Vec2 size() const = 0;
  /// How many characters a reader would count, blanks and line breaks left out.
  virtual int characterCount() const = 0;
  /// The caret before the byte at that offset of the runs' joined text: a line's height and no width.
  virtual Rect Caret(int offset) const = 0;
  /// The offset of the caret that lies nearest to the point.
  virtual int OffsetAt(Vec2 point) const = 0;
};

/// How one character is moved from its place, for text animations. It scales and turns about its centre.
struct CharacterPose {
  Vec2 offset;
  float scale = 1;
  /// Degrees clockwise.
  float rotation = 0;
  float opacity = 1;

  friend bool operator==(const CharacterPose&, const CharacterPose&) = default;
};

}  // namespace velmix
