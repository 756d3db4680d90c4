// The samples that make a file, and play it once it is whole.

#include <fmt/core.h>

#include <cmath>
#include <numbers>

#include "bridge/extensions/bytes/bytes_command.h"
#include "bridge/extensions/capture/capture_command.h"
#include "bridge/extensions/player/frame_by_frame_command.h"
#include "bridge/texture_writer_command.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/media/audio_listener.h"
#include "engine/media/audio_source.h"
#include "samples/components/batch_texture.h"
#include "samples/components/byte_streams.h"
#include "samples/components/decorations.h"
#include "samples/components/perspective.h"
#include "samples/components/status_texts.h"
#include "samples/scenes/pages.h"

namespace velmix::Vantrel::Sample {

namespace {

using namespace theme;

/// An encoder that every FFmpeg has.
constexpr std::string_view kEncoding = "-c:v mpeg4 -q:v 3 -pix_fmt yuv420p";

/// Once a command has made its file, says where that lies and plays it.
class ResultView final : public Component {
 public:
  /// Removes the file of an earlier visit.
  static void AddTo(Object& page, Object& well, FfmpegCommand& maker, std::string_view fileName,
                    const Services& services) {
    auto& view = page.Add<ResultView>();
    view.maker_ = maker;
    view.player_ = page.Add<FfmpegPlayerCommand>(services.family);
    // There is no file to play yet. `Show` starts the player when there is.
    view.player_->ExecuteOnStart = false;
    view.player_->InputPath = fmt::format("{}/{}", page.engine().folders().appData, fileName);
    view.well_ = well;
    view.caption_ = AddLabel(page, "", kCaption);
    // `Show` takes the presence of the file as its signal, so one left over could be played in
    // place of the new one.
    RemoveFile(view.player_->InputPath);
  }

 private:
  void Start() override { StartRoutine(Show()); }

  Routine Show() {
    co_await Until([&] { return maker_->HasEnded(); });
    // Clears away what the well showed during the run, be it a spinner, the live picture or the
    // recorded surface with its sound.
    well_->DestroyChildren();
    // The status card already tells of the failure, so the well just stays empty.
    if (maker_->HasFailed()) co_return;
    // The file can come after the end of the command: in the relay, `BytesOutputTest` writes it
    // only once the muxer has ended.
    co_await Until([&] { return FileExists(player_->InputPath); });
    caption_->text = "Saved as " + player_->InputPath;
    player_->VideoTextures = {AddVideoImage(*well_)};
    player_->AudioSources = {well_->Add<AudioSource>()};
    player_->AudioSources[0]->playOnAwake = true;
    player_->StartFfmpeg();
  }

  Handle<FfmpegCommand> maker_;
  Handle<FfmpegPlayerCommand> player_;
  Handle<Object> well_;
  Handle<Text> caption_;
};

// A card with a heading and a line that follows the command. With `ShowProgress` the card also
// starts the command, so the command must not start by itself.
template <typename Status = CheckFinished>
void AddStatus(Object& page, std::string heading, FfmpegCommand& command) {
  Object& card = AddColumn(page, "Status", {}, 4, Insets::Sides(kMargin, 12));
  card.Add<Box>(kSurface, kRadius);
  AddLine(card, std::move(heading), kCaption);
  auto& status = card.Add<Status>();
  status.TextUI = AddLabel(card, "");
  status.TargetCommand = command;
}

// A quarter of a second of 880 Hz that dies away. By the end the level has fallen by a factor of
// e^-5, to under 1% of its start, so the cut isn't heard as a click. At 48000 Hz that makes 12000
// frames.
AudioClipPtr Chime(AudioFormat format) {
  std::vector<float> samples;
  for (int frame = 0; frame < format.sampleRate / 4; ++frame) {
    const double time = static_cast<double>(frame) / format.sampleRate;
    const double level = 0.4 * std::exp(-20 * time) * std::sin(2 * std::numbers::pi * 880 * time);
    // Samples are interleaved, so each frame adds its level once for each channel.
    samples.insert(samples.end(), format.channels, static_cast<float>(level));
  }
  return MakeAudioClip(format, std::move(samples));
}

}  // namespace

void BuildConvert(Object& page, const Services& services) {
  auto& command = page.Add<FfmpegCommand>(services.family);
  // `ShowProgress` starts it, after asking for progress reports.
  command.ExecuteOnStart = false;
  // Held to twice the playing speed, so that there is a progress to watch.
  command.Options = fmt::format("-y -readrate 2 -i {}/{} -vf hue=s=0 {} -c:a copy {}/converted.mp4",
                                kStreamingAssetsPath, kClip, kEncoding, kPersistentDataPath);
  Object& well = AddWell(page);
  AddSpinner(well);
  AddStatus<ShowProgress>(page, "Into black and white", command);
  // The name must match the end of the options above, as that is the file the view waits for.
  ResultView::AddTo(page, well, command, "converted.mp4", services);
}

// Chains two commands without a file between them: the feeder fills the encoder, the sender
// carries its output to the muxer, and the saver collects the result. Only then is there a file
// for the view to play.
void BuildRelay(Object& page, const Services& services) {
  auto& encoder = page.Add<FfmpegBytesCommand>(services.family);
  encoder.InputOptions = {"-y -f h264"};
  // Bytes have no file name from which FFmpeg could tell the output format, so `-f` states it. NUT
  // can be written from front to back, without going back to fill in a header.
  encoder.OutputOptions = {fmt::format("-vf hflip {} -f nut", kEncoding)};
  auto& muxer = page.Add<FfmpegBytesCommand>(services.family);
  muxer.InputOptions = {"-y -f nut"};
  // Repacks the encoded video as it is, so the picture loses nothing in this second step.
  muxer.OutputOptions = {"-c copy -f matroska"};

  auto& feeder = page.Add<BytesInputTest>();
  feeder.FileName = kBareStream;
  feeder.ToCommand = encoder;
  auto& sender = page.Add<BytesSender>();
  sender.FromCommand = encoder;
  sender.ToCommand = muxer;
  auto& saver = page.Add<BytesOutputTest>();
  saver.FromCommand = muxer;
  saver.FileName = "relayed.mkv";

  Object& well = AddWell(page);
  AddSpinner(well);
  AddStatus(page, "First command: mirrors the stream", encoder);
  AddStatus(page, "Second command: packs it into a file", muxer);
  ResultView::AddTo(page, well, muxer, saver.FileName, services);
}

void BuildBatch(Object& page, const Services& services) {
  Object& well = AddWell(page);
  auto& video = page.Add<FfmpegPlayerVideoTexture>();
  // One render target serves both the image on the page and the texture between reader and writer,
  // so the page shows each frame as it is passed on.
  video.VideoTexture = AddVideoImage(well).VideoTexture = MakeRenderTarget(kClipSize);
  auto& reader = page.Add<FfmpegGetTexturePerFrameCommand>(services.family);
  reader.DefaultPath = FfmpegPath::DefaultPath::STREAMING_ASSETS_PATH;
  reader.InputPath = kClip;
  reader.VideoTextures = {video};
  auto& writer = page.Add<FfmpegWriteFromTexturesCommand>(services.family);
  // The size is that of the render target and has to stay so. The rate sets the length of the
  // result: 300 frames make 10 seconds.
  writer.InputOptions = fmt::format("-y -s {}x{} -r 30", kClipSize.width, kClipSize.height);
  writer.OutputOptions = fmt::format("-vf hue=h=140 {} {}/batch.mp4", kEncoding, kPersistentDataPath);
  // Finds the reader, the writer and the texture by type on its own object, so all of them sit on
  // the page itself.
  page.Add<BatchTexture>();

  AddStatus(page, "Reader", reader);
  AddStatus(page, "Writer: turns the hues", writer);
  ResultView::AddTo(page, well, writer, "batch.mp4", services);
}

void BuildCapture(Object& page, const Services& services) {
  Object& well = AddWell(page, 1);
  Object& subject = well.AddChild("Surface");
  subject.Add<QuadRenderer>();
  // Turns the `QuadRenderer` added above, which is the `PerspectiveView` it looks for on its
  // object.
  subject.Add<SwingRotate>();
  subject.Add<AudioSource>().SetClip(Chime(page.engine().audioFormat()));
  subject.Add<ChangeColorWithSound>();

  page.parent()->Add<AudioListener>();
  auto& capture = page.Add<FfmpegCaptureCommand>(services.family);
  capture.CaptureOptions = fmt::format("{} {}/capture.mp4", kEncoding, kPersistentDataPath);
  AddStatus(page, "Recording", capture);
  Button& stop =
      AddButton(page, "Stop", {.label = "Stop and play", .icon = icon::kStop, .kind = ButtonKind::kPrimary});
  // The recording has no end of its own here. Stopping it is what lets the `ResultView` below go
  // on and play the file, and the button is then disabled because the page records only once.
  stop.clicked.Connect([&capture, &stop] {
    capture.StopFfmpeg();
    stop.interactable = false;
  });
  ResultView::AddTo(page, well, capture, "capture.mp4", services);
}

}  // namespace velmix::Vantrel::Sample
