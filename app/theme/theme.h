#pragma once

#include "engine/base/geometry.h"
#include "engine/render/text_shaping.h"

/// The look of the app. The greys are neutral, so that no tint of theirs sways the eye that judges a picture,
/// and lengths are multiples of 8 points or of its half.
namespace velmix::theme {

inline constexpr Color kBackground = Color::Hex(0x111111);
/// Bars, cards and dialogs; and what lies on those.
inline constexpr Color kSurface = Color::Hex(0x1C1C1C);
inline constexpr Color kRaised = Color::Hex(0x2B2B2B);
/// Behind a picture that is being graded.
inline constexpr Color kWell = Color::Hex(0x070707);
inline constexpr Color kShade = kBlack.WithAlpha(0.66f);

inline constexpr Color kAccent = Color::Hex(0x3FDAC3);
inline constexpr Color kOnAccent = Color::Hex(0x06201C);
inline constexpr Color kText = Color::Hex(0xF2F2F2);
inline constexpr Color kMutedText = Color::Hex(0x9E9E9E);
inline constexpr Color kDanger = Color::Hex(0xFF7A70);

/// Between a screen's edge and its content, and between neighbours.
inline constexpr float kMargin = 16;
inline constexpr float kGap = 8;
/// The least side of anything that is tapped.
inline constexpr float kTouch = 48;
inline constexpr float kTopBarHeight = 56;
inline constexpr float kTabBarHeight = 64;
inline constexpr float kIconSize = 24;

inline constexpr float kRadius = 12;
inline constexpr float kCardRadius = 16;
/// Makes the shorter sides round.
inline constexpr float kPill = 1000;

struct TextStyle {
  float size;
  FontWeight weight;
  Color color;
};

inline constexpr TextStyle kDisplay{26, FontWeight::kBold, kText};
inline constexpr TextStyle kTitle{18, FontWeight::kSemiBold, kText};
inline constexpr TextStyle kStrong{15, FontWeight::kSemiBold, kText};
inline constexpr TextStyle kBody{15, FontWeight::kRegular, kText};
inline constexpr TextStyle kMuted{14, FontWeight::kRegular, kMutedText};
inline constexpr TextStyle kCaption{12, FontWeight::kMedium, kMutedText};

}  // namespace velmix::theme
