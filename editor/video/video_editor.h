#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/texture_writer_command.h"
#include "editor/video/command_arguments.h"
#include "engine/base/signal.h"
#include "engine/color/material.h"
#include "engine/graph/graph.h"
#include "engine/media/audio_clip.h"
#include "engine/scene/object.h"
#include "platform/render_plugin.h"

namespace velmix {

class Button;
class Camera;
class MediaScanner;
class Pictra;
class RangeSlider;
class RawImage;
class ScreenSleep;
class ShareSheet;
class Slider;
class StorePage;
class VideoPlayer;

/// The length of the trim range in seconds: a variable of the graph in `videoOnl::mTimer`.
inline constexpr Key<float> kTimerLength{"l"};

/// The video editor: previews the clip in the global `pathInput` through a look, trims it, exports it and
/// shares the result. The scene's graphs drive it. Its object also carries a graph, a plain `FfmpegCommand`
/// for the sound and an `FfmpegWriteFromTexturesCommand` for the picture.
///
/// An export: `recordNow`, whose event makes the export graph call `startRecording`, `recFrame` for each
/// frame and `StopRecording`. However it goes, it ends in `callbackSavefile`, and a failure also in `Notice`.
class videoOnl final : public Component {
 public:
  /// All of it outlives the engine.
  struct Platform {
    MediaScanner& mediaScanner;
    ScreenSleep& screenSleep;
    ShareSheet& shareSheet;
    const StorePage& storePage;
    Pictra& pictra;
    const RenderPluginFactory& newRenderPlugin;
  };

  explicit videoOnl(Platform platform) : platform_(platform) {}

  /// For a scene that only shares `urlSave` and rates: there is no start-up, and no other field need be set.
  bool sharesOnly = false;

  /// Plays the picked clip as it is stored. `renderImg` draws it through `mMat`, which grades and turns it;
  /// `outputCam` films that into `rtt`, and `rImgPreview` shows the film.
  Handle<VideoPlayer> vp;
  MaterialPtr mMat;
  Handle<RawImage> renderImg;
  Handle<Camera> outputCam;
  Handle<RawImage> rImgPreview;
  /// The playback position and the trim range, in seconds.
  Handle<Slider> mSlider;
  Handle<RangeSlider> ranSlider;
  Handle<Graph> mTimer;
  /// Gets "y" when the preview is live.
  Handle<Graph> playBT;
  /// The export graph. Gets "recordNow".
  Handle<Graph> recBehavior2;
  /// The fill amount of its first child's box is the export's progress.
  Handle<Object> mProgress;
  /// Can't be used while the sound is being worked on.
  Handle<Button> recBtn;
  /// Plays the result. Its object carries a raw image and an aspect fitter.
  Handle<VideoPlayer> preVP;
  Handle<Object> panelRenderDone;
  /// None where there is no store page.
  Handle<Object> ratingPanel;
  /// Where the looks' ".cube" files are fetched from. It ends with "/".
  std::string urlServer;

  /// The upright picture's size in pixels.
  int wid = 0;
  int hei = 0;
  float fps = 0;
  /// Width over height as it is shown: `wid` over `hei`, unless the clip's pixels are not square.
  float ratioVideo = 0;
  /// The trim range of the latest export, in seconds.
  float minLength = 0;
  float maxLength = 1;
  /// The export takes the cut sound.
  bool isCrop = false;
  /// The last saved result, which sharing sends.
  std::string urlSave;

  // Preview

  /// Applies `vidRotate`, publishes the clip's figures and resets the global trim range.
  void getSizeVideo();
  /// Makes the preview live, at half the clip's size: at first, and again after an export.
  Routine playVid();
  /// Makes FFmpeg describe the clip in the debug log.
  Routine getResolution();
  void clickMute() {}
  void stopAudioVp(const AudioClipPtr& /*clip*/) {}

  // Trim and sound. The runs on the sound take turns, in the order of asking.

  /// Back to the whole clip. Sends "t" to the graph on its own object.
  void resetValueSlider(float /*low*/ = 0, float /*high*/ = 0);
  /// Cuts the clip's own sound to the global trim range.
  void reCrop();
  /// The preview plays the source in the global `subAudio` in place of the clip's own sound, or the reverse.
  void reactiveSound(bool soundChk);
  /// Converts a music file into "audio.m4a", which a failure leaves as it was. On success set the global
  /// `withAudio`: exports then take that track from its start, and trims leave it alone.
  Future<Result<>> TakeTrack(std::string path);
  /// Puts the clip's own sound back into "audio.m4a". Clear `withAudio` with it.
  void TakeOwnSound();
  /// No run on the sound is under way or waiting. The first has then reported `vidRotate`.
  bool soundIsSettled() const { return turnsTaken_ == turnsGiven_; }

  // Export through the camera

  void recordNow(std::string_view /*lookName*/ = {});
  void startRecording();
  /// False while the encoder has enough frames waiting. The engine is woken when it has not.
  bool wantsFrame() const;
  /// False once the export has been given up, or the encoder has gone.
  bool isFilming() const;
  void recFrame();
  /// Lets the encoder finish, and then joins picture and sound into the album. Call it in any case.
  void StopRecording();
  /// Gives the export up. Without a reason the user has asked for that, and is told nothing.
  void AbortRecording(std::optional<Error> reason = {});
  /// From `startRecording` or `getRecord` to `callbackSavefile`.
  bool isExporting() const { return recording_ || pluginRender_; }
  /// From 0 to 1.
  void ShowProgress(float share);
  /// A file name made of the local time.
  std::string GeneratePath() const;

  // Export through the render plugin

  /// Grades the whole clip with the server's look of that name alone, and saves it into the album.
  /// `AbortRecording` gives it up.
  Routine getRecord(std::string lookName);

  // Result

  void callbackSavefile(bool success, const std::string& path);
  /// Raised by `callbackSavefile`, with its success.
  Signal<bool> exportEnded;
  /// With an empty target the user chooses one.
  void shareVideo(std::string targetShare);
  void ratingApp();

 private:
  /// What lasts from `startRecording` to the end of the mux.
  struct Recording {
    std::shared_ptr<void> awake;
    Future<RunEnd> encoding;
    int frames = 0;
    /// The encoder had gone, or been stopped, before its input ended.
    bool cutShort = false;
    bool muxing = false;
    bool aborted = false;
    std::optional<Error> failure;
  };

  struct PluginRender {
    std::shared_ptr<void> awake;
    bool aborted = false;
  };

  void Start() override;
  void OnDestroy() override;
  void FindCommands();
  void RemoveWorkingFiles() const;

  void TakeSize();
  void FilmInto(Size size);
  Routine onGetSizeVideo();
  Routine playSlider();

  Routine InTurn(Routine job);
  Task<RunEnd> Run(std::string text);
  Routine convertSound();
  Routine cropRe(float start, float end);
  Routine ConvertTrack(std::string path, Promise<Result<>> outcome);
  /// The clip's sound from `start` to `end`, in seconds of the picture, or all of it.
  Task<Result<>> WriteOwnSound(std::optional<std::pair<double, double>> range, std::string_view name);
  Task<Result<>> WriteSound(std::string source, std::string options, std::string_view name);

  void LetScreenSleep();
  void onCallback(std::string path);
  Routine mCall(std::string path);
  Task<Result<>> FinishEncoding();
  Task<Result<>> Mux(std::string output);
  /// The mux's second input, unless the clip is silent, and the streams to take.
  Result<std::string> MuxStreams();

  /// Gives the path of the stored file.
  Task<Result<std::string>> FetchCube(std::string fileName);
  Task<Result<>> RenderWithPlugin(std::string cube);
  RenderPlugin* javaObject();
  Routine getProgress();
  void OnSavedToGallery(bool success, const std::string& path);
  void EndPluginRender(bool success, const std::string& path);
  void RemovePluginOutput();

  Routine showPreview(std::string path);
  Routine delayedShareVideo(std::string targetShare);

  Platform platform_;
  Handle<FfmpegCommand> mCapture;
  Handle<FfmpegWriteFromTexturesCommand> mCmdCapture;
  CommandPaths paths_{*this};
  TexturePtr rtt;
  float mCtime = 0;
  RoutineHandle positionPoll_;

  int turnsGiven_ = 0;
  int turnsTaken_ = 0;
  /// Why the clip's own sound could not be written, the last time that it failed.
  Error soundFailure_{"The sound is missing."};

  std::string pathRender;
  std::optional<int> oldSleep;
  std::optional<Recording> recording_;

  std::unique_ptr<RenderPlugin> javaObj;
  std::string outputDone;
  float oldVal = 0;
  std::optional<PluginRender> pluginRender_;

  RoutineHandle resultPreview_;
};

}  // namespace velmix
