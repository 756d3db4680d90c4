/*
 * Drives the video's sound through a small state graph that sits on the same object. Use waits for
 * the graph to be idle, notes its track in written_ and sends "use"; the graph then has the track
 * write itself, runs Convert and comes back to "Ready". Convert and the "Own" state both end in
 * Switch, the one place where a new sound takes effect. The wish in wanted is compared again after
 * every wait that comes before the conversion, since it can change in between.
 */
#include "app/music/sound_choice.h"

#include "app/video/video_scene.h"
#include "common/globals.h"
#include "common/notice.h"
#include "common/working_files.h"
#include "engine/engine.h"
#include "engine/media/video_player.h"

namespace velmix {

SoundChoice& SoundChoice::AddTo(Object& object, videoOnl& editor) {
  auto& choice = object.Add<SoundChoice>();
  choice.editor_ = editor;
  choice.globals().Set(global::withAudio, false);

  auto& graph = object.Add<Graph>();
  graph.AddState("Ready").On("use", "Write").On("own", "Own");
  graph.AddState("Write")
      .Do([&choice] { choice.written_->useNow(); })
      .On("t", "Convert")
      .On(contentAudio::kTrackFailed, "Ready");
  graph.AddState("Convert").Run([&choice] { return choice.Convert(); }).Then("Ready");
  graph.AddState("Own").Then("Ready").Do([&choice, &editor] {
    editor.TakeOwnSound();
    choice.Switch(nullptr);
  });
  graph.OnAny(Graph::kFailed, "Ready");
  return choice;
}

Routine SoundChoice::Use(contentAudio& track) {
  co_await Until([this] { return !busy(); });
  // The wait can span another track's work. If B was wished for while A waited here, A leaves
  // without touching written_.
  if (wanted.get() != &track) co_return;
  written_ = track;
  graph().SendEvent("use");
  co_await Until([this] { return !busy(); });
}

Routine SoundChoice::Convert() {
  // A new wish or an export may have come while the track was being written. Leaving here keeps
  // the old sound, and the graph still goes on to "Ready".
  if (wanted != written_ || editor_->isExporting()) co_return;
  auto converting = editor_->TakeTrack(DataPath(engine().folders(), working_file::kTrack));
  if (const Result<> converted = co_await converting; !converted) {
    co_return ShowNotice(engine(), "\"" + written_->mName + "\" can't be used. " + converted.error().message);
  }
  Switch(written_.get());
}

void SoundChoice::UseOwnSound() {
  wanted = nullptr;
  // Without a chosen track the clip's own sound is already in use, so dropping the wish is enough.
  if (chosen_) graph().SendEvent("own");
}

void SoundChoice::Switch(contentAudio* track) {
  chosen_ = track;
  globals().Set(global::withAudio, track != nullptr);
  globals().Get(global::subAudio)->Get<AudioSource>()->SetClip(track ? track->audioClip : nullptr);
  editor_->reactiveSound(track != nullptr);
  if (!editor_->isExporting()) PlayFromTrimStart(*editor_);
}

void SoundChoice::MakeQuiet() {
  hushed.Emit();
  editor_->playBT->SendEvent("pause");
}

void SoundChoice::Update() {
  if (editor_->isExporting()) wanted = nullptr;
  if (editor_->isExporting() || editor_->vp->isPlaying()) hushed.Emit();
}

}  // namespace velmix
