#pragma once

#include <string>

#include "engine/base/signal.h"
#include "engine/ui/widget.h"

namespace velmix {

class Pictra;
class RawImage;

/// One exported video in the album. A quick tap plays it, and a hold offers to delete it. The first text
/// below its object gets the duration in milliseconds, as "20000 ms".
class preThumb final : public Widget {
 public:
  explicit preThumb(Pictra& pictra) : pictra_(pictra) {}

  std::string path;
  /// Stays empty for a file that is no video.
  Handle<RawImage> mThumb;
  /// The offer, with a control that calls `holdDelete`.
  Handle<Object> deletePanel;

  /// The scene stands in for what a phone has built in: its full-screen player, and its vibration.
  Signal<const std::string&> playFullScreen;
  Signal<> vibrate;
  /// The file and the item are gone.
  Signal<> deleted;

  void getThumb(std::string file);
  void openVid();
  /// A file that can't be deleted keeps its item, and `Notice` says so.
  void holdDelete();

  bool TakesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerCancel() override { co.Stop(); }
  void OnDeselect() override;

 private:
  void Start() override { deletePanel->SetActive(false); }
  Routine Describe();
  Routine Hold();

  Pictra& pictra_;
  RoutineHandle co;
  bool moveOn = false;
  double oldTime = 0;
};

}  // namespace velmix
