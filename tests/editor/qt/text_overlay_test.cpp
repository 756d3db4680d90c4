/*
 * Checks title overlays, which exist twice: shown on the small preview and copied into the
 * full-size render image. SetUp puts both images into the globals before an overlay is made, and
 * AddOverlay makes each new overlay the selected one. Tests change one side or an editing control,
 * then compare placement, style, poses or the camera's final pixels. The colour wheel and scroll
 * arrow tests stand apart and build their own objects.
 */
#include "editor/text/text_overlay.h"

#include "common/globals.h"
#include "editor/text/color_wheel.h"
#include "editor/text/scroll_arrows.h"
#include "editor/text/text_styling.h"
#include "editor/text/title_imprint.h"
#include "engine/graph/graph.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

Object& AddAnimatedText(Object& parent) {
  Object& object = parent.AddChild("Text");
  object.Add<Text>("Title", 120);
  object.Add<Shadow>();
  object.Add<TextAnimation>(TitleAnimations());
  return object;
}

/// A render image of 1000 by 500, and its preview at a fifth of that.
class TextOverlays : public QtEngineTest {
 protected:
  void SetUp() override {
    render = scene().AddChild("Render", Placement::Sized(1000, 500));
    render->Add<Stage>();
    preview = scene().AddChild("Preview", Placement::Sized(200, 100));
    globals().Set(global::mRender, render);
    globals().Set(global::preIMG, preview);
    globals().Set(global::maxLength, 10);
    Step();
  }

  mTextAnimation& AddOverlay(Vec2 position = {}) {
    Object& object = preview->AddChild("Overlay", Placement::At({0.5f, 0.5f}, {100, 40}, position));
    object.Add<Text>();
    object.Add<InputField>();
    object.Add<Graph>();
    AddAnimatedText(object);
    auto& overlay = object.Add<mTextAnimation>();
    overlay.localTextPrefab = [](Object& parent) -> Object& {
      return AddAnimatedText(parent).Add<Stage>().object();
    };
    globals().Set(global::mText, object);
    Step();
    return overlay;
  }

  static Text& Copy(const mTextAnimation& overlay) { return *overlay.localText->Get<Text>(); }
  static Text& Shown(const mTextAnimation& overlay) { return *overlay.subTextAnim->object().Get<Text>(); }

  Handle<Object> render, preview;
};

TEST_F(TextOverlays, TheCopyKeepsItsPlaceInThePictureAtAnyPreviewSize) {
  mTextAnimation& overlay = AddOverlay();
  // The overlay's frame in the preview is (50, 30, 100, 40); five times that is the copy's.
  EXPECT_EQ(overlay.localText->frame, (Rect{250, 150, 500, 200}));

  overlay.object().placement.position = {50, -25};
  overlay.object().placement.rotation = 30;
  overlay.moveOn();
  // The copy stays put at each width: 250 + 5 * 50 = 500 and 150 - 5 * 25 = 25. Width 0 leaves no
  // scale to work from, and the step to 100 shows that the overlay recovers from it.
  for (const float width : {200.f, 400.f, 0.f, 100.f}) {
    preview->placement.size = {width, width / 2};
    Step();
    EXPECT_EQ(overlay.localText->frame, (Rect{500, 25, 500, 200})) << width;
    EXPECT_EQ(overlay.localText->placement.rotation, 30);
    if (width == 0) continue;
    const Object& shown = overlay.subTextAnim->object();
    // The copy's centre, (750, 125) of 1000 by 500, is three quarters across and a quarter down,
    // and the preview is half as high as it is wide.
    EXPECT_EQ(overlay.object().frame.centre(), (Vec2{width * 0.75f, width / 8}));
    EXPECT_EQ(shown.size(), (Vec2{500, 200})) << "lines must break as in the copy";
    EXPECT_NEAR(shown.ToParent().Map(shown.bounds()).width, width / 2, 0.01);
  }

  overlay.object().Destroy();
  EXPECT_EQ(render->childCount(), 0);
}

TEST_F(TextOverlays, TheScreenShowsWhatIsTypedStyledAndAnimatedOnTheCopy) {
  mTextAnimation& overlay = AddOverlay();
  overlay.object().Get<InputField>()->Activate();
  engine().screen().TextInput(" <b>");
  // Text and colour are set on the overlay, size, slant and shadow on the copy; both sides must
  // end up with all of them.
  overlay.object().Get<Text>()->color = Color::Hex(0xFF8000);
  Copy(overlay).fontSize = 64;
  Copy(overlay).italic = true;
  overlay.localText->Get<Shadow>()->effectDistance = {7, 8};
  Step();
  overlay.changeAnim(0);
  overlay.changeAnim(2);
  overlay.changeTime(0.3f);

  for (const Text* text : {&Copy(overlay), &Shown(overlay)}) {
    EXPECT_EQ(text->text, "Title <b>");
    EXPECT_EQ(text->color, Color::Hex(0xFF8000));
    EXPECT_EQ(text->fontSize, 64);
    EXPECT_TRUE(text->italic);
    EXPECT_EQ(text->object().Get<Shadow>()->effectDistance, (Vec2{7, 8}));
    EXPECT_EQ(text->object().Get<TextAnimation>()->mPlayingAnimations.size(), 1u);
    // Nine characters but eight poses, as the space gets none.
    EXPECT_EQ(text->poses.size(), 8u);
  }
  EXPECT_EQ(Copy(overlay).poses, Shown(overlay).poses);

  // An index one past the last preset stops the animation, and a later changeTime must not start
  // it again.
  overlay.changeAnim(static_cast<int>(TitleAnimations().size()));
  overlay.changeTime(0.3f);
  EXPECT_TRUE(Copy(overlay).poses.empty() && Shown(overlay).poses.empty());
}

TEST_F(TextOverlays, ShadowKeepsItsFirstTargetAndOpacityFollowsTheSelection) {
  mTextAnimation& first = AddOverlay();
  auto& shadow = scene().Add<shadowOutline>();
  auto& opacity = scene().Add<sliderOpacity>();
  opacity.sliderText = scene().Add<Text>();
  Step();
  // From here the second overlay is selected: the shadow editor stays with the first, while the
  // opacity slider moves on.
  mTextAnimation& second = AddOverlay();

  shadow.editOutLineX(2);
  shadow.editOutLineY(3);
  shadow.editColor(0.25f);
  EXPECT_EQ(first.localText->Get<Shadow>()->effectDistance, (Vec2{2, -3}));
  EXPECT_EQ(first.localText->Get<Shadow>()->effectColor, kBlack.WithAlpha(0.25f));

  // Labels are rounded to whole numbers of at least two digits, but the alpha keeps the exact
  // value: 99.6 reads 100 and gives 0.996.
  for (auto [value, label] : {std::pair{5.f, "05"}, {99.6f, "100"}}) {
    opacity.updateOpacity(value);
    Step();
    EXPECT_EQ(opacity.sliderText->text, label);
    EXPECT_EQ(Copy(second).color, kWhite.WithAlpha(value / 100));
    EXPECT_EQ(Copy(first).color, kWhite);
  }

  first.object().Destroy();
  second.object().Destroy();
  // The inner parentheses make both calls one macro argument. Neither may throw now that the
  // overlays are gone.
  EXPECT_NO_THROW((shadow.editOutLineX(1), opacity.updateOpacity(1)));
}

TEST_F(TextOverlays, StylesExcludeEachOtherAndLeaveTheAlignment) {
  auto& paragraph = scene().Add<setParagraphText>();
  const Text& text = *AddOverlay().object().Get<Text>();
  struct Case {
    int type;
    std::tuple<TextAlign, bool, FontWeight> result;
  };
  using enum TextAlign;
  // Each case starts from the result of the one before: 1 keeps the italic set by 3, 4 swaps it
  // for bold, 6 and -1 change nothing, and 5 takes the bold away.
  for (const auto& [type, result] : {Case{2, {kRight, false, FontWeight::kRegular}},
                                     {3, {kRight, true, FontWeight::kRegular}},
                                     {1, {kCentre, true, FontWeight::kRegular}},
                                     {4, {kCentre, false, FontWeight::kBold}},
                                     {6, {kCentre, false, FontWeight::kBold}},
                                     {-1, {kCentre, false, FontWeight::kBold}},
                                     {0, {kLeft, false, FontWeight::kBold}},
                                     {5, {kLeft, false, FontWeight::kRegular}}}) {
    paragraph.typeNow(type);
    EXPECT_EQ(std::tuple(text.align, text.italic, text.weight), result) << type;
  }
}

TEST_F(TextOverlays, OnlyAFullSizePictureGetsTheTitlesAndAfterItsOtherEffects) {
  // Wipes the whole picture, so a title drawn before this effect would be lost.
  struct Blacken final : CameraEffect {
    SharedBitmap OnRenderImage(SharedBitmap picture) override { return Share(Bitmap(picture->size(), {})); }
  };
  render->Add<RawImage>(MakeTexture(Bitmap({400, 200}, {0, 0, 255})));
  auto& camera = scene().Add<Camera>();
  camera.subject = render;
  scene().Add<Blacken>();
  scene().Add<TitleImprint>();
  AddOverlay({50, 25}).object().Get<Text>()->color = Color::Hex(0xFF0000);

  // The picture is 400 by 200, so a target half that size must stay without titles.
  for (const Size size : {Size{200, 100}, Size{400, 200}}) {
    camera.target = MakeRenderTarget(size);
    Step();
    int red = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        if (camera.target->bitmap()->at(x, y) != Rgba{255, 0, 0}) continue;
        // Moved by (50, 25), the overlay covers x 100 to 200 and y 55 to 95 of the preview. At
        // twice that size it lies in the lower right quarter, from x 200 and y 110.
        ASSERT_TRUE(x >= 200 && y >= 100) << x << ", " << y;
        ++red;
      }
    }
    EXPECT_EQ(red > 100, size.width == 400) << red;
  }
}

TEST_F(TextOverlays, TheWheelGivesTheColourUnderTheHandleAndIgnoresADragOutside) {
  Object& wheel = scene().AddChild("Wheel", Placement::At({0, 0}, {100, 100}, {20, 30}));
  auto& graph = wheel.Add<Graph>();
  int picks = 0;
  graph.AddState("Idle");
  graph.AddState("Picked").Do([&] { ++picks; });
  graph.OnAny("y", "Picked");
  auto& handle = wheel.AddChild("Handle", Placement::Sized(8, 8)).Add<dragColor>();
  handle.mImg = wheel.Add<RawImage>(MakeColorWheel(256));
  handle.offsetVal = 50;
  Step();

  // Half of the wheel's 100 added to its corner at (20, 30); the radius of 50 matches offsetVal.
  const Vec2 middle{70, 80};
  for (const std::uint32_t rgb : {0xFFFFFF, 0xFF0000, 0x10FF10, 0x8080FF, 0xFFC040}) {
    const Color color = Color::Hex(rgb);
    handle.getColorNow(middle + PlaceOnColorWheel(color) * 50);
    const Color picked = graph.variables.Get(kPickedColor);
    EXPECT_THAT((std::array{picked.r, picked.g, picked.b, picked.a}),
                testing::Pointwise(testing::FloatNear(0.02f), std::array{color.r, color.g, color.b, 1.f}));
  }
  const Vec2 before = handle.object().placement.position;
  // (40, 40) is about 56.6 from the middle: inside the wheel's square but outside its circle.
  handle.getColorNow(middle + Vec2{40, 40});
  EXPECT_EQ(handle.object().placement.position, before);
  EXPECT_EQ(picks, 5);
}

TEST_F(TextOverlays, ArrowsChangeOnlyNearTheEndsOfTheList) {
  auto& arrows = scene().Add<scrollCheck>();
  arrows.leftIMG = scene().AddChild("Left");
  arrows.rightIMG = scene().AddChild("Right");
  Step();
  // Position 0.5 gives both answers: between the ends the arrows keep their last state, so the
  // order of the cases matters.
  for (auto [position, left] : {std::pair{0.5f, false}, {0.9f, true}, {0.5f, true}, {0.1f, false}}) {
    arrows.contentRun({position, 0});
    EXPECT_EQ(arrows.leftIMG->activeSelf(), left) << position;
    EXPECT_EQ(arrows.rightIMG->activeSelf(), !left) << position;
  }
}

}  // namespace
}  // namespace velmix
