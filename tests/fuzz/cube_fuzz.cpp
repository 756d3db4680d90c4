/*
 * Parses the input as a cube table and requires either a refusal with a reason or a table that is
 * whole, finite and fit to become a texture.
 */
#include <cmath>
#include <sstream>

#include "catalogue/cube/cube_texture.h"
#include "tests/fuzz/fuzz.h"

void velmix::Fuzz(std::string_view input) {
  std::istringstream stream{std::string(input)};
  const auto parsed = ParseCube(stream);
  const auto* table = std::get_if<CubeTable>(&parsed);
  if (!table) return Require(!std::get<CubeRefusal>(parsed).reason.empty(), "a refusal says why");

  const int size = table->size;
  Require(size >= kSmallestCube && size <= kLargestCube, "the size is within its limits");
  Require(std::ssize(table->colours) == size * size * size, "the table is whole");
  for (const Rgb& c : table->colours) {
    Require(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b), "colours are finite");
  }
  // The slices lie side by side: a table of size 2 has 8 colours and makes a strip 4 wide and 2
  // high.
  Require(FlipTexture(TextureOf(*table)).size() == Size{size * size, size}, "a table makes a strip");
}
