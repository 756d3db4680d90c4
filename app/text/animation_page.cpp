/*
 * Fills the page on which a title gets its animation: a card for none, then one for each preset. A
 * card shows a still of its preset, made by applying the preset's own sequences to a sample word.
 * A click stores the slot in the selected title, and the marking is read back from the title, so
 * it is also right when the selection changes.
 */
#include "app/text/pages.h"

namespace velmix {
namespace {

using namespace theme;

/// A word caught in the middle of the animation.
void AddGlimpse(Object& picture, const AnimationPreset& preset) {
  constexpr float kSize = 17;
  constexpr float kShareOfTheWay = 0.4f;
  Text& word = AddCentredLabel(picture, "Title", {kSize, FontWeight::kBold, kText});
  word.poses.resize(word.text.size());
  for (const AnimationSequence& sequence : preset.sequences) {
    // An endless sequence has no end, so one round of it counts as its length. With a duration of
    // 2 seconds it is caught at 0.8. Any other is measured to the end of its last character.
    const float length = sequence.endless ? sequence.duration : sequence.EndTime(std::ssize(word.poses));
    sequence.Apply(kShareOfTheWay * length, word.poses);
  }
  // The sequences give offsets as shares of the font size: 0.5 becomes 8.5 here. Scaling once,
  // after all of them, keeps their sum right.
  for (CharacterPose& pose : word.poses) pose.offset = pose.offset * kSize;
}

/// Returns the room for the card's picture.
Object& AddCard(Object& row, TitleBoard& board, int slot, std::string caption, std::function<void()> replay) {
  Object& card = row.AddChild(slot < 0 ? "Blank" : "Item", Placement::Sized(76, 88));
  card.Add<Box>(kRaised, kRadius);
  card.Add<Mask>(kRadius);
  AddCentredLabel(card, std::move(caption), kCaption, Placement::Bottom(32));
  auto& button = card.Add<Button>(kRadius);
  button.clicked.Connect(board, [&board, slot, replay = std::move(replay)] {
    board.selection()->SetAnimation(slot);
    // Slot -1 means no animation, so there is nothing to replay.
    if (slot >= 0) replay();
  });
  Reflect(card, board, [&button, slot](Title& title) { MarkChosen(button, title.animation() == slot); });
  return card.AddChild("Picture", Placement::Top(56, {.top = 4}));
}

}  // namespace

void FillAnimationPage(Object& page, TitleBoard& board, std::function<void()> replay) {
  Object& row = AddArrowedRow(page, "Animations", Placement::Fill({.bottom = kGap}));
  AddIcon(AddCard(row, board, -1, "None", replay), icon::kNone);
  // The slot is the preset's position in TitleAnimations(), so the cards must be added in that
  // order.
  int slot = 0;
  for (const AnimationPreset& preset : TitleAnimations()) {
    AddGlimpse(AddCard(row, board, slot++, preset.name, replay), preset);
  }
}

}  // namespace velmix
