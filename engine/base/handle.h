#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace velmix {

/// Something that handles can point at.
class Referable {
 public:
  Referable() = default;
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;
  virtual ~Referable() { Expire(); }

  bool alive() const { return *alive_; }

 protected:
  /// Empties every handle, ahead of the destructor.
  void Expire() { *alive_ = false; }

 private:
  template <typename T>
  friend class Handle;

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// A reference that reads as empty once its target is destroyed. Hold one wherever a reference outlives
/// the frame. It may be copied on any thread, but read on the main thread only.
///
///     if (auto* text = label_.get()) text->text = "Done";  // the label is optional, or may have gone
///     label_->text = "Done";                               // it has to be there: throws if it is not
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T& target) : target_(&target), alive_(static_cast<const Referable&>(target).alive_) {}
  Handle(T* target) {
    if (target) *this = Handle(*target);
  }

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!get()) throw std::logic_error("an object is missing or has been destroyed");
    return *target_;
  }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

 private:
  T* target_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

}  // namespace velmix
