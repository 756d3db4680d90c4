#pragma once

#include "catalogue/music/music_item.h"
#include "engine/base/signal.h"

namespace velmix {

class videoOnl;

/// Which sound the video has, in the preview and in the export. Its object carries the graph that changes it.
class SoundChoice final : public Component {
 public:
  static SoundChoice& AddTo(Object& object, videoOnl& editor);

  /// Null: the clip's own sound.
  const contentAudio* chosen() const { return chosen_.get(); }
  /// The track that is to be used once it has been downloaded. Any later wish takes its place, and an export
  /// drops it.
  Handle<contentAudio> wanted;

  /// Whatever preview plays, or is on its way, is to end.
  Signal<> hushed;

  /// An item's `useFSM`.
  Graph& graph() const { return *object().Get<Graph>(); }
  /// One track at a time has the working files.
  bool busy() const { return graph().state() != "Ready"; }

  /// Makes a downloaded track the video's sound, if it is still `wanted`. Ends when that is over.
  Routine Use(contentAudio& track);
  void UseOwnSound();
  /// Silences the video and every preview, for another preview to be heard.
  void MakeQuiet();

 private:
  void Update() override;
  Routine Convert();
  void Switch(contentAudio* track);

  Handle<videoOnl> editor_;
  Handle<contentAudio> chosen_;
  Handle<contentAudio> written_;
};

}  // namespace velmix
