#pragma once

#include <optional>
#include <string>

#include "catalogue/formats/json.h"
#include "common/catalogue_settings.h"
#include "engine/graph/graph.h"
#include "engine/media/audio_source.h"
#include "engine/ui/text.h"

namespace velmix {

/// One track of the music list: plays it, downloads it, and makes it the working file "audio.mp3".
///
/// The graph on its object gets "previewAudio" when the preview plays and "download" when the track is here.
/// If a preview, a download or a use fails, the user is told and that graph gets `kTrackFailed`.
class contentAudio final : public Component {
 public:
  static constexpr std::string_view kTrackFailed = "trackFailed";

  explicit contentAudio(const CatalogueSettings& settings) : settings_(settings) {}

  /// Shown during a download. The first box in it is filled as far as the download has come.
  Handle<Object> downloadPre;
  Handle<Object> previewObj;
  Handle<Text> mTextName;
  Handle<Text> mLength;
  /// Gets "t" when "audio.mp3" has been written.
  Handle<Graph> useFSM;

  std::string mName;
  std::string mLink;
  /// Whole seconds.
  int duration = 0;
  /// That of the global `camOutput`, once this item has played.
  Handle<AudioSource> audio;
  /// The last download that arrived whole and is sound.
  AudioClipPtr audioClip;

  void soundPlayerContent(const Json& track);

  /// Takes over from any other item's preview, even from one that is still on its way.
  void previewAudio();
  /// Ends this item's preview, playing or on its way.
  void stopPreview();
  void downloadAudioNow();
  /// Without an `audioClip` it does nothing.
  void useNow();
  /// Writes the bytes of `audioClip` on another thread. The file is whole, or else as it was.
  Future<Result<>> WriteTextAsync();

 private:
  void OnEnable() override;

  Routine previewAu();
  Routine downloadContent(std::string url);
  Routine Use();
  Task<Result<AudioClipPtr>> ClipFrom(Result<Bytes> download);
  void Fail(const Error& error);
  void SendToOwnGraph(std::string_view event);

  const CatalogueSettings& settings_;
  std::optional<Future<Result<Bytes>>> mW;
  RoutineHandle previewing_;
  RoutineHandle downloading_;
};

}  // namespace velmix
