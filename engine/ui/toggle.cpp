#include "engine/ui/toggle.h"

#include "engine/render/canvas.h"

namespace velmix {

void Toggle::Draw(Canvas& canvas) {
  constexpr Vec2 kTrack{40, 24};
  constexpr float kKnob = 18;
  const Rect bounds = object().bounds();
  const Rect track = Rect::Around({bounds.right() - kTrack.x / 2, bounds.centre().y}, kTrack);
  const Vec2 shift{(isOn ? 1.0f : -1.0f) * (kTrack.x - kTrack.y) / 2, 0};
  canvas.Draw(BoxShape{track, kTrack.y / 2, isOn ? accent : kWhite.WithAlpha(0.2f)});
  canvas.Draw(BoxShape{Rect::Around(track.centre() + shift, {kKnob, kKnob}), kKnob / 2,
                       isOn ? kBlack.WithAlpha(0.8f) : kWhite});
}

void Toggle::OnPointerUp(const PointerEvent& event) {
  if (!object().bounds().Contains(event.local)) return;
  isOn = !isOn;
  changed.Emit(isOn);
}

}  // namespace velmix
