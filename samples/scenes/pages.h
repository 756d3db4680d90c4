#pragma once

#include "app/theme/controls.h"
#include "samples/scenes/scenes.h"

namespace velmix {
class FfmpegPlayerVideoTexture;
}  // namespace velmix

namespace velmix::Vantrel::Sample {

/// The packaged clip: eight seconds with sound, and its picture alone as a bare H.264 stream.
inline constexpr char kClip[] = "sunset.mp4";
inline constexpr char kBareStream[] = "sunset.h264";
inline constexpr Size kClipSize{640, 360};

/// A dark, rounded place for a picture, as wide as the page.
Object& AddWell(Object& page, float aspect = kClipSize.aspect());
/// Gives the well an image named "Picture", which shows the `FfmpegPlayerVideoTexture` that is returned.
FfmpegPlayerVideoTexture& AddVideoImage(Object& well);

// Each fills the column of one sample's page.

void BuildPlayer(Object& page, const Services& services);
void BuildFfplay(Object& page, const Services& services);
void BuildMesh(Object& page, const Services& services);
void BuildSkybox(Object& page, const Services& services);
void BuildBytesPlayer(Object& page, const Services& services);

void BuildConvert(Object& page, const Services& services);
void BuildRelay(Object& page, const Services& services);
void BuildBatch(Object& page, const Services& services);
void BuildCapture(Object& page, const Services& services);

void BuildCapabilities(Object& page, const Services& services);

}  // namespace velmix::Vantrel::Sample
