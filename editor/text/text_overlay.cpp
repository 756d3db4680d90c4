/*
 * Keeps an overlay on the preview and its copy under the render image in step, and passes each
 * animation call to both. Placement runs from the overlay to the copy, as fractions of the
 * preview's size. Style runs the other way, from the copy to the text on the screen, except for
 * the colour, which starts at the overlay's own text. `Start` makes the copy, and until then the
 * placing and updating methods return at once.
 */
#include "editor/text/text_overlay.h"

#include "common/globals.h"
#include "engine/graph/graph.h"
#include "engine/ui/input_field.h"

namespace velmix {
namespace {

Vec2 Ratio(Vec2 part, Vec2 whole) { return {part.x / whole.x, part.y / whole.y}; }

}  // namespace

void mTextAnimation::Start() {
  preIMG = globals().Get(global::preIMG);
  parentIMG = globals().Get(global::mRender);
  localText = localTextPrefab(*parentIMG);
  localText->placement = Placement::At({0.5f, 0.5f}, object().placement.size, object().placement.position);

  FindAnimations();
  if (auto* field = object().Get<InputField>()) {
    field->textComponent = localText->Get<Text>();
    field->echo = subText();
  }
  // Disabled, yet still the source of the colour that `Update` copies.
  if (auto* own = object().Get<Text>()) own->SetEnabled(false);
  moveOn();
}

void mTextAnimation::OnDestroy() {
  if (localText) localText->Destroy();
}

void mTextAnimation::moveOn() {
  if (!localText) return;
  auto* graph = object().Get<Graph>();
  if (graph && !graph->variables.Get(kLocalText)) graph->variables.Set(kLocalText, localText);
  // Without a size there is nothing to divide by. `previewSize_` stays as it was, so `Fit` notices
  // the first real size and places the copy then.
  if (preIMG->bounds().empty()) return;
  FollowPreviewSize();
  renderSize_ = parentIMG->size();

  const Placement& overlay = object().placement;
  Placement& copy = localText->placement;
  // An overlay 100 to the right of the middle of a preview 400 wide has a rate of 0.25, which puts
  // the copy at 270 in a render image 1080 wide.
  rateX = overlay.position.x / previewSize_.x;
  rateY = overlay.position.y / previewSize_.y;
  copy.position = Vec2{rateX, rateY} * renderSize_;
  copy.rotation = overlay.rotation;
  copy.size = Ratio(overlay.size, previewSize_) * renderSize_;

  // If the animation sits on the overlay itself, the lines below would overwrite the very
  // placement that they read.
  if (!subTextAnim || &subTextAnim->object() == &object() || copy.size.x <= 0) return;
  Placement& shown = subTextAnim->object().placement;
  shown = Placement::Sized(copy.size.x, copy.size.y);
  // The width alone sets the scale, for both axes: a copy 1080 wide in an overlay 270 wide is
  // shown at 0.25.
  shown.scale = Vec2{1, 1} * (overlay.size.x / copy.size.x);
}

void mTextAnimation::FollowPreviewSize() {
  const Vec2 before = std::exchange(previewSize_, preIMG->size());
  // The first size is only noted, since the overlay was placed for it. After that a preview that
  // grows from 400 to 800 wide doubles the overlay's x and width.
  if (before == Vec2{} || before == previewSize_) return;
  Placement& overlay = object().placement;
  overlay.position = overlay.position * Ratio(previewSize_, before);
  overlay.size = overlay.size * Ratio(previewSize_, before);
}

void mTextAnimation::Fit(Rect& frame) {
  if (!localText || preIMG->size() == previewSize_) return;
  moveOn();
  // `moveOn` may have rescaled the placement, so the frame is resolved from it again.
  frame = object().placement.Resolve(object().parent()->size());
}

void mTextAnimation::Update() {
  if (!localText) return;
  Text& copy = *localText->Get<Text>();
  bool changed = parentIMG->size() != renderSize_;
  // An empty `ccc` differs from every colour, so the first update with a text of its own always
  // copies the colour.
  if (const auto* own = object().Get<Text>(); own && own->color != ccc) {
    ccc = copy.color = own->color;
    changed = true;
  }
  changed |= std::exchange(oldFont, copy.font) != copy.font;
  changed |= std::exchange(fontSize, copy.fontSize) != copy.fontSize;
  oldMax = copy.bestFitMaxSize;
  oldMin = copy.bestFitMinSize;
  ShowCopy();
  if (changed) moveOn();
}

void mTextAnimation::ShowCopy() {
  Text* shown = subText();
  if (!shown) return;
  const Text& copy = *localText->Get<Text>();
  shown->color = ccc.value_or(copy.color);
  shown->font = oldFont;
  shown->fontSize = fontSize;
  shown->bestFitMaxSize = oldMax;
  shown->bestFitMinSize = oldMin;
  shown->bestFit = copy.bestFit;
  shown->text = copy.text;
  shown->align = copy.align;
  shown->verticalAlign = copy.verticalAlign;
  shown->weight = copy.weight;
  shown->italic = copy.italic;

  const auto* shadow = localText->Get<Shadow>();
  auto* shownShadow = shown->object().Get<Shadow>();
  if (!shadow || !shownShadow) return;
  shownShadow->effectDistance = shadow->effectDistance;
  shownShadow->effectColor = shadow->effectColor;
}

void mTextAnimation::changeAnim(int idAnim) {
  FindAnimations();
  for (TextAnimation* animation : {textAnimation.get(), subTextAnim.get()}) {
    if (!animation) continue;
    // Stopping also clears the poses, which is why an index without a slot leaves the text at
    // rest.
    if (animation->isPlaying()) animation->StopAllAnimations(true);
    animation->PlayAnimation(idAnim);
  }
}

void mTextAnimation::changeTime(float mTime) {
  FindAnimations();
  if (textAnimation) textAnimation->seekAnimation(mTime);
  if (subTextAnim) subTextAnim->seekAnimation(mTime);
}

// A handle that was found is kept, and one that is still empty is looked up again at each call.
void mTextAnimation::FindAnimations() {
  if (!textAnimation && localText) textAnimation = localText->Get<TextAnimation>();
  if (!subTextAnim) subTextAnim = object().GetInChildren<TextAnimation>();
}

Text* mTextAnimation::subText() const { return subTextAnim ? subTextAnim->object().Get<Text>() : nullptr; }

}  // namespace velmix
