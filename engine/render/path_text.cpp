/*
 * Turns the text of a drawing into moves, lines, cubics and closes. PathReader eats the text from
 * the front: Read settles the command, Follow takes its numbers, and `pen_` keeps the point from
 * which H and V fill in their other coordinate. Circles, arcs and rounded corners all end up in
 * Sweep, which builds them from cubics.
 */
#include "engine/render/path_text.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/base/strings.h"

namespace velmix {
namespace {

using Kind = PathSegment::Kind;

/// Cubics of a quarter turn at most, reached by a segment of the kind `entry`.
void Sweep(Path& path, Kind entry, Vec2 centre, float radius, float from, float to) {
  const auto spoke = [&](float degrees) { return Transform::Rotation(degrees).Map(Vec2{radius, 0}); };
  // A full circle makes 4 pieces of 90 degrees, an arc of 100 makes 2 of 50. Equal angles would
  // give no pieces and a step of 0 / 0, so callers must not pass them.
  const int pieces = static_cast<int>(std::ceil(std::abs(to - from) / 90));
  const float step = (to - from) / static_cast<float>(pieces);
  // The length of a cubic's handles as a share of the radius, about 0.552 for a quarter turn. It
  // is negative when the sweep runs anticlockwise, which turns the handles round with it.
  const float pull = 4.f / 3 * std::tan(step * std::numbers::pi_v<float> / 180 / 4);

  path.push_back({entry, {centre + spoke(from)}});
  for (int i = 0; i < pieces; ++i, from += step) {
    const Vec2 start = centre + spoke(from), end = centre + spoke(from + step);
    path.push_back(
        {Kind::kCubic, {start + spoke(from + 90) * pull, end - spoke(from + step + 90) * pull, end}});
  }
}

void AppendRoundedRect(Path& path, Rect rect, float radius) {
  // The four corners turn about the corners of this smaller rectangle. For 0 0 100 50 with radius
  // 10 it spans 10,10 to 90,40, and the outline begins at 0,10. The kLine entries draw three of
  // the sides, and the close draws the left one.
  const Rect centres = rect.Inset(Insets::All(radius));
  Sweep(path, Kind::kMove, centres.origin(), radius, 180, 270);
  Sweep(path, Kind::kLine, {centres.right(), centres.y}, radius, 270, 360);
  Sweep(path, Kind::kLine, {centres.right(), centres.bottom()}, radius, 0, 90);
  Sweep(path, Kind::kLine, {centres.x, centres.bottom()}, radius, 90, 180);
  path.push_back({Kind::kClose, {}});
}

class PathReader {
 public:
  explicit PathReader(std::string_view text) : rest_(Trim(text)) {}

  Path Read() {
    for (char command = 'M'; !rest_.empty();) {
      if (rest_.front() >= 'A' && rest_.front() <= 'Z') {
        command = rest_.front();
        rest_ = Trim(rest_.substr(1));
      }
      Follow(command);
      // Numbers without a letter repeat the last command, but after a move they mean lines: "M 0 0
      // 10 0 10 10" is one move and two lines. Z has to change as well, because it takes no
      // numbers, and repeating it would never use up the text.
      if (command == 'M' || command == 'Z') command = 'L';
    }
    return std::move(path_);
  }

 private:
  void Follow(char command) {
    switch (command) {
      case 'M':
        return path_.push_back({Kind::kMove, {pen_ = Point()}});
      case 'L':
        return LineTo(Point());
      case 'H':
        return LineTo({Number(), pen_.y});
      case 'V':
        return LineTo({pen_.x, Number()});
      case 'C':
        return path_.push_back({Kind::kCubic, {Point(), Point(), pen_ = Point()}});
      case 'Z':
        return path_.push_back({Kind::kClose, {}});
      // Circles, rounded rectangles and arcs leave `pen_` alone.
      case 'O': {
        const Vec2 centre = Point();
        return AppendArc(path_, centre, Number(), 0, 360);
      }
      case 'R': {
        const Rect rect{Number(), Number(), Number(), Number()};
        return AppendRoundedRect(path_, rect, Number());
      }
      case 'A': {
        const Vec2 centre = Point();
        // Read into variables first, because the order in which a call's arguments are evaluated
        // is not fixed.
        const float radius = Number(), from = Number(), to = Number();
        return AppendArc(path_, centre, radius, from, to);
      }
      default:
        throw std::invalid_argument(std::string("a path has no command ") + command);
    }
  }

  void LineTo(Vec2 point) { path_.push_back({Kind::kLine, {pen_ = point}}); }

  // Braces evaluate from left to right, so x is read before y.
  Vec2 Point() { return {Number(), Number()}; }

  float Number() {
    // A minus does not end a word, so "10-5" is taken as one and numbers need a blank between
    // them.
    const std::string_view word = rest_.substr(0, rest_.find_first_not_of("-.0123456789"));
    const auto number = ParseNumber(word);
    if (!number) throw std::invalid_argument("a path lacks a number before \"" + std::string(rest_) + "\"");
    rest_ = Trim(rest_.substr(word.size()));
    return static_cast<float>(*number);
  }

  std::string_view rest_;
  Path path_;
  Vec2 pen_;
};

}  // namespace

Path ParsePath(std::string_view text) { return PathReader(text).Read(); }

void AppendArc(Path& path, Vec2 centre, float radius, float fromDegrees, float toDegrees) {
  if (fromDegrees != toDegrees) Sweep(path, Kind::kMove, centre, radius, fromDegrees, toDegrees);
}

}  // namespace velmix
