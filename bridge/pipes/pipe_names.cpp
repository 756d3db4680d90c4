/*
 * Gives each pipe a fresh random name and makes its file in a given folder.
 */
#include "bridge/pipes/pipe_names.h"

#include <fmt/core.h>

#include <random>

#include "bridge/command_back_end.h"
#include "bridge/ffmpeg_command.h"

namespace velmix {

std::string NewGuid() {
  std::random_device random;
  // Keeps the highest `count` bits, so bits(12) is at most fff. The count must be 1 to 32, as a
  // shift by 32 is undefined.
  const auto bits = [&](int count) { return random() >> (32 - count); };
  // The 4 marks a random GUID, and 0x8000 keeps the fourth group within 8000 to bfff.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", bits(32), bits(16), bits(12),
                     0x8000 | bits(14), bits(16), bits(32));
}

std::string NewPipeName() { return "Vantrel_" + NewGuid(); }

Result<std::unique_ptr<NamedPipe>> MakePipeFile(const FfmpegCommand& command, const std::string& folder,
                                                NamedPipe::Direction direction) {
  constexpr std::size_t kBufferBytes = 1 << 20;
  const std::string path = folder + "/" + NewPipeName();
  if (direction == NamedPipe::Direction::kWeRead && command.CommandImp())
    command.CommandImp()->leftovers->Add(path);
  return MakeNamedPipe(path, direction, kBufferBytes);
}

}  // namespace velmix
