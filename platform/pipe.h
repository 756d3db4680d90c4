#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

namespace velmix {

/// Our end of a one-way stream of bytes to or from another program. One thread opens, uses and closes it, and
/// any thread may `Release` it, so no wait here can hold up a stop. Destroying it closes it.
class Pipe {
 public:
  virtual ~Pipe() = default;

  /// Waits for bytes and says how many came. 0 is the end of the stream.
  virtual Result<std::size_t> Read(std::span<std::uint8_t> buffer) = 0;

  /// Waits until the pipe has taken all of `bytes`. A reader that has gone is an error, never a signal.
  virtual Result<> Write(ByteView bytes) = 0;

  /// Ends the wait that is under way and all later ones. From then on `Read` gives what has already arrived
  /// and then 0, and whatever else would have to wait fails.
  virtual void Release() = 0;

  /// A program that reads sees the end of the stream after the last byte written. Harmless to repeat.
  virtual void Close() = 0;
};

/// A pipe that the other program opens by its path, as it would a file. The path goes when the pipe closes.
class NamedPipe : public Pipe {
 public:
  enum class Direction { kWeWrite, kWeRead };

  virtual const std::string& path() const = 0;

  /// Call it before reading or writing. It may wait until the other program has opened its end. A released
  /// pipe still opens if that takes no waiting, so that what was written into it can be read.
  virtual Result<> Open() = 0;
};

/// Makes a pipe of the system at `path`, which must be new. Only this user can open it. `bufferBytes` is a
/// wish: a system may grant less.
Result<std::unique_ptr<NamedPipe>> MakeNamedPipe(const std::string& path, NamedPipe::Direction direction,
                                                 std::size_t bufferBytes);

/// Reads until `buffer` is full or the stream ends, and says how many bytes came.
Result<std::size_t> ReadFully(Pipe& pipe, std::span<std::uint8_t> buffer);

/// The rest of the stream. A failure ends it.
std::string ReadToEnd(Pipe& pipe);

}  // namespace velmix
