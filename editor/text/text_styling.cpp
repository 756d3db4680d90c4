/*
 * Applies the values of the styling controls to a text overlay: alignment and style, the shadow of
 * its copy, and opacity. The first two keep the target that they found first, while opacity asks
 * for the selection at each call. The shadow itself is looked up on its target before each edit.
 */
#include "editor/text/text_styling.h"

#include <cmath>

#include "common/globals.h"
#include "editor/text/text_overlay.h"
#include "engine/base/log.h"
#include "engine/graph/graph.h"

namespace velmix {

void setParagraphText::typeNow(int mType) {
  if (!mText) mText = globals().Get(global::mText);
  Text* text = mText ? mText->Get<Text>() : nullptr;
  if (!text || mType < kLeft || mType > kNormal) return;
  // Relies on the order in `Type`: values up to `kRight` align, and those after it style.
  if (mType <= kRight) {
    text->align = mType == kLeft    ? TextAlign::kLeft
                  : mType == kRight ? TextAlign::kRight
                                    : TextAlign::kCentre;
    text->verticalAlign = Align::kCentre;
  } else {
    // Both are written each time, so italic takes bold away and `kNormal` takes away both.
    text->italic = mType == kItalic;
    text->weight = mType == kBold ? FontWeight::kBold : FontWeight::kRegular;
  }
}

Shadow* shadowOutline::FindShadow() {
  if (const Handle<Object> selected = globals().Get(global::mText); selected && !mText) {
    if (const auto* graph = selected->Get<Graph>()) mText = graph->variables.Get(kLocalText);
  }
  mOutline = mText ? mText->Get<Shadow>() : nullptr;
  return mOutline.get();
}

void shadowOutline::editOutLineX(float x) {
  if (Shadow* shadow = FindShadow()) shadow->effectDistance.x = x;
  Log("x = {}", x);
}

void shadowOutline::editOutLineY(float y) {
  if (Shadow* shadow = FindShadow()) shadow->effectDistance.y = -y;
  Log("y = {}", y);
}

void shadowOutline::editColor(float alphaVal) {
  if (Shadow* shadow = FindShadow()) shadow->effectColor.a = alphaVal;
}

void sliderOpacity::updateOpacity(float mVal) {
  if (sliderText) sliderText->text = fmt::format("{:02}", std::lround(mVal));
  const Handle<Object> selected = globals().Get(global::mText);
  Text* text = selected ? selected->Get<Text>() : nullptr;
  if (!text) return;
  text->color.a = mVal / 100;
  const auto* overlay = selected->Get<mTextAnimation>();
  // Colours the shown text at once, without waiting for the overlay's next update.
  if (overlay && overlay->subTextAnim) overlay->subTextAnim->object().Get<Text>()->color = text->color;
}

}  // namespace velmix
