#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/handle.h"

namespace velmix {

/// An event that scenes bind handlers to. Main thread only.
///
///     button.clicked.Connect(editor, &videoOnl::reCrop);
///     slider.changed.Connect(label, [&label](float value) { label.text = Percent(value); });
///
/// A handler is dropped with the owner that it was connected for, so it may capture that owner by reference.
template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  /// For a handler whose captures live as long as the signal.
  void Connect(Handler handler) { slots_.push_back({std::nullopt, std::move(handler)}); }

  void Connect(const Referable& owner, Handler handler) { slots_.push_back({owner, std::move(handler)}); }

  template <typename Owner, typename Class, typename... Params>
  void Connect(Owner& owner, void (Class::*method)(Params...)) {
    Connect(owner, [&owner, method](Args... args) { (owner.*method)(args...); });
  }

  void Emit(Args... args) {
    std::erase_if(slots_, [](const Slot& slot) { return !slot.live(); });
    const auto slots = slots_;  // a handler may connect another
    for (const Slot& slot : slots) {
      if (slot.live()) slot.handler(args...);
    }
  }

 private:
  struct Slot {
    std::optional<Handle<const Referable>> owner;
    Handler handler;

    bool live() const { return !owner || *owner; }
  };

  std::vector<Slot> slots_;
};

}  // namespace velmix
