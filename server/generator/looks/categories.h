#pragma once

#include <string_view>
#include <vector>

#include "engine/color/grading.h"
#include "engine/image/bitmap.h"

namespace velmix::looks {

/// Of every bundled strip and cube. The recipes are smooth enough that more would only take room.
inline constexpr int kLookPoints = 25;

struct Look {
  /// Letters, digits and blanks, and unique in the catalogue: the look's files are named after it.
  std::string_view name;
  grading::Recipe recipe;
};

struct Category {
  int id;
  std::string_view name;
  std::string_view description;
  /// The showcase draws from these. It shows the first look's thumbnail under the first four looks, so the
  /// first is a gentle one, and the next three are far apart.
  bool showcased;
  /// The cover, and what the thumbnails show.
  Bitmap (*paintScene)();
  std::vector<Look> looks;
};

/// The bundled catalogue, in the order of the home screen.
const std::vector<Category>& BundledCategories();

}  // namespace velmix::looks
