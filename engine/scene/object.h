#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/placement.h"

namespace velmix {

/// A node of the scene: a named rectangle that owns its components and its children. Later children are drawn
/// over earlier ones. Main thread only.
///
///     Object& card = list.AddChild("Card", Placement::Height(96));
///     card.Add<Box>(kSurface, 12);
class Object final : public Referable {
 public:
  Object(Engine& engine, Object* parent, std::string name);
  ~Object() override;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return active_; }
  /// Active itself, as are all above it. Only such objects are started, updated, drawn and hit.
  bool activeInHierarchy() const { return active_ && (!parent_ || parent_->activeInHierarchy()); }
  void SetActive(bool active);

  /// Ends the object and all below it: they leave the scene and their handles read as empty at once. Their
  /// memory lasts to the end of the frame, so a handler may destroy the object that it belongs to.
  void Destroy();
  void DestroyChildren();

  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Throws if there is no such child.
  Object& child(int index) const { return *children_.at(index); }
  Object& AddChild(std::string name, Placement childPlacement = {});
  /// Makes it the last child of `parent`, with its placement unchanged.
  void SetParent(Object& parent);
  bool IsWithin(const Object& ancestor) const;
  int siblingIndex() const;
  /// The index is clamped to the siblings that there are.
  void SetSiblingIndex(int index);
  /// The first active object of that name in this subtree.
  Object* Find(std::string_view name);

  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// The first component that is a `T`, or null.
  template <typename T>
  T* Get() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  /// The same in this subtree, depth first, active or not.
  template <typename T>
  T* GetInChildren() const {
    T* found = Get<T>();
    for (auto next = children_.begin(); !found && next != children_.end(); ++next) {
      found = (*next)->GetInChildren<T>();
    }
    return found;
  }
  /// The same on this object and those above it.
  template <typename T>
  T* GetInParents() const {
    T* found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParents<T>();
  }
  /// Every `T` in this subtree, in the order of drawing, active or not.
  template <typename T>
  std::vector<T*> GetAllInChildren() const {
    std::vector<T*> found;
    Visit([&](Component& component) {
      if (auto* match = dynamic_cast<T*>(&component)) found.push_back(match);
    });
    return found;
  }
  /// `visit` must not add or remove anything.
  void Visit(const std::function<void(Component&)>& visit) const;

  /// Its size, and its own coordinates' extent, as of the last layout.
  Vec2 size() const { return frame.size(); }
  Rect bounds() const { return Rect::Of({}, size()); }
  /// From its own coordinates, which begin at its top left corner.
  Transform ToParent() const;
  Transform ToScreen() const;

  Placement placement;
  /// Its rectangle in its parent. The layout writes it, every frame.
  Rect frame;
  /// Fades it and all below it.
  float opacity = 1;

 private:
  friend class Component;

  Component& Adopt(std::unique_ptr<Component> component);
  void Release(Component& component);
  void NoteActivity();
  void ExpireAll();

  Engine& engine_;
  Object* parent_;
  std::string name_;
  bool active_ = true;
  bool dying_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
};

/// A template: builds one more instance under `parent`, and returns it.
using Prefab = std::function<Object&(Object& parent)>;

}  // namespace velmix
