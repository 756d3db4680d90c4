#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace velmix {

/// The name of a variable, with its type: `inline constexpr Key<float> kMinLength{"minLength"};`
template <typename T>
struct Key {
  std::string_view name;
};

/// A field of a graph action: either a value of its own, or bound to a variable by `Variables::Bind`.
template <typename T>
class Var {
 public:
  Var() = default;
  template <typename U>
  requires std::is_convertible_v<U, T> Var(U value) : cell_(std::make_shared<T>(std::move(value))) {}

  T& operator*() const { return *cell_; }
  T* operator->() const { return cell_.get(); }

 private:
  friend class Variables;

  std::shared_ptr<T> cell_ = std::make_shared<T>();
};

/// Named values: the engine's globals, and each graph's own. Main thread only. A variable that was never set
/// reads as its type's zero. Using one name with two types throws.
class Variables {
 public:
  template <typename T>
  bool Has(Key<T> key) const {
    return cells_.contains(key.name);
  }

  template <typename T>
  T Get(Key<T> key) const {
    const auto found = cells_.find(key.name);
    return found == cells_.end() ? T{} : *As<T>(found->second, key.name);
  }

  template <typename T>
  void Set(Key<T> key, std::type_identity_t<T> value) {
    *Bind(key) = std::move(value);
  }

  template <typename T>
  Var<T> Bind(Key<T> key) {
    auto found = cells_.find(key.name);
    if (found == cells_.end())
      found = cells_.emplace(key.name, Cell{&typeid(T), std::make_shared<T>()}).first;
    Var<T> var;
    var.cell_ = As<T>(found->second, key.name);
    return var;
  }

 private:
  struct Cell {
    const std::type_info* type;
    std::shared_ptr<void> value;
  };

  template <typename T>
  static std::shared_ptr<T> As(const Cell& cell, std::string_view name) {
    if (*cell.type != typeid(T)) throw std::logic_error(std::string(name) + " has another type");
    return std::static_pointer_cast<T>(cell.value);
  }

  std::map<std::string, Cell, std::less<>> cells_;
};

}  // namespace velmix
