#pragma once

#include <string>

#include "catalogue/looks/template_grid.h"

namespace velmix {

/// Sits on the object of the global `myPhotoPanel`, and knows which of its parts show what.
class CategoryPanel final : public Component {
 public:
  /// The image that carries the grid's `lookUI`, and a second one that shows the same picture without a look.
  Handle<RawImage> picture;
  Handle<RawImage> original;
  /// What both show where there is no thumbnail.
  TexturePtr samplePicture;
  Handle<Text> title;
  /// Rich text.
  Handle<Text> description;

  struct Content {
    std::string name;
    std::string description;
    TexturePtr thumbnail;
    /// Null: the grid reads `subJson`.
    JsonNode templates;
  };

  /// The panel is about to show other templates.
  Signal<> filled;

  /// Leaves the panel hidden: its grid is built when it is shown next.
  void Fill(const Content& content);
  void Open(const Content& content);
  /// Replaces the picture by the larger copy that the cover cache holds at `path`, if it came from `url`,
  /// unless the panel has moved on by then.
  Routine Sharpen(std::string path, std::string url);
};

}  // namespace velmix
