#pragma once

namespace velmix {

/// Says where the native-ad slots of a list fall: after the item `first`, and then after every `every` more.
class SlotCounter {
 public:
  SlotCounter(int first, int every) : itemsToGo_(first), every_(every) {}

  /// Counts one more item. True if a slot follows it.
  bool CountItem() {
    if (--itemsToGo_ > 0) return false;
    itemsToGo_ = every_;
    return true;
  }

 private:
  int itemsToGo_;
  int every_;
};

}  // namespace velmix
