#pragma once

#include "engine/scene/object.h"

namespace velmix::Vantrel::Sample {

/// The `T` on the same object. Using it throws if the scene has left it out.
template <typename T>
Handle<T> Beside(const Component& component) {
  return component.object().Get<T>();
}

}  // namespace velmix::Vantrel::Sample
