/*
 * Assembles the video editor's scene and drives it from loading to result. The editor's graph
 * prepares the clip, shows it, and then rests in `Edit`; a failed export, or Back on the result,
 * sends `resume` to start the preview over. A player error leads from any state to `Unreadable`.
 * The parts share one `videoOnl`, whose handles they fill in as they are added, so each handle
 * must be set before a state or a click uses it.
 */
#include "app/video/video_scene.h"

#include <cmath>

#include "app/editor/colour_tools.h"
#include "app/editor/result_panel.h"
#include "app/music/music_tool.h"
#include "app/scenes/scenes.h"
#include "app/services.h"
#include "app/text/text_tool.h"
#include "common/catalogue_settings.h"
#include "common/globals.h"
#include "common/notice.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"

namespace velmix {
namespace {

VideoPlayer& AddLoopingPlayer(Object& object) {
  object.Add<AudioSource>();
  auto& player = object.Add<VideoPlayer>();
  player.isLooping = true;
  return player;
}

videoOnl& AddEditor(Object& scene, EditorFrame& frame, const Services& services) {
  // Ahead of the frame, so that the player has moved on when the controls look at it.
  Object& object = scene.AddChild("VideoEditor");
  object.SetSiblingIndex(0);
  auto& sound = object.Add<FfmpegCommand>(services.backEnds);
  sound.ExecuteOnStart = false;
  sound.PrintStdErr = true;
  object.Add<FfmpegWriteFromTexturesCommand>(services.backEnds).ExecuteOnStart = false;

  videoOnl& editor = AddVideoEditor(object, services);
  editor.vp = AddLoopingPlayer(object.AddChild("Player"));
  editor.vp->SetUrl(editor.globals().Get(global::pathInput));
  editor.mMat = frame.render->material;
  editor.renderImg = frame.render;
  editor.outputCam = frame.camera;
  editor.rImgPreview = frame.preview;
  // `AddLookOnlyExport` reads this while the scene is being built, and adds nothing if it is
  // empty.
  editor.urlServer = services.catalogue.urlServer;
  return editor;
}

/// A clip without a display matrix never sets `rotateDone`, so this waits for the extraction itself.
Routine Load(videoOnl& editor) {
  editor.vp->Prepare();
  co_await Until([&] { return editor.vp->isPrepared() && editor.soundIsSettled(); });

  // A name or a tag in FFmpeg's log can pass for the rotation line, and without FFmpeg there is none.
  const auto decoded = static_cast<float>(-editor.vp->info().rotation);
  // Compares the angles as turns of a circle: -90 against 270 differs by -360, whose remainder is
  // 0, so the global is left as it is.
  if (std::remainder(editor.globals().Get(global::vidRotate) - decoded, 360) != 0) {
    editor.globals().Set(global::vidRotate, decoded);
  }
}

/// The editor's own graph: loads the clip, and keeps the preview live.
void AddEditorGraph(EditorFrame& frame, videoOnl& editor, Object& trimControls) {
  auto& graph = editor.object().Add<Graph>();
  graph.AddState("Load")
      .Do([&frame] { frame.ShowLoading(); })
      .Run([&editor] { return Load(editor); })
      .Do([&editor] { editor.getSizeVideo(); })
      .Run([&editor] { return editor.playVid(); })
      .Do([&] {
        frame.ShowPicture();
        trimControls.SetActive(true);
        // `AddExportGraph` disables the button, so that no export starts from it before the clip
        // has loaded.
        editor.recBtn->interactable = true;
        editor.resetValueSlider();
      })
      .On("t", "Edit");
  graph.AddState("Edit")
      .Do([&editor] { editor.mTimer->SendEvent("t"); })
      .On("t", "Edit")
      .On("resume", "Resume");
  // Seeks to the trim start first, as filming leaves the player at the last frame it stepped to.
  graph.AddState("Resume")
      .Do([&editor] { editor.vp->Seek(editor.globals().Get(global::minLength)); })
      .Run([&editor] { return editor.playVid(); })
      .Then("Edit");
  graph.AddState("Unreadable").Do([&] {
    ShowNotice(editor.engine(), "This video can't be played. " + editor.vp->error()->message);
    frame.ShowNoPicture("This video can't be played. Go back and pick another one.");
    frame.preview->texture = nullptr;
    // The parent of the play button is the whole playback row, so slider and clock go too.
    editor.playBT->object().parent()->SetActive(false);
    trimControls.SetActive(false);
  });
  graph.OnAny("error", "Unreadable");

  editor.vp->errorReceived.Connect(graph, [&graph](const Error&) { graph.SendEvent("error"); });
  editor.exportEnded.Connect(graph, [&graph](bool success) {
    // Success sends nothing here; the preview starts over when Back is tapped on the result.
    if (!success) graph.SendEvent("resume");
  });
}

void AddResult(Object& scene, videoOnl& editor, const Services& services) {
  const ResultPanel result = AddResultPanel(scene, editor, services.storePage);
  editor.panelRenderDone = result.root;
  editor.ratingPanel = result.ratingPrompt;
  editor.preVP = AddLoopingPlayer(result.picture.object());
  result.back.clicked.Connect(editor, [&editor] {
    editor.preVP->Stop();
    if (editor.ratingPanel) editor.ratingPanel->SetActive(false);
    // Finds the graph on the editor's own object. The export graphs sit on its children, and do
    // not get this event.
    editor.object().Get<Graph>()->SendEvent("resume");
  });
}

}  // namespace

void BuildVideoScene(Object& scene, Services& services) {
  EditorFrame& frame = EditorFrame::AddTo(scene, "Video");
  videoOnl& editor = AddEditor(scene, frame, services);
  AddPlaybackControls(frame, editor);

  AddLooksTool(frame, services);
  AddFiltersTool(frame);
  // The trim tool is built first, as an argument, and the graph keeps its controls to show them
  // once the clip is ready.
  AddEditorGraph(frame, editor, AddTrimTool(frame, editor, services.pictra));
  AddTextTool(frame, services.catalogue, [&editor] { PlayFromTrimStart(editor); });
  AddMusicTool(frame, editor, services.catalogue);

  AddLookOnlyExport(scene, frame, editor);
  AddExportGraph(scene, frame, editor);
  AddResult(scene, editor, services);
}

}  // namespace velmix
