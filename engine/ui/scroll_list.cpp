/*
 * Scrolls its content along one axis by `offset_`, from 0 to `range_`. A drag sets the offset
 * directly and may pull it past an end; otherwise `Update` glides it towards `goal_`, asking for
 * frames until it arrives. `Arrange` measures the range and moves the content, so a change of
 * offset shows with the next layout.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/canvas.h"

namespace velmix {
namespace {

/// The time in which a glide covers about two thirds of its way.
constexpr float kShortGlideSeconds = 0.05f;
constexpr float kFlingSeconds = 0.25f;
/// How much of a pull past an end the content follows.
constexpr float kPullShare = 0.6f;
constexpr double kSampleSeconds = 0.02;
/// A pointer that has rested this long before its release flings nothing.
constexpr double kRestSeconds = 0.1;

}  // namespace

Vec2 ScrollList::normalizedPosition() const {
  // Negative before the start, positive past the end, 0 between. With a range of 200, a view of
  // 100 and an offset of 230, the position is 1 + 0.3; a vertical list counts from the bottom and
  // gives -0.3.
  const float pull = offset_ - Clamped(offset_);
  const float within = range_ > 0 ? Clamped(offset_) / range_ : pull > 0 ? 1 : 0;
  const float position = within + pull / std::max(1.f, viewLength());
  return axis_ == Axis::kHorizontal ? Vec2{position, 0} : Vec2{0, 1 - position};
}

void ScrollList::JumpTo(float offset) {
  offset_ = goal_ = Clamped(offset);
  engine().RequestFrame();
}

void ScrollList::GlideTo(float offset) {
  goal_ = Clamped(offset);
  glideSeconds_ = kShortGlideSeconds;
  engine().RequestFrame();
}

void ScrollList::Reveal(const Object& item) {
  // Measured within the content, so the current scrolling cancels out.
  const Rect place = (content->ToScreen().Inverse() * item.ToScreen()).Map(item.bounds());
  const float start = Along(axis_, place.origin()), end = start + Along(axis_, place.size());
  // Moves no further than needed. At offset 50 in a view of 100, an item from 180 to 220 leads to
  // 120. One longer than the view shows its start.
  JumpTo(std::min(start, std::max(offset_, end - viewLength())));
}

void ScrollList::Arrange() {
  if (!content) return;
  const Vec2 view = object().size();
  const float wish = Along(axis_, PreferredSize(*content, axis_ == Axis::kVertical ? view.x : 0));
  range_ = std::max(0.f, wish - viewLength());
  // Only the frame is rounded to whole units; the offset keeps its fraction, so slow glides still
  // advance.
  content->frame = Rect::Of(OnAxis(axis_, -std::round(offset_), 0),
                            OnAxis(axis_, viewLength() + range_, Across(axis_, view)));
}

void ScrollList::DrawOver(Canvas& canvas) {
  if (axis_ != Axis::kVertical || range_ <= 0 || (!dragging_ && offset_ == goal_)) return;
  // The bar has the view's share of the content, but at least 32: a view of 400 with a range of
  // 1200 gives 100.
  const float length = std::max(32.f, viewLength() * viewLength() / (viewLength() + range_));
  const float top = (viewLength() - length) * Clamped(offset_) / range_;
  canvas.Draw(BoxShape{{object().size().x - 6, top, 3, length}, 1.5f, kWhite.WithAlpha(0.3f)});
}

bool ScrollList::TakesDrag(Vec2 travel) const {
  return std::abs(Along(axis_, travel)) >= std::abs(Across(axis_, travel));
}

void ScrollList::OnPointerDown(const PointerEvent& event) {
  dragging_ = true;
  offsetAtPress_ = sampleOffset_ = offset_;
  pressPosition_ = event.position;
  sampleTime_ = engine().clock().Now();
  speed_ = 0;
}

void ScrollList::OnPointerMove(const PointerEvent& event) {
  // Counted from the press and not from the last move, so the damping past an end is not applied
  // again to what it already shortened.
  const float asked = offsetAtPress_ - Along(axis_, event.position - pressPosition_);
  // Between the ends both values are equal and the content follows exactly. With a range of 200,
  // an asked 250 gives 230.
  offset_ = std::lerp(Clamped(asked), asked, kPullShare);

  const double now = engine().clock().Now();
  // Speed is taken over at least this long, since the time between two moves can be close to 0.
  if (now - sampleTime_ < kSampleSeconds) return;
  speed_ = (offset_ - sampleOffset_) / static_cast<float>(now - sampleTime_);
  sampleOffset_ = offset_;
  sampleTime_ = now;
}

void ScrollList::OnPointerUp(const PointerEvent&) {
  dragging_ = false;
  // The sample ages while no moves arrive, which shows that the pointer rested. Past an end there
  // is no fling either, and the glide leads back to the end.
  const bool flung = engine().clock().Now() - sampleTime_ < kRestSeconds && offset_ == Clamped(offset_);
  GlideTo(flung ? offset_ + speed_ * kFlingSeconds : offset_);
  // After `GlideTo`, which sets the short time.
  if (flung) glideSeconds_ = kFlingSeconds;
}

bool ScrollList::OnWheel(Vec2 distance) {
  if (!TakesDrag(distance)) return false;
  const float forwards = -Along(axis_, distance);
  if (forwards > 0 && goal_ >= range_) wheeledPastEnd.Emit();
  // Added to the goal, not to the offset, so quick turns add up while a glide is under way.
  GlideTo(goal_ + forwards);
  return true;
}

void ScrollList::Update() {
  // The range may have shrunk since the goal was set.
  goal_ = Clamped(goal_);
  if (!dragging_ && offset_ != goal_) {
    // The frame before a glide may lie an idle while back.
    const auto elapsed = static_cast<float>(std::min(engine().deltaTime(), 1.0 / 30));
    // The remaining way shrinks by a factor that depends on the elapsed time, so the glide's pace
    // does not depend on the frame rate.
    offset_ = std::lerp(goal_, offset_, std::exp(-elapsed / std::max(glideSeconds_, kShortGlideSeconds)));
    // The curve alone only comes ever closer; this ends the glide, and with it the requests for
    // frames.
    if (std::abs(offset_ - goal_) < 0.5f) offset_ = goal_;
    engine().RequestFrame();
  }
  const Vec2 state{offset_, range_};
  // A new range is reported too, even at the same offset, as it changes the normalized position.
  if (std::exchange(reported_, state) != state) scrolled.Emit(normalizedPosition());
}

float ScrollList::Clamped(float offset) const { return std::clamp(offset, 0.f, range_); }

bool NearView(const Object& object, float reach) {
  Transform toAbove;  // from the object's coordinates into those of `above`
  const Object* inner = &object;
  for (const Object* above = object.parent(); above; inner = above, above = above->parent()) {
    toAbove = inner->ToParent() * toAbove;
    const ScrollList* list = above->Get<ScrollList>();
    // A list counts only if the object lies in its content; what lies elsewhere in it does not
    // scroll.
    if (!list || list->content.get() != inner) continue;
    // Without a size it has probably not been laid out, and its place would say nothing.
    if (object.size() == Vec2{}) return false;

    const Axis axis = list->axis();
    const Rect place = toAbove.Map(object.bounds());
    const float length = Along(axis, above->size());
    const float start = Along(axis, place.origin()), end = start + Along(axis, place.size());
    // With a reach of 1 and a view of 400, what overlaps -400 to 800 is near. Every list on the
    // way up has to agree.
    if (end <= -reach * length || start >= (1 + reach) * length) return false;
  }
  return true;
}

}  // namespace velmix
