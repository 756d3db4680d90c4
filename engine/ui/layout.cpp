/*
 * Turns placements into frames, from the top down: an object's own frame is final before its
 * children get theirs. Sizes are asked for in the other direction, when a stack calls
 * `PreferredSize` for a child, whose widgets may in turn measure their own children. Each child's
 * frame comes first from its placement, then from its parent's `Arrange`, and last from its own
 * widgets' `Fit`.
 */
#include "engine/ui/layout.h"

#include <algorithm>

namespace velmix {
namespace {

std::vector<Object*> ActiveChildren(const Object& object) {
  std::vector<Object*> active;
  for (const auto& child : object.children()) {
    if (child->activeSelf()) active.push_back(child.get());
  }
  return active;
}

}  // namespace

void LayOutBelow(Object& object) {
  // The default, for children that no widget arranges. It has to come before `Arrange`, which
  // overwrites it.
  for (const auto& child : object.children()) child->frame = child->placement.Resolve(object.size());
  ForEachWidget(object, [](Widget& widget) { widget.Arrange(); });
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    // Before the descent, because the grandchildren are laid out within the fitted frame.
    ForEachWidget(*child, [&](Widget& widget) { widget.Fit(child->frame); });
    LayOutBelow(*child);
  }
}

Vec2 PreferredSize(const Object& object, float width) {
  const Vec2 asked = object.placement.size;
  // The placement's width wins over the offered one, and is also what the height is measured for:
  // asked {120, 0} and offered 300, a text is measured at 120.
  if (asked.x > 0) width = asked.x;
  if (width > 0 && asked.y > 0) return {width, asked.y};

  std::optional<Vec2> measured;
  ForEachWidget(object, [&](Widget& widget) {
    // The first widget that has a size to give decides; the others are not asked.
    if (!measured) measured = widget.Measure(width);
  });
  const Vec2 wish = measured.value_or(Vec2{});
  return {width > 0 ? width : wish.x, asked.y > 0 ? asked.y : wish.y};
}

std::optional<Vec2> Stack::Measure(float width) {
  // The height is open. A column therefore has no bounded length, and its flexible children count
  // with their preferred size, while a row of known width shares that width out.
  const auto sizes = ChildSizes({std::max(0.f, width - padding.total().x), 0});
  float thickest = 0;
  for (const Vec2 size : sizes) thickest = std::max(thickest, Across(axis, size));
  return OnAxis(axis, TotalLength(sizes), thickest) + padding.total();
}

void Stack::Arrange() {
  const Rect room = object().bounds().Inset(padding);
  const auto sizes = ChildSizes(room.size());
  const auto children = ActiveChildren(object());
  const float roomAcross = Across(axis, room.size());

  // If the children are longer than the room this is negative, and centred ones stick out equally
  // at both ends. With 100 of room, two children of 30 and a gap of 10, centred ones start at 15.
  float along = (Along(axis, room.size()) - TotalLength(sizes)) * ShareBefore(justify);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const float length = Along(axis, sizes[i]);
    const float asked = Across(axis, children[i]->placement.size);
    const float thickness = asked > 0 ? asked : roomAcross;
    const Vec2 offset = OnAxis(axis, along, (roomAcross - thickness) * ShareBefore(align));
    children[i]->frame = Rect::Of(room.origin() + offset, OnAxis(axis, length, thickness));
    along += length + gap;
  }
}

std::vector<Vec2> Stack::ChildSizes(Vec2 room) const {
  const auto children = ActiveChildren(object());
  const bool column = axis == Axis::kVertical;
  const bool bounded = Along(axis, room) > 0;

  std::vector<Vec2> sizes;
  float shares = 0;
  for (const Object* child : children) {
    const bool flexes = bounded && child->placement.flex > 0;
    if (flexes) shares += child->placement.flex;
    // A flexible child counts as 0 for now, so that the total below holds its gap but no length.
    sizes.push_back(flexes ? Vec2{} : PreferredSize(*child, column ? room.x : 0));
  }
  if (shares == 0) return sizes;

  // With 110 of room, gaps of 10, a fixed child of 30 and two with flex 1 and 2, the total is 50,
  // and the spare 60 is split into 20 and 40.
  const float spare = std::max(0.f, Along(axis, room) - TotalLength(sizes));
  for (std::size_t i = 0; i < children.size(); ++i) {
    const float length = spare * children[i]->placement.flex / shares;
    // Children without flex get 0 here and keep the size found above.
    if (length <= 0) continue;
    // In a row the height can only be measured now that the child's width is known.
    sizes[i] = column ? Vec2{room.x, length} : Vec2{length, PreferredSize(*children[i], length).y};
  }
  return sizes;
}

float Stack::TotalLength(const std::vector<Vec2>& sizes) const {
  // The loop adds a gap after each size, one more than there are between them.
  float length = sizes.empty() ? 0 : -gap;
  for (const Vec2 size : sizes) length += Along(axis, size) + gap;
  return length;
}

std::optional<Vec2> Grid::Measure(float width) {
  const int columns = ColumnsIn(width);
  // Rounds up: 7 children in 3 columns take 3 rows.
  const int rows = (static_cast<int>(ActiveChildren(object()).size()) + columns - 1) / columns;
  const float height = std::max(0.f, static_cast<float>(rows) * (CellIn(width).y + gap) - gap);
  return Vec2{width, height + padding.total().y};
}

void Grid::Arrange() {
  const int columns = ColumnsIn(object().size().x);
  const Vec2 cell = CellIn(object().size().x);
  int index = 0;
  for (Object* child : ActiveChildren(object())) {
    const int row = index / columns, column = index % columns;
    const Vec2 offset = Vec2{static_cast<float>(column), static_cast<float>(row)} * (cell + Vec2{gap, gap});
    child->frame = Rect::Of(Vec2{padding.left, padding.top} + offset, cell);
    ++index;
  }
}

int Grid::ColumnsIn(float width) const {
  // n columns have only n - 1 gaps, so one gap is added to the width: 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. At least one column remains in a narrow room, and the
  // divisions by this number rely on that.
  return std::max(1, static_cast<int>((width - padding.total().x + gap) / (minCellWidth + gap)));
}

Vec2 Grid::CellIn(float width) const {
  const float cellWidth = (width - padding.total().x + gap) / static_cast<float>(ColumnsIn(width)) - gap;
  return {cellWidth, cellWidth / cellAspect + captionHeight};
}

std::optional<Vec2> AspectFitter::Measure(float width) {
  // Written this way round, the test also turns away NaN.
  if (!(aspectRatio > 0)) return std::nullopt;
  if (width <= 0) width = std::max(0.f, object().placement.size.y) * aspectRatio;
  return Vec2{width, width / aspectRatio};
}

void AspectFitter::Fit(Rect& frame) {
  if (!(aspectRatio > 0) || frame.empty()) return;
  // For a square in a frame of 200 by 100, kFit keeps the height and gives 100 by 100; kCover
  // keeps the width and gives 200 by 200.
  const bool keepWidth = (frame.width / frame.height < aspectRatio) == (mode == Mode::kFit);
  frame = Rect::Around(frame.centre(), keepWidth ? Vec2{frame.width, frame.width / aspectRatio}
                                                 : Vec2{frame.height * aspectRatio, frame.height});
}

void MaxWidth::Fit(Rect& frame) {
  frame = Rect::Around(frame.centre(), {std::min(frame.width, width_), frame.height});
}

}  // namespace velmix
