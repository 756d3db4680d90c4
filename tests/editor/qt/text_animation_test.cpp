/*
 * Seeks title animations to chosen positions and reads the outcome from the character poses left
 * on the text. Animate makes a text, starts one preset and moves the handles to it; Trim sets the
 * range that positions are measured against; ShownAt seeks and converts the first character's
 * opacity to seconds.
 */
#include "editor/text/text_animation.h"

#include <cmath>

#include "common/globals.h"
#include "engine/ui/text.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

/// Two seconds long, and its first character's opacity is its time over that.
const std::vector<AnimationPreset> kRamp{
    {"Ramp",
     {{.effect = [](CharacterPose& pose, float progress) { pose.opacity = progress; }, .duration = 2}}}};

class TextAnimations : public QtEngineTest {
 protected:
  TextAnimation& Animate(std::span<const AnimationPreset> presets, int slot, std::string words = "Title") {
    Object& object = scene().AddChild("Title", Placement::Sized(400, 100));
    text = object.Add<Text>(std::move(words), 40);
    animation = object.Add<TextAnimation>(presets);
    Step();
    animation->PlayAnimation(slot);
    return *animation;
  }
  void Trim(float from, float to) {
    globals().Set(global::minLength, from);
    globals().Set(global::maxLength, to);
  }
  /// The time that the ramp shows.
  float ShownAt(float position) {
    animation->seekAnimation(position);
    return text->poses.at(0).opacity * 2;
  }

  Handle<Text> text;
  Handle<TextAnimation> animation;
};

TEST_F(TextAnimations, PlayInHoldAndPlayOutWithinTheTrimRange) {
  Animate(kRamp, 0);
  Trim(10, 20);
  // In a range from 10 to 20 the ramp plays in until 12, holds at its end, and plays out over the
  // last 2 seconds: at 19 it shows 20 - 19 = 1.
  for (auto [position, time] : {std::pair{10, 0}, {11, 1}, {15, 2}, {19, 1}, {20, 0}}) {
    EXPECT_FLOAT_EQ(ShownAt(position), time) << position;
  }

  // Leaves the time at 1, which the checks below must find unchanged until a seek lands within the
  // animation again.
  ShownAt(11);
  Advance(1);
  EXPECT_FLOAT_EQ(text->poses[0].opacity, 0.5f) << "moved without a seek";
  EXPECT_FLOAT_EQ(ShownAt(9), 1) << "before the range";
  EXPECT_FLOAT_EQ(ShownAt(15), 1) << "not yet back within the animation";
  EXPECT_FLOAT_EQ(ShownAt(10.5f), 0.5f);

  animation->mPlayingAnimations[0]->_Backwards = true;
  EXPECT_FLOAT_EQ(ShownAt(10.5f), 1.5f);
}

TEST_F(TextAnimations, OneAsLongAsTheClipIsSeekedInSeconds) {
  SE_Animation& playing = *Animate(kRamp, 0).mPlayingAnimations[0];
  struct Case {
    ePlayback playback;
    float clipLength, position, time;
  };
  // Elapsed time is position minus 10. A loop takes 2.5 modulo 2, which is 0.5; ping-pong turns
  // back at 2, so 2.5 shows 4 - 2.5 = 1.5. Single, with a clip no longer than the ramp, shows the
  // elapsed seconds and does not play out.
  for (auto [playback, clipLength, position, time] : {Case{ePlayback::Single, 2, 11.5f, 1.5f},
                                                      {ePlayback::Single, 0.5f, 10.25f, 0.25f},
                                                      {ePlayback::Single, 0, 10, 0},
                                                      {ePlayback::Single, 0, 11, 1},
                                                      {ePlayback::Loop, 1, 12.5f, 0.5f},
                                                      {ePlayback::PingPong, 1, 12.5f, 1.5f}}) {
    playing._Playback = playback;
    Trim(10, 10 + clipLength);
    EXPECT_FLOAT_EQ(ShownAt(position), time) << clipLength << " s at " << position;
  }
}

TEST_F(TextAnimations, PresetsDifferAndComeToRestWhateverTheTextsLength) {
  Trim(0, 10);
  std::vector<std::vector<CharacterPose>> underWay;
  for (int slot = 0; slot < std::ssize(TitleAnimations()); ++slot) {
    SCOPED_TRACE(TitleAnimations()[slot].name);
    Animate(TitleAnimations(), slot).seekAnimation(0.3f);
    EXPECT_THAT(underWay, testing::Not(testing::Contains(text->poses)));
    underWay.push_back(text->poses);

    for (const std::size_t characters : {0, 1, 300}) {
      text->text.assign(characters, 'm');
      animation->seekAnimation(1.25f);
      // An empty text has no poses to check, and a preset of infinite length never comes to rest.
      if (characters == 0 || std::isinf(animation->mPlayingAnimations[0]->mTotalTime)) continue;
      // Default poses mean at rest, so even 300 characters must have finished playing in by 1.25
      // seconds.
      EXPECT_EQ(text->poses, std::vector<CharacterPose>(characters));
      animation->seekAnimation(0);
      EXPECT_THAT(text->poses, testing::Each(testing::Field(&CharacterPose::opacity, 0)));
    }
  }
  EXPECT_GE(underWay.size(), 5u);
}

TEST_F(TextAnimations, StoppingPutsTheCharactersBackAndCallsBackOnlyIfAsked) {
  Trim(0, 10);
  int callbacks = 0;
  Animate(kRamp, 0).stopped.Connect([&](const SE_Animation&) { ++callbacks; });
  for (const bool callBack : {false, true}) {
    animation->PlayAnimation(0);
    ShownAt(1);
    animation->StopAllAnimations(callBack);
    // A seek after the stop must not bring the poses back.
    animation->seekAnimation(1);
    EXPECT_TRUE(text->poses.empty());
    EXPECT_EQ(callbacks, callBack ? 1 : 0);
  }
}

}  // namespace
}  // namespace velmix
