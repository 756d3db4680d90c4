/*
 * Adds the music tool to an editor: a scrolling list with the clip's own sound first and the
 * catalogue's tracks below it. Both kinds of row share one `SoundChoice`, which lives on a
 * separate "Sound" object together with the audio source. A `soundService` makes the track rows,
 * while a status area shows loading, an empty catalogue, or a failure with a button to try again.
 */
#include "app/music/music_tool.h"

#include "app/editor/editor_frame.h"
#include "app/music/track_row.h"
#include "catalogue/music/music_list.h"
#include "common/globals.h"

namespace velmix {
namespace {

using namespace theme;

/// Three rows and a glimpse of the next, which tells that the list goes on.
constexpr float kPanelHeight = 200;
constexpr float kWidestList = 560;

void AddTracks(Object& column, SoundChoice& choice, const CatalogueSettings& catalogue) {
  Object& tracks = AddColumn(column, "Tracks", {}, 0);
  ListStatus& status = ListStatus::AddTo(column, "TracksStatus", icon::kMusic, Placement::Height(136));
  Button& retry = AddButton(status.object(), "Retry", {.label = "Try again", .kind = ButtonKind::kQuiet});
  // Shared by the first load and the retries. The handler below keeps a copy, since this local is
  // gone by the time of a tap; what it captures are references to objects in the scene.
  const auto showLoading = [&status, &retry] {
    status.ShowLoading();
    retry.object().SetActive(false);
  };
  showLoading();

  auto& list = column.Add<soundService>(catalogue);
  list.mContent = tracks;
  list.mPrefab = [&choice, &catalogue, &status](Object& parent) -> Object& {
    status.Hide();
    return AddTrackRow(parent, choice, catalogue);
  };
  list.finished.Connect(status, [&] {
    // With tracks in place the status is hidden already. Otherwise the retry button appears after
    // a failed load, but not for a catalogue that loaded and is empty.
    if (tracks.childCount() > 0) return;
    status.ShowReason(list.loaded ? "The catalogue has no music." : "The music list could not be loaded.");
    retry.object().SetActive(!list.loaded);
  });
  retry.clicked.Connect(list, [&list, showLoading] {
    // The notice goes up before the routine starts, which also hides the button, so a second tap
    // can't start another load beside the first.
    showLoading();
    list.StartRoutine(list.getJsonNow());
  });
}

}  // namespace

void AddMusicTool(EditorFrame& frame, videoOnl& editor, const CatalogueSettings& catalogue) {
  // Outside the panel, since a choice is carried out whichever tool is open by then.
  Object& sound = frame.column->parent()->AddChild("Sound");
  SoundChoice& choice = SoundChoice::AddTo(sound, editor);
  sound.Add<AudioSource>();
  frame.globals().Set(global::camOutput, sound);
  // The tool's name is ignored: whichever tool is opened, `hushed` goes out.
  frame.toolOpened.Connect(choice, [&choice](const std::string&) { choice.hushed.Emit(); });

  ScrollList& list =
      AddScrollList(frame.AddTool("Music", icon::kMusic, kPanelHeight), "Sounds", Axis::kVertical);
  list.object().Add<MaxWidth>(kWidestList);
  list.content->Add<Stack>(Axis::kVertical, 0, Insets{.top = 4});
  AddOwnSoundRow(*list.content, choice);
  AddTracks(*list.content, choice, catalogue);
}

}  // namespace velmix
