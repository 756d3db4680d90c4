// The samples that play the packaged clip.

#include "bridge/extensions/ffplay/ffplay_command.h"
#include "bridge/extensions/ffplay/ffplay_player_ui.h"
#include "bridge/extensions/player/bytes_player_command.h"
#include "bridge/extensions/player/player_ui.h"
#include "engine/media/audio_source.h"
#include "engine/ui/toggle.h"
#include "samples/components/byte_streams.h"
#include "samples/components/decorations.h"
#include "samples/components/surfaces.h"
#include "samples/scenes/pages.h"

namespace velmix::Vantrel::Sample {

namespace {

using namespace theme;

/// Gives a player the packaged clip.
template <typename Player>
Player& WithClip(Player& player) {
  // The clip is a bare file name, so the folder it lies in has to be set along with it. These two
  // fields are all that the template asks of a player.
  player.DefaultPath = FfmpegPath::DefaultPath::STREAMING_ASSETS_PATH;
  player.InputPath = kClip;
  return player;
}

AudioSource& AddSpeaker(Object& object) {
  auto& source = object.Add<AudioSource>();
  source.playOnAwake = true;
  return source;
}

// The panel and the controls are tied both ways: the signals call the panel's handlers, and the
// panel's fields hold the controls. Either player's panel fits, since only a PlayerPanel is asked
// for.
void AddControls(Object& page, PlayerPanel& panel) {
  panel.MovieRawImage = AddWell(page).AddChild("Picture").Add<RawImage>();

  Object& timeline = AddRow(page, "Timeline", Placement::Height(kTouch));
  Slider& slider = AddSlider(timeline, "Time", 0, 1, 0);
  slider.object().placement.flex = 1;
  // Grab, change and release arrive as separate calls, so the panel can tell where a drag begins
  // and ends.
  slider.grabbed.Connect(panel, &PlayerPanel::OnSlideStartTimeSlider);
  slider.changed.Connect(panel, &PlayerPanel::OnChangeValueTimeSlider);
  slider.released.Connect(panel, &PlayerPanel::OnSlideStopTimeSlider);
  panel.TimeSlider = slider;
  panel.TimeText = AddCentredLabel(timeline, "", kCaption, Placement::Width(64));

  Object& buttons = AddRow(page, "Buttons", Placement::Height(kTouch), 2 * kMargin);
  panel.PlayButton = AddButton(buttons, "Play", {.label = "Play", .kind = ButtonKind::kPrimary});
  panel.PlayButton->object().placement.flex = 1;
  panel.PlayButton->clicked.Connect(panel, &PlayerPanel::OnClickPlayButton);
  Object& loop = buttons.AddChild("Loop", Placement::Width(96));
  AddLine(loop, "Loop");
  panel.LoopToggle = loop.Add<Toggle>();
  panel.LoopToggle->accent = kAccent;
}

/// Plays the clip for ever on a surface that swings. It is not probed, so no length ends it.
void AddEndlessPlayer(Object& surface, const Services& services) {
  auto& player = WithClip(surface.Add<FfmpegPlayerCommand>(services.family));
  // To FFmpeg, -1 means that the input repeats without end. The option has to stand before the
  // input it applies to, so it goes with the input options.
  player.InputOptions = "-stream_loop -1";
  player.AutoStreamSettings = false;
  // With the automatic settings off, the size has to be given by hand: 640 by 360, that of the
  // packaged clip.
  player.Streams[0] = {.Width = kClipSize.width, .Height = kClipSize.height};
  player.VideoTextures = {surface.Add<FfmpegPlayerVideoTexture>()};
  player.AudioSources = {AddSpeaker(surface)};
  surface.Add<SwingRotate>();
  surface.Add<KeepScreen>(services.screenSleep);
}

}  // namespace

Object& AddWell(Object& page, float aspect) {
  Object& well = page.AddChild("Well");
  well.Add<AspectFitter>(AspectFitter::Mode::kFit, aspect);
  // The mask and the box share one radius, so whatever lies in the well is cut to the same corners
  // as its ground.
  well.Add<Mask>(kRadius);
  well.Add<Box>(kWell, kRadius);
  return well;
}

FfmpegPlayerVideoTexture& AddVideoImage(Object& well) {
  Object& picture = well.AddChild("Picture");
  picture.Add<AspectFitter>();
  picture.Add<RawImage>();
  picture.Add<SetVideoTextureRawImage>();
  return picture.Add<FfmpegPlayerVideoTexture>();
}

void BuildPlayer(Object& page, const Services& services) {
  auto& player = WithClip(page.Add<FfmpegPlayerCommand>(services.family));
  player.VideoTextures = {page.Add<FfmpegPlayerVideoTexture>()};
  player.AudioSources = {AddSpeaker(page)};
  auto& panel = page.Add<FfmpegPlayerUI>();
  panel.PlayerCommand = player;
  AddControls(page, panel);
}

// Unlike the player in BuildPlayer, this one takes a single texture and a single source, not
// lists. The source is added plain, without the flag that AddSpeaker sets.
void BuildFfplay(Object& page, const Services& services) {
  auto& player = WithClip(page.Add<FfplayCommand>(services.ffplay));
  player.VideoTexture = page.Add<FfmpegPlayerVideoTexture>();
  player.AudioSourceComponent = page.Add<AudioSource>();
  auto& panel = page.Add<FfplayPlayerUI>();
  panel.PlayerCommand = player;
  AddControls(page, panel);
}

void BuildMesh(Object& page, const Services& services) {
  Object& quad = AddWell(page, 1).AddChild("Surface");
  quad.Add<QuadRenderer>();
  quad.Add<SetVideoTexture>();
  AddEndlessPlayer(quad, services);
}

void BuildSkybox(Object& page, const Services& services) {
  Object& sky = AddWell(page, 1).AddChild("Surface");
  // An assignment evaluates its right side first, so the Skybox exists before the SetVideoSkybox
  // that targets it.
  sky.Add<SetVideoSkybox>().TargetSkybox = sky.Add<Skybox>();
  AddEndlessPlayer(sky, services);
}

void BuildBytesPlayer(Object& page, const Services& services) {
  auto& player = page.Add<FfmpegBytesPlayerCommand>(services.family);
  // Bytes that are fed in carry no file name, and a bare stream has no container, so the format is
  // named outright. The small probe size keeps FFmpeg from gathering much data before it starts.
  player.InputByteOptions = {"-f h264 -probesize 32"};
  player.VideoTextures = {AddVideoImage(AddWell(page))};
  auto& feeder = page.Add<BytesInputTest>();
  feeder.FileName = kBareStream;
  feeder.ToCommand = player;
}

}  // namespace velmix::Vantrel::Sample
