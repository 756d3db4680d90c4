#pragma once

#include "engine/color/material.h"

namespace velmix {

/// Applies a material, and remembers the last answer for as long as picture and settings stay the same.
class MaterialCache {
 public:
  const SharedBitmap& Apply(Material& material, const SharedBitmap& source, Engine& engine) {
    Material::Settings settings = material.settings();
    if (source != source_ || settings != settings_) {
      source_ = result_ = nullptr;
      result_ = material.Apply(source, engine);
      source_ = source;
      settings_ = std::move(settings);
    }
    return result_;
  }

 private:
  SharedBitmap source_;
  Material::Settings settings_;
  SharedBitmap result_;
};

}  // namespace velmix
