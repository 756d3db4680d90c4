#pragma once

#include <string>
#include <string_view>

#include "engine/image/bitmap.h"

namespace velmix::bench {

/// A picture that is as much work as a photograph: many hues, smooth light, edges, fine texture and sensor
/// noise. Flat test patterns flatter both caches and encoders.
Bitmap PhotographicFrame(Size size = {1920, 1080});

/// A teal-and-orange look as a strip. `CubeText` makes a ".cube" file of it.
Bitmap FilmLook(int points = 33);

/// The settings that point the app at a catalogue server that signs with the separators "ab" and
/// "abcdefghijk".
std::string CatalogueSettings(std::string_view catalogueHost);

/// A new folder, removed with all it holds.
class Scratch {
 public:
  Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch();

  const std::string& path() const { return path_; }
  /// Returns the file's path. Throws on failure.
  std::string Write(std::string_view name, ByteView content) const;

 private:
  std::string path_;
};

}  // namespace velmix::bench
