#include "app/text/title_board.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/editor/editor_frame.h"
#include "common/globals.h"
#include "editor/text/title_imprint.h"

namespace velmix {
namespace {

using namespace theme;

constexpr IconDrawing kTurn{"M6 12 V6 H12 M6 6 18 18 M12 18 H18 V12"};
constexpr float kHandleSide = 32;
/// Between a title and its frame.
constexpr Vec2 kClearance{12, 8};

Object& AddHandle(Object& parent, std::string name, IconDrawing drawing) {
  Object& handle = parent.AddChild(std::move(name));
  Object& knob = handle.AddChild("Knob", Placement::Sized(24, 24));
  auto& disc = knob.Add<Box>(kText, kPill);
  disc.borderWidth = 1;
  disc.border = kShade;
  AddIcon(knob, drawing, kBackground, 16);
  return handle;
}

float DegreesOf(Vec2 arm) { return std::atan2(arm.y, arm.x) * 180 / std::numbers::pi_v<float>; }

}  // namespace

TitleBoard& TitleBoard::AddTo(EditorFrame& frame) {
  Object& preview = frame.preview->object();
  Object& backdrop = preview.AddChild("Deselect");
  Object& layer = preview.AddChild("Titles");
  layer.Add<Mask>();

  auto& board = preview.AddChild("Selection").Add<TitleBoard>();
  board.frame_ = frame;
  board.layer_ = layer;
  board.backdrop_ = backdrop;
  auto& deselect = backdrop.Add<Button>();
  deselect.lightsUp = false;
  deselect.goesBack = true;
  deselect.clicked.Connect(board, [&board] { board.Select(nullptr); });
  board.AddHandles();
  board.Select(nullptr);
  return board;
}

/// By now the scene has given the camera all its other effects.
void TitleBoard::Start() { frame_->camera->object().Add<TitleImprint>(); }

void TitleBoard::AddHandles() {
  outline_ = object().AddChild("Frame");
  outline_->Add<Outline>(kShade.WithAlpha(0.35f), 3, 6);
  outline_->Add<Outline>(kText, 1.5f, 6);

  deleteHandle_ = AddHandle(object(), "DeleteTitle", icon::kClose);
  deleteHandle_->Add<Button>(kPill).clicked.Connect(*this, &TitleBoard::DeleteSelection);

  turnHandle_ = AddHandle(object(), "TurnTitle", kTurn);
  auto& drag = turnHandle_->Add<DragArea>();
  drag.pressed.Connect([this](const PointerEvent& event) {
    grip_ = {ArmTo(event.position), selection()->size(), selection()->object().placement.rotation};
  });
  drag.dragged.Connect([this](const PointerEvent& event) {
    const Vec2 arm = ArmTo(event.position);
    selection()->SetSize(std::round(grip_.size * Length(arm) / std::max(Length(grip_.arm), 1.f)));
    selection()->TurnTo(grip_.rotation + DegreesOf(arm) - DegreesOf(grip_.arm));
  });
}

Vec2 TitleBoard::ArmTo(Vec2 position) const {
  const Object& title = selection()->object();
  return position - title.ToScreen().Map(title.bounds().centre());
}

Title* TitleBoard::selection() const {
  const Handle<Object> overlay = globals().Get(global::mText);
  return overlay ? overlay->Get<Title>() : nullptr;
}

void TitleBoard::AddTitle() {
  Select(nullptr);
  // In the middle, then below and above it, so that a new title hides no other.
  constexpr std::array kRows{0.f, 0.2f, -0.2f, 0.38f, -0.38f};
  Title& title =
      Title::AddTo(*layer_, *frame_, {0, kRows.at(titleCount() % kRows.size()) * layer_->size().y});
  title.touched.Connect(*this, [this, &title] { Select(&title); });
  title.released.Connect(*this, [this] { worked.Emit(); });
}

void TitleBoard::Select(Title* title) {
  Title* before = selection();
  if (before && before != title && before->copy().Shaped()->characterCount() == 0) before->object().Destroy();
  globals().Set(global::mText, title ? &title->object() : nullptr);
  for (const auto& part : {backdrop_, outline_, deleteHandle_, turnHandle_})
    part->SetActive(title != nullptr);
  selected.Emit(title);
}

void TitleBoard::DeleteSelection() {
  if (Title* title = selection()) title->object().Destroy();
  Select(nullptr);
}

void TitleBoard::Arrange() {
  const Title* title = selection();
  if (!title) return;
  const Rect box = title->object().frame;
  outline_->frame = Rect::Around(box.centre(), box.size() + kClearance * 2);
  outline_->placement.rotation = title->object().placement.rotation;

  // A handle stays within reach, however far the title sticks out.
  const Rect reach = (object().ToScreen().Inverse() * frame_->well->ToScreen())
                         .Map(frame_->well->bounds().Inset(Insets::All(kHandleSide / 2)));
  const auto handleAt = [&](Vec2 corner) {
    const Vec2 at = outline_->ToParent().Map(corner);
    return Rect::Around(
        {std::max(reach.x, std::min(at.x, reach.right())), std::max(reach.y, std::min(at.y, reach.bottom()))},
        {kHandleSide, kHandleSide});
  };
  deleteHandle_->frame = handleAt({});
  turnHandle_->frame = handleAt(outline_->size());
}

}  // namespace velmix
