#pragma once

#include <concepts>
#include <functional>
#include <optional>

#include "engine/base/handle.h"

namespace velmix {

/// An operation for an answer that comes later, with the object that it is meant for. A pick may outlast the
/// scene that asked for it: once the target is destroyed, the call does nothing. Main thread only.
///
///     pictra_.GetImageFromGallery({*this, &pickVideo::callBack}, "", "image/*");
///     pictra_.SaveImageToGallery(png, album, name, {*this, [this](bool saved, const std::string& path)
///     {...}});
template <typename... Args>
class Callback {
 public:
  using Operation = std::function<void(Args...)>;

  Callback() = default;

  /// For an operation whose captures outlive the answer.
  template <std::invocable<Args...> Function>
  Callback(Function operation) : operation_(std::move(operation)) {}

  Callback(const Referable& target, Operation operation)
      : target_(target), operation_(std::move(operation)) {}

  template <typename Target, typename Class, typename... Params>
  Callback(Target& target, void (Class::*method)(Params...))
      : Callback(target, [&target, method](Args... args) { (target.*method)(args...); }) {}

  void Call(Args... args) const {
    if (operation_ && (!target_ || *target_)) operation_(args...);
  }

 private:
  std::optional<Handle<const Referable>> target_;
  Operation operation_;
};

}  // namespace velmix
