/*
 * Runs the video editor component through whole exports, with a gallery, a device and a server
 * that only note what they are asked and give set answers. SetUp wires the component by hand,
 * waits until the clip is prepared and its sound settled, and starts playback. The fixture's tests
 * then call the editor's own methods and, where work goes on across frames, step the engine until
 * it has ended. Results are read back from the fakes' lists, the log, the notices and the files
 * left in the app's folder, so a test that calls the editor twice clears those lists in between
 * where they matter.
 */
#include "editor/video/video_editor.h"

#include "bridge/android/android_family.h"
#include "common/globals.h"
#include "common/lut_material.h"
#include "desktop/ffmpeg/child_ffmpeg_kit.h"
#include "desktop/ffmpeg/lut3d_plugin.h"
#include "desktop/media/libav_opener.h"
#include "editor/gallery/pictra.h"
#include "engine/io/web_transport.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "platform/media_scanner.h"
#include "platform/screen_sleep.h"
#include "platform/share_sheet.h"
#include "platform/store_page.h"
#include "tests/editor/gallery/scripted_gallery.h"
#include "tests/support/engine_test.h"
#include "tests/support/ffmpeg_tools.h"
#include "tests/support/numbered_clip.h"

namespace velmix {
namespace {

using testing::ElementsAre;

TEST(CommandNumber, HasSevenDigitsAndNoExponent) {
  // The float 1.2f widens to about 1.20000005, and 30000 / 1001 is 29.97002997...; rounding to
  // seven significant digits gives the short texts. Very small and very large values must still
  // come out in plain decimals, and 1e-9 is small enough to become 0.
  const std::pair<double, std::string> cases[] = {{30, "30"},    {30000. / 1001, "29.97003"},
                                                  {1.2f, "1.2"}, {1e-5, "0.00001"},
                                                  {1e-9, "0"},   {2e7, "20000000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(CommandNumber(value), text);
}

/// Notes what the editor asks of the device.
struct Device final : MediaScanner, ScreenSleep, ShareSheet, UrlOpener {
  void ScanFile(const std::string& path) override { calls.push_back("scan " + path); }
  int timeout() const override { return sleepAfter; }
  void SetTimeout(int seconds) override { sleepAfter = seconds; }
  void Share(const std::string& path, std::string_view target) override {
    calls.push_back(std::string(target) + " " + path);
  }
  void Open(const std::string& url) override { calls.push_back(url); }

  // Holds the setting that the editor reads and writes. The odd start value lets a test tell a
  // restored setting from a default.
  int sleepAfter = 45;
  std::vector<std::string> calls;
};

// Answers inside Get itself, so a request is settled by the time it returns. An empty body stands
// for a failed request.
struct CubeServer final : WebTransport {
  void Get(WebRequest request, Promise<Result<Bytes>> answer) override {
    asked.push_back(request.url);
    answer.Resolve(body.empty() ? Result<Bytes>(Error{"HTTP 404"}) : Bytes(body.begin(), body.end()));
  }

  std::string body;
  std::vector<std::string> asked;
};

/// The component with a bare scene, and this test in place of its graphs.
class VideoEditor : public EngineTest {
 protected:
  void SetUp() override {
    host.mediaOpener = &opener;
    host.webTransport = &server;
    // Comes before the editor, whose Platform is built from *pictra; the optional is empty until
    // here.
    pictra.emplace(engine(), gallery);
    const std::string clip = NumberedClip{}.Write(temp / "clip.mp4");
    globals().Set(global::pathInput, clip);
    Object& object = scene().AddChild("Editor");
    // The texture writer first: it too is a command, and must not be taken for the plain one.
    object.Add<FfmpegWriteFromTexturesCommand>(backEnds).ExecuteOnStart = false;
    object.Add<FfmpegCommand>(backEnds).ExecuteOnStart = false;
    editor = object.Add<videoOnl>(videoOnl::Platform{device, device, device, store, *pictra, newPlugin});
    editor->mTimer = editor->playBT = editor->recBehavior2 = object.Add<Graph>();
    editor->vp = object.Add<VideoPlayer>();
    editor->vp->SetUrl(clip);
    editor->renderImg = AddImage();
    editor->renderImg->material = editor->mMat = MakeLutMaterial();
    editor->outputCam = object.Add<Camera>();
    editor->outputCam->subject = editor->renderImg->object();
    editor->rImgPreview = AddImage();
    editor->mSlider = object.Add<Slider>();
    editor->recBtn = object.Add<Button>();
    editor->mProgress = scene().AddChild("Progress");
    editor->mProgress->AddChild("Fill").Add<Box>(kWhite);
    editor->preVP = AddImage().object().Add<VideoPlayer>();
    editor->panelRenderDone = editor->preVP->object();

    // The size and the playback below need an opened clip, and the sound is settled by a job of
    // its own, so both are awaited first.
    editor->vp->Prepare();
    ASSERT_TRUE(StepUntil([&] { return editor->vp->isPrepared() && editor->soundIsSettled(); }));
    editor->getSizeVideo();
    editor->StartRoutine(editor->playVid());
    Step(2);
  }

  RawImage& AddImage() {
    Object& image = scene().AddChild("Image");
    image.Add<AspectFitter>();
    return image.Add<RawImage>();
  }

  // Queues the frames back to back with no engine step between them, so they pile up faster than
  // the export can take them. A count of zero records nothing.
  void Record(int frames) {
    editor->recordNow();
    editor->startRecording();
    Step();
    while (frames-- > 0) editor->recFrame();
  }

  Device device;
  StorePage store{device, "", ""};
  LibavOpener opener;
  ChildFfmpegKit ffmpeg;
  // Built from ffmpeg, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  AndroidFamily backEnds{ffmpeg};
  CubeServer server;
  ScriptedGallery gallery;
  std::optional<Pictra> pictra;
  RenderPluginFactory newPlugin = [this] { return std::make_unique<Lut3dPlugin>(ffmpeg); };
  Handle<videoOnl> editor;
};

TEST_F(VideoEditor, AnExportKeepsTheDeviceAwakeAndIsThenScannedAndShared) {
  // SetUp gives the camera no target, so this one was made by the editor.
  EXPECT_EQ(editor->outputCam->target->size(), (Size{32, 16}));
  Record(20);
  EXPECT_EQ(device.sleepAfter, ScreenSleep::kNeverSleep);
  // A hidden window normally pauses the engine, as the end of this test shows; an export under way
  // has to hold that off.
  engine().SetHidden(true);
  EXPECT_FALSE(engine().paused());

  editor->StopRecording();  // at once, with every frame still waiting
  // The sleep setting comes back as soon as recording stops, while the export may still be
  // writing.
  EXPECT_EQ(device.sleepAfter, 45);
  ASSERT_TRUE(StepUntil([&] { return !editor->isExporting(); }));
  const std::string saved = editor->urlSave;
  EXPECT_THAT(saved, testing::StartsWith(folders().storageRoot + "/DCIM/Velmix/LUT-202603"));
  // None of the 20 queued frames may be lost by stopping early.
  EXPECT_EQ(DecodeFrames(saved).size(), 20);

  // The preview gets ready while the window is still hidden, and must hold its playback until the
  // window is shown.
  ASSERT_TRUE(StepUntil([&] { return editor->preVP->isPrepared(); }));
  Step(2);
  EXPECT_FALSE(editor->preVP->isPlaying()) << "to a window that nobody sees";
  engine().SetHidden(false);
  Step();
  EXPECT_TRUE(editor->preVP->isPlaying());

  editor->shareVideo("copy");
  Step();
  // The exact list also fixes the order: the scan comes first, and there is one of it.
  EXPECT_THAT(device.calls, ElementsAre("scan " + saved, "copy " + saved));
  engine().SetHidden(true);
  EXPECT_TRUE(engine().paused());
}

TEST_F(VideoEditor, LeavingInMidExportRestoresTheScreensSleepAndLeavesNoFile) {
  Record(20);
  // Waits until the export asks for a frame, so that the scene is torn down with the work truly
  // under way.
  ASSERT_TRUE(StepUntil([&] { return editor->wantsFrame(); }));
  scene().DestroyChildren();
  Step();
  EXPECT_EQ(device.sleepAfter, 45);
  EXPECT_FALSE(engine().runInBackground) << "the next scene is paused with its window";
  // An export that was cut short must not be announced to the media scanner.
  EXPECT_THAT(device.calls, testing::IsEmpty());
  EXPECT_THAT(NamesIn(folders().appData), testing::IsEmpty());
}

TEST_F(VideoEditor, TheButtonWaitsForTheCut) {
  // A start this small is printed with an exponent by default formatting; CommandNumber's table
  // above has the same value as 0.00001.
  globals().Set(global::minLength, 1e-5f);
  globals().Set(global::maxLength, 1);
  editor->reCrop();
  EXPECT_FALSE(editor->recBtn->interactable);
  ASSERT_TRUE(StepUntil([&] { return editor->recBtn->interactable; }));
  EXPECT_NEAR(ProbeNumber(folders().appData + "/audio_crop.m4a", "format=duration"), 1, 0.05);
}

TEST_F(VideoEditor, SwitchesBetweenTheClipsSoundAndATrackOnlyWhenBothAreThere) {
  // Neither source exists yet, so the call can only log. The next one finds the clip's own source
  // but no track, and must leave that source on, or the clip would fall silent with nothing in its
  // place.
  editor->reactiveSound(true);
  EXPECT_TRUE(log.Has("The sound can't be switched"));

  auto& own = editor->vp->object().Add<AudioSource>();
  auto& track = scene().AddChild("Track").Add<AudioSource>();
  editor->reactiveSound(true);
  EXPECT_TRUE(own.enabled()) << "without a track in the global, nothing changes";

  globals().Set(global::subAudio, track.object());
  // The track starts disabled so that the switch shows on both sources.
  track.SetEnabled(false);
  editor->reactiveSound(true);
  EXPECT_FALSE(own.enabled());
  EXPECT_TRUE(track.enabled());
  editor->reactiveSound(false);
  EXPECT_TRUE(own.enabled());
  EXPECT_FALSE(track.enabled());
}

TEST_F(VideoEditor, ThePluginRoadKeepsOnlyALookThatHasRendered) {
  editor->urlServer = "http://server/cubes/";
  gallery.answer = NumberedClip{}.Write(temp / "saved.mp4");
  // Runs one render to its end and tells whether it passed without a notice. The notices are
  // cleared first, so an earlier failure does not count against this run.
  const auto render = [&](const std::string& look, const std::string& body) {
    server.body = body;
    notices.clear();
    editor->StartRoutine(editor->getRecord(look));
    EXPECT_TRUE(StepUntil([&] { return !editor->isExporting(); }));
    EXPECT_FALSE(editor->mProgress->activeSelf());
    return notices.empty();
  };
  // Two points per axis make 2 x 2 x 2 = 8 rows, red changing fastest; each row is its own lattice
  // point, so this cube leaves colours as they are.
  const std::string cube = "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
  const auto before = NamesIn(folders().appData);

  // These names would lead out of the folder, to another host, or to no file at all. They must be
  // refused before a request is made, hence the empty list below.
  for (const char* name : {"../escape", "@other.host/look", ""}) EXPECT_FALSE(render(name, cube)) << name;
  EXPECT_THAT(server.asked, testing::IsEmpty());
  EXPECT_FALSE(render("Warm", ""));
  // A request can succeed and still bring a page in place of a cube. Neither that nor the failed
  // request may leave a file behind, where a later render could take it for a cached cube.
  EXPECT_FALSE(render("Warm", "<html>Welcome to the hotel's network</html>"));
  EXPECT_EQ(NamesIn(folders().appData), before);

  EXPECT_TRUE(render("Warm", cube));
  EXPECT_THAT(gallery.saved, testing::StartsWith("Velmix/LUT-"));
  EXPECT_EQ(editor->urlSave, gallery.answer);
  // The server would now fail if asked, so the empty request list proves that the cube came from
  // the cache, and that the failure is the gallery's empty answer. The rendered video must then be
  // removed as well.
  server.asked.clear();
  gallery.answer.clear();
  EXPECT_FALSE(render("Warm", "")) << "the album refuses it";
  EXPECT_THAT(server.asked, testing::IsEmpty());
  EXPECT_THAT(NamesIn(folders().appData), testing::Not(testing::Contains(testing::StartsWith("LUT-"))));
}

TEST_F(VideoEditor, ACachedCubeServesOnlyTheAddressItCameFrom) {
  gallery.answer = NumberedClip{}.Write(temp / "saved.mp4");
  const std::string plain = "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
  const std::string black = "LUT_3D_SIZE 2\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n";
  // Keeps `served` by reference, so the two cubes above must outlive the loop.
  struct Case {
    const char* urlServer;
    const std::string& served;
    bool fetched;
  };
  // The same catalogue twice, another host, and another path on it.
  for (const auto& [urlServer, served, fetched] :
       {Case{"http://one/cubes/", plain, true}, Case{"http://one/cubes/", black, false},
        Case{"http://two/cubes/", black, true}, Case{"http://two/looks/", plain, true}}) {
    SCOPED_TRACE(urlServer);
    editor->urlServer = urlServer;
    server.body = served;
    server.asked.clear();
    // Read before the render, for comparison when nothing is fetched. It is empty in the first
    // case, which has no file yet and does not use it.
    const std::string before =
        FileExists(folders().appData + "/Warm.cube") ? ReadText(folders().appData + "/Warm.cube") : "";
    editor->StartRoutine(editor->getRecord("Warm"));
    EXPECT_TRUE(StepUntil([&] { return !editor->isExporting(); }));
    EXPECT_EQ(server.asked.size(), fetched ? 1U : 0U);
    EXPECT_EQ(ReadText(folders().appData + "/Warm.cube"), fetched ? served : before);
  }
}

}  // namespace
}  // namespace velmix
