#pragma once

#include "engine/scene/object.h"

namespace velmix {

class ScrollList;

/// A list item that hosts a native-ad view. There is one view of each kind, so the slot that came into view
/// last takes it from the one before.
class NativeSlot : public Component {
 public:
  Handle<ScrollList> mScroll;
  /// This slot has claimed the view.
  bool checkOk = false;

  /// Claims the view. If the view has gone with an earlier list, this call only has a new one made.
  virtual void OnChange() = 0;
  virtual void disconnectContent() { checkOk = false; }
  void setScroll(ScrollList& scroll);
};

/// Hosts the mid view.
class checkNative final : public NativeSlot {
 public:
  void OnChange() override;
  /// Also parks the view in the global `contentVisible`.
  void disconnectContent() override;

 private:
  void Start() override;
};

/// Hosts the end view.
class checkNativeEnd final : public NativeSlot {
 public:
  void OnChange() override;

 private:
  void Start() override;
};

}  // namespace velmix
