#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace velmix {

/// What a target does with one input. Each program defines it once.
void Fuzz(std::string_view input);

/// Ends the run, which keeps the input, unless the promise holds.
inline void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", promise);
  std::abort();
}

}  // namespace velmix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmix::Fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
