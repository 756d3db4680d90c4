/*
 * Builds the rows of the sound list: one for the clip's own sound and one for each track. SoundRow
 * holds the common look and, in every frame, derives its right end from the shared SoundChoice and
 * its own working flag. A track row also gets a graph that takes it through listening, downloading
 * and use. The rows affect each other only through the SoundChoice: its hushed signal ends
 * previews, and its wanted and busy() settle whose track is used.
 */
#include "app/music/track_row.h"

#include "app/theme/controls.h"
#include "engine/engine.h"

namespace velmix {
namespace {

using namespace theme;

constexpr IconDrawing kSpeaker{
    "M4 9.5 H7.5 L12.5 5.5 V18.5 L7.5 14.5 H4 Z A12.5 12 4 -35 35 A12.5 12 8 -45 45"};
constexpr IconDrawing kGroove{"A12 12 11 0 70 A12 12 11 180 250"};
constexpr float kDegreesPerSecond = 120;

/// What all rows have. Its right end shows the button, a spinner or the mark of the chosen sound.
class SoundRow final : public Component {
 public:
  static SoundRow& AddTo(Object& list, std::string name, SoundChoice& choice) {
    Object& object =
        AddRow(list, std::move(name), Placement::Height(56), kGap, {.left = 12, .right = kMargin});
    auto& row = object.Add<SoundRow>();
    row.choice_ = choice;
    row.disc = object.AddChild("Disc", Placement::Sized(kTouch, kTouch));
    row.disc->AddChild("Face", Placement::Sized(40, 40)).Add<Box>(kRaised, kPill);
    row.lines = AddColumn(object, "Lines", Placement::Flex(), 2);
    row.lines->Get<Stack>()->justify = Align::kCentre;
    row.title = AddLine(*row.lines, "", kStrong);
    row.detail = AddLine(*row.lines, "", kCaption);

    Object& end = object.AddChild("End", Placement::Width(64));
    row.use = AddChip(end, "Use", "Use");
    row.use->object().placement = Placement::Band(0.5f, 40);
    row.spinner_ = AddSpinner(end, kIconSize);
    row.mark_ = AddIcon(end, icon::kCheck, kAccent).object();
    row.mark_->SetName("InUse");
    row.mark_->SetActive(false);
    row.spinner_->SetActive(false);
    return row;
  }

  Handle<Object> disc;
  Handle<Object> lines;
  Handle<Text> title;
  Handle<Text> detail;
  Handle<Button> use;
  bool working = false;

 private:
  void Update() override {
    // The own-sound row has no contentAudio, and chosen() is null for the clip's own sound, so
    // this one comparison serves both kinds of row.
    const bool chosen = choice_->chosen() == object().Get<contentAudio>();
    title->color = chosen ? kAccent : kText;
    mark_->SetActive(chosen);
    // Of the mark, the spinner and the button, exactly one is active: the mark if chosen, or else
    // the spinner while working and the button otherwise.
    spinner_->SetActive(working && !chosen);
    use->object().SetActive(!working && !chosen);
    // The button stays in sight but can't be pressed while the shared graph has any track in hand,
    // even another row's.
    use->interactable = !choice_->busy();
  }

  Handle<SoundChoice> choice_;
  Handle<Object> spinner_;
  Handle<Object> mark_;
};

// Turns the groove for as long as the preview sounds. A step of 1/60 s at 120 degrees per second
// is 2 degrees, so a full turn takes 3 seconds. Its return is what moves "Preview" on to "Idle" at
// the end of the track.
Routine TurnWhilePlaying(contentAudio& track) {
  while (track.audio && track.audio->isPlaying()) {
    track.previewObj->placement.rotation +=
        kDegreesPerSecond * static_cast<float>(track.engine().deltaTime());
    track.engine().RequestFrame();
    co_await Seconds(1.0 / 60);
  }
}

void AddTrackGraph(SoundRow& row, contentAudio& track, SoundChoice& choice) {
  Icon& sign = AddIcon(*row.disc, icon::kPlay, kText, 20);
  Object& buffering = AddSpinner(*row.disc, 40);
  buffering.SetActive(false);
  auto& listen = row.disc->Add<Button>(kPill);

  auto& graph = row.object().Add<Graph>();
  // Each state begins by showing itself.
  const auto state = [&](const std::string& name) -> Graph::State& {
    // The name is copied because the graph runs this step long after the outer lambda's argument
    // is gone. The components are held by reference, since they live in the row as the graph does.
    return graph.AddState(name).Do([&row, &track, &sign, &buffering, &listen, name] {
      const bool previewing = name == "Buffer" || name == "Preview";
      // Entering any state but the two preview ones stops the sound, so the transitions on
      // "listen" and "hush" need no step of their own.
      if (!previewing) track.stopPreview();
      sign.Show(previewing ? icon::kStop : icon::kPlay);
      buffering.SetActive(name == "Buffer");
      track.previewObj->SetActive(name == "Preview");
      row.working = name == "Download" || name == "Use";
      listen.interactable = !row.working;
    });
  };
  state("Idle").On("listen", "MakeQuiet");
  // MakeQuiet emits hushed, which sends "hush" to every track row, this one included. This state
  // has no transition for it, so the row can go on to "Buffer" while a row that is previewing
  // falls back to "Idle".
  state("MakeQuiet").Do([&choice] { choice.MakeQuiet(); }).Then("Buffer");
  state("Buffer")
      .Do([&track] { track.previewAudio(); })
      .On("previewAudio", "Preview")
      .On("listen", "Idle")
      .On("hush", "Idle");
  state("Preview")
      .Run([&track] { return TurnWhilePlaying(track); })
      .Then("Idle")
      .On("listen", "Idle")
      .On("hush", "Idle");
  state("Download").Do([&track] { track.downloadAudioNow(); }).On("download", "Use");
  state("Use")
      .Run([&track, &choice] { return choice.Use(track); })
      .Then("Idle")
      .On(contentAudio::kTrackFailed, "Unwritten");
  // The failure reaches this row's graph, but the shared graph may still be in "Write". Passing it
  // on brings that one back to "Ready"; otherwise busy() would stay true and every "Use" button
  // would stay dead.
  state("Unwritten").Do([&choice] { choice.graph().SendEvent(contentAudio::kTrackFailed); }).Then("Idle");
  graph.OnAny("fetch", "Download");
  graph.OnAny("use", "Use");
  graph.OnAny(contentAudio::kTrackFailed, "Idle");

  choice.hushed.Connect(graph, [&graph] { graph.SendEvent("hush"); });
  listen.clicked.Connect(graph, [&graph] { graph.SendEvent("listen"); });
  row.use->clicked.Connect(choice, [&graph, &track, &choice] {
    // The wish must be set before the event, because SoundChoice::Use gives up at once if its
    // track is not the wanted one.
    choice.wanted = track;
    // A track that already has its clip skips "Download".
    graph.SendEvent(track.audioClip ? "use" : "fetch");
  });
}

}  // namespace

void AddOwnSoundRow(Object& list, SoundChoice& choice) {
  SoundRow& row = SoundRow::AddTo(list, "OwnSound", choice);
  AddIcon(*row.disc, kSpeaker, kText, 20);
  row.title->text = "Original sound";
  row.detail->text = "As it was recorded";
  // No graph is needed here: there is nothing to download or to preview, so the click goes
  // straight to the choice.
  row.use->clicked.Connect(choice, &SoundChoice::UseOwnSound);
}

Object& AddTrackRow(Object& list, SoundChoice& choice, const CatalogueSettings& catalogue) {
  SoundRow& row = SoundRow::AddTo(list, "Item", choice);
  row.disc->SetName("Listen");
  auto& track = row.object().Add<contentAudio>(catalogue);
  track.mTextName = row.title;
  track.mLength = row.detail;
  track.useFSM = choice.graph();
  track.previewObj = AddIcon(*row.disc, kGroove, kAccent, 42).object();
  track.previewObj->SetActive(false);

  track.downloadPre = row.lines->AddChild("Download", Placement::Height(3));
  track.downloadPre->Add<Box>(kAccent, kPill);
  track.downloadPre->SetActive(false);
  // This comes after the track's fields are set, because the states use previewObj as soon as they
  // are entered.
  AddTrackGraph(row, track, choice);
  return row.object();
}

}  // namespace velmix
