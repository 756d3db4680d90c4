/*
 * Keeps the scene tree's ownership and state in step. A parent's child list owns each object below
 * it, so moving, reordering and destroying all take the owning pointer out of that list and then
 * hand it to its next owner. Changes of activity or parent are passed down the whole subtree,
 * where each component compares them with what it was last told.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/engine.h"

namespace velmix {
namespace {

template <typename T>
auto PositionOf(const T& item, std::vector<std::unique_ptr<T>>& list) {
  return std::ranges::find(list, &item, &std::unique_ptr<T>::get);
}

// `item` must be in `list`, as the position found is dereferenced unchecked. The returned pointer
// keeps the item alive once its slot is erased.
template <typename T>
std::unique_ptr<T> Extract(const T& item, std::vector<std::unique_ptr<T>>& list) {
  const auto position = PositionOf(item, list);
  auto owner = std::move(*position);
  list.erase(position);
  return owner;
}

}  // namespace

Object::Object(Engine& engine, Object* parent, std::string name)
    : engine_(engine), parent_(parent), name_(std::move(name)) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
  if (std::exchange(active_, active) == active) return;
  NoteActivity();
  engine_.RequestFrame();
}

void Object::Destroy() {
  if (!alive() || std::exchange(dying_, true)) return;
  // Components hear of it before anything expires, so their callbacks can still use handles into
  // the subtree. A nested `Destroy` of this object returns above.
  for (Component* component : GetAllInChildren<Component>()) component->NoteDestruction();
  ExpireAll();
  engine_.Bury(Extract(*this, parent_->children_));
}

void Object::DestroyChildren() {
  // Copied first, because each `Destroy` erases from `children_`.
  std::vector<Object*> doomed;
  for (const auto& child : children_) doomed.push_back(child.get());
  for (Object* child : doomed) child->Destroy();
}

Object& Object::AddChild(std::string name, Placement childPlacement) {
  Object& child = *children_.emplace_back(std::make_unique<Object>(engine_, this, std::move(name)));
  child.placement = childPlacement;
  if (!alive()) child.Expire();
  engine_.RequestFrame();
  return child;
}

void Object::SetParent(Object& parent) {
  if (&parent == parent_ || !alive()) return;
  // `IsWithin` also holds for the object itself, so this rules out every move that would close the
  // tree into a loop.
  if (!parent.alive() || parent.IsWithin(*this)) throw std::logic_error(name_ + " can't move there");
  parent.children_.push_back(Extract(*this, parent_->children_));
  parent_ = &parent;
  // Comes after the new parent is set, since activity is worked out through `parent_`.
  NoteActivity();
  engine_.RequestFrame();
}

bool Object::IsWithin(const Object& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

int Object::siblingIndex() const {
  return parent_ ? static_cast<int>(PositionOf(*this, parent_->children_) - parent_->children_.begin()) : 0;
}

void Object::SetSiblingIndex(int index) {
  if (!parent_ || !alive()) return;
  auto self = Extract(*this, parent_->children_);
  // Clamped after the object has left the list: among four children, index 9 becomes 3, the end.
  index = std::clamp(index, 0, parent_->childCount());
  parent_->children_.insert(parent_->children_.begin() + index, std::move(self));
}

Object* Object::Find(std::string_view name) {
  // An inactive object hides its whole subtree from the search.
  if (!active_) return nullptr;
  if (name_ == name) return this;
  for (const auto& child : children_) {
    if (Object* found = child->Find(name)) return found;
  }
  return nullptr;
}

void Object::Visit(const std::function<void(Component&)>& visit) const {
  for (const auto& component : components_) visit(*component);
  for (const auto& child : children_) child->Visit(visit);
}

Transform Object::ToParent() const {
  if (placement.rotation == 0 && placement.scale == Vec2{1, 1}) return Transform::Translation(frame.origin());
  const Vec2 pivot = size() * placement.pivot;
  // Applied from right to left: pivot to the origin, scale, rotate, move into the parent. With
  // size 100 by 40, a centred pivot, frame origin (10, 20) and scale 2, the corner (0, 0) lands at
  // (-40, 0).
  return Transform::Translation(frame.origin() + pivot) * Transform::Rotation(placement.rotation) *
         Transform::Scaling(placement.scale) * Transform::Translation(pivot * -1);
}

Transform Object::ToScreen() const { return parent_ ? parent_->ToScreen() * ToParent() : ToParent(); }

Component& Object::Adopt(std::unique_ptr<Component> component) {
  component->object_ = this;
  // What is added to a dead object is born expired, so handles to it read as empty too.
  if (!alive()) component->Expire();
  engine_.RequestFrame();
  return *components_.emplace_back(std::move(component));
}

void Object::Release(Component& component) { engine_.Bury(Extract(component, components_)); }

void Object::NoteActivity() {
  // Works on a list taken beforehand, so callbacks may change the tree meanwhile.
  for (Component* component : GetAllInChildren<Component>()) component->NoteActivity();
}

void Object::ExpireAll() {
  Expire();
  for (const auto& component : components_) component->Expire();
  for (const auto& child : children_) child->ExpireAll();
}

}  // namespace velmix
