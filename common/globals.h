#pragma once

#include <string>

#include "engine/graph/variables.h"
#include "engine/scene/object.h"

/// The global variables through which code and graphs meet: `globals().Get(global::pathInput)`.
namespace velmix::global {

/// The picked file.
inline constexpr Key<std::string> pathInput{"pathInput"};

/// The source video: its display rotation in degrees, whether FFmpeg has reported one, and its upright size.
inline constexpr Key<float> vidRotate{"vidRotate"};
inline constexpr Key<bool> rotateDone{"rotateDone"};
inline constexpr Key<int> wid{"wid"};
inline constexpr Key<int> hei{"hei"};
inline constexpr Key<int> frameCount{"frameCount"};
inline constexpr Key<float> framerate{"framerate"};

/// The trim range, in seconds of the source.
inline constexpr Key<float> minLength{"minLength"};
inline constexpr Key<float> maxLength{"maxLength"};

/// A chosen track replaces the clip's own sound.
inline constexpr Key<bool> withAudio{"withAudio"};
/// The objects whose audio sources play the chosen track, and the preview of a track in the music list.
inline constexpr Key<Handle<Object>> subAudio{"subAudio"};
inline constexpr Key<Handle<Object>> camOutput{"camOutput"};

/// The chosen category's templates as JSON text, and the ID of the one chosen among them.
inline constexpr Key<std::string> subJson{"subJson"};
inline constexpr Key<int> mID{"mID"};
/// The editor offers the template `mID` alone.
inline constexpr Key<bool> RewardSelect{"RewardSelect"};

/// The editor's image that receives the look and is filmed, and its picture on the screen.
inline constexpr Key<Handle<Object>> mRender{"mRender"};
inline constexpr Key<Handle<Object>> preIMG{"preIMG"};
/// The strength control, and the thumbnail of the look beside it.
inline constexpr Key<Handle<Object>> sldFX{"sldFX"};
inline constexpr Key<Handle<Object>> preObj{"preObj"};
/// The selected text overlay.
inline constexpr Key<Handle<Object>> mText{"mText"};
inline constexpr Key<bool> FontisLoaded{"FontisLoaded"};

/// The start scene's list view, category panel and update prompt.
inline constexpr Key<Handle<Object>> mainScrollView{"mainScrollView"};
inline constexpr Key<Handle<Object>> myPhotoPanel{"myPhotoPanel"};
inline constexpr Key<Handle<Object>> updatePanel{"updatePanel"};

inline constexpr Key<Handle<Object>> objAdsManager{"objAdsManager"};
/// The parent of the start native view, the slot that asked for a view last, and where the mid view waits.
inline constexpr Key<Handle<Object>> nativePos{"nativePos"};
inline constexpr Key<Handle<Object>> nativeScroll{"nativeScroll"};
inline constexpr Key<Handle<Object>> contentVisible{"contentVisible"};
/// The object whose graph receives "y" when a reward is earned.
inline constexpr Key<Handle<Object>> mClaim{"mClaim"};

}  // namespace velmix::global
