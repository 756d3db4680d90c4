/*
 * Passes the player's current texture to a surface on each update, not just once, so a texture
 * that the player creates late or replaces still gets there without any signal between the two.
 */
#include "samples/components/surfaces.h"

#include "bridge/extensions/player/player_video_texture.h"
#include "engine/ui/raw_image.h"
#include "samples/components/partners.h"

namespace velmix::Vantrel::Sample {

void SetVideoSkybox::Update() {
  TargetSkybox->SetTexture("_FrontTex", Beside<FfmpegPlayerVideoTexture>(*this)->VideoTexture);
}

void SetVideoTexture::Update() {
  Beside<QuadRenderer>(*this)->mainTexture = Beside<FfmpegPlayerVideoTexture>(*this)->VideoTexture;
}

void SetVideoTextureRawImage::Update() {
  Beside<RawImage>(*this)->Show(Beside<FfmpegPlayerVideoTexture>(*this)->VideoTexture);
}

}  // namespace velmix::Vantrel::Sample
