#include "app/text/title.h"

#include <algorithm>
#include <cmath>

#include "app/editor/editor_frame.h"
#include "common/globals.h"
#include "editor/actions/object_actions.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/screen.h"

namespace velmix {
namespace {

constexpr float kFirstSize = 88;
constexpr Vec2 kFirstShadow{3, -3};
/// Of the picture's width.
constexpr float kLongestLine = 0.92f;
/// In points: a press that moves less is a tap, and a title that comes as near to a middle line snaps to it.
constexpr float kSlip = 4;
constexpr float kSnapDegrees = 4;

constexpr Key<FontPtr> kFont{"font"};
constexpr Key<float> kSize{"size"};
constexpr Key<int> kPlaces{"places"};

/// Both the copy and its likeness on the screen.
Object& AddAnimatedText(Object& parent) {
  Object& object = parent.AddChild("Words");
  object.Add<Text>("", kFirstSize).align = TextAlign::kCentre;
  object.Add<Shadow>().effectDistance = kFirstShadow;
  object.Add<TextAnimation>(TitleAnimations());
  return object;
}

template <typename T>
T& AddForCopy(Graph& graph, Graph::State& state) {
  T& action = state.Add<T>();
  action.gameObject = graph.variables.Bind(kLocalText);
  return action;
}

void AddTitleGraph(Object& overlay) {
  auto& graph = overlay.Add<Graph>();
  graph.AddState("Idle");
  const auto on = [&graph](const std::string& event) -> Graph::State& {
    graph.OnAny(event, event);
    return graph.AddState(event).Then("Idle");
  };
  AddForCopy<setFontType>(graph, on("setFont")).fontType = graph.variables.Bind(kFont);
  AddForCopy<setFontSize>(graph, on("setSize")).fontsizeVal = graph.variables.Bind(kSize);
  AddForCopy<getFontSize>(graph, on("getSize")).fontsizeVal = graph.variables.Bind(kSize);

  Graph::State& reorder = on("reorder");
  for (getsetSibling* move : {&reorder.Add<getsetSibling>(), &AddForCopy<getsetSibling>(graph, reorder)}) {
    move->addSibling = true;
    move->value = graph.variables.Bind(kPlaces);
  }
}

template <typename T>
void Ask(const Object& overlay, std::string_view event, Key<T> key, T value) {
  Graph& graph = *overlay.Get<Graph>();
  graph.variables.Set(key, std::move(value));
  graph.SendEvent(event);
}

/// Keeps a title's middle within a side of the picture.
float Placed(float offset, float side) {
  return std::abs(offset) < kSlip ? 0 : std::clamp(offset, -side / 2, side / 2);
}

}  // namespace

Title& Title::AddTo(Object& layer, EditorFrame& frame, Vec2 offset) {
  Object& object = layer.AddChild("Item", Placement::At({0.5f, 0.5f}, {1, 1}, offset));
  object.Add<Text>();
  AddTitleGraph(object);
  Object& shown = AddAnimatedText(object);
  object.Add<mTextAnimation>().localTextPrefab = [](Object& render) -> Object& {
    return AddAnimatedText(render).Add<Stage>().object();
  };

  auto& title = object.Add<Title>();
  title.frame_ = frame;
  title.placeholder_ = shown.AddChild("Placeholder").Add<Text>("Type here");
  title.placeholder_->object().Add<Shadow>().effectDistance = kFirstShadow;
  title.multiLine = true;
  title.caretColor = theme::kAccent;
  title.changed.Connect([&title](const std::string&) { title.FitIntoPicture(); });
  frame.pictureAt.Connect(title, &Title::ShowTime);
  return title;
}

void Title::Start() {
  FitIntoPicture();
  Activate();
  touched.Emit();
}

void Title::Update() {
  HugText();
  ShowTime(frame_->pictureTime());
}

void Title::SetFont(FontPtr font) { Ask(object(), "setFont", kFont, std::move(font)); }

float Title::size() const {
  Graph& graph = *object().Get<Graph>();
  graph.SendEvent("getSize");
  return graph.variables.Get(kSize);
}

void Title::SetSize(float size) { Ask(object(), "setSize", kSize, std::clamp(size, kSmallest, kLargest)); }

void Title::Reorder(int places) { Ask(object(), "reorder", kPlaces, places); }

void Title::TurnTo(float degrees) {
  const float askew = std::remainder(degrees, 90.f);
  object().placement.rotation =
      std::remainder(std::abs(askew) < kSnapDegrees ? degrees - askew : degrees, 360.f);
  overlay().moveOn();
}

void Title::SetAnimation(int slot) {
  animation_ = slot;
  overlay().changeAnim(slot);
}

void Title::OnPointerDown(const PointerEvent& event) {
  InputField::OnPointerDown(event);
  positionAtPress_ = object().placement.position;
  dragged_ = false;
  touched.Emit();
}

void Title::OnPointerMove(const PointerEvent& event) {
  dragged_ = dragged_ || Length(event.travel) > kSlip;
  if (!dragged_) return;
  engine().screen().Focus(nullptr);
  const Vec2 wish = positionAtPress_ + event.travel;
  const Vec2 picture = object().parent()->size();
  object().placement.position = {Placed(wish.x, picture.x), Placed(wish.y, picture.y)};
  overlay().moveOn();
}

void Title::OnPointerUp(const PointerEvent&) { released.Emit(); }

/// After typing: lines break within the picture, and a text that has outgrown its height gets smaller.
void Title::FitIntoPicture() {
  const Vec2 picture = overlay().parentIMG->size();
  const float lineWidth = std::max(kLongestLine * picture.x, overlay().localText->placement.size.x);
  for (;;) {
    lineEms_ = lineWidth / size();
    const float height = copy().Measure(lineEms_ * size())->y;
    if (height <= picture.y || size() <= kSmallest) break;
    SetSize(size() * std::min(0.95f, std::sqrt(picture.y / height)));
  }
}

void Title::HugText() {
  Text& text = copy();
  placeholder_->object().SetActive(text.text.empty());
  placeholder_->font = text.font;
  placeholder_->fontSize = text.fontSize;
  placeholder_->color = color().WithAlpha(0.65f);

  const Vec2 words = *(text.text.empty() ? placeholder_->Measure(0) : text.Measure(lineEms_ * text.fontSize));
  const float pointsPerUnit = overlay().preIMG->size().x / overlay().parentIMG->size().x;
  const Vec2 box = Vec2{std::max(words.x, text.fontSize / 4), words.y} * pointsPerUnit;
  if (pointsPerUnit <= 0 || Length(box - object().placement.size) < 0.01f) return;
  object().placement.size = box;
  overlay().moveOn();
}

void Title::ShowTime(float seconds) {
  if (!started()) return;
  // The frame that holds the trim start may begin a little before it.
  overlay().changeTime(std::max(seconds, globals().Get(global::minLength)));
  // Nobody can type into a text that flies about. And during an export the window has nothing to repaint.
  const bool exporting = frame_->camera->target != frame_->preview->texture;
  if (exporting || engine().screen().focused() == this) echo->poses.clear();
}

}  // namespace velmix
