#pragma once

#include <chrono>
#include <string>
#include <string_view>

// What the script launcher and "NamedPipeConnecter.exe" agree on. The connector's arguments are
//
//     COUNT READY_MARKER [BLOCK_SIZE BUFFER_SIZE PIPE_NAME STD_MODE]... PROGRAM [ARGUMENT]...
//
// The ready marker appears once the pipes are served, and goes with the connector. The program starts when
// the app has opened all its pipes. A file of the marker's name plus ".exit" ends both.

namespace velmix {

struct PipeOption {
  enum Mode { kCommandWrites, kStandardOutput, kStandardError, kCommandReads };

  /// The path that the app opens.
  std::string AppPath() const;

  /// In bytes. A block size of -1 leaves it to the connector.
  int BlockSize = -1;
  int BufferSize = 1024;
  std::string PipeName;
  int StdMode = kCommandWrites;
};

/// How long either side waits for the other to appear.
inline constexpr std::chrono::seconds kConnectorPatience(20);
/// How long the program has to close its files after "q".
inline constexpr std::chrono::seconds kConnectorGrace(8);
/// The connector ends the program's standard error with a line of this and the exit code.
inline constexpr std::string_view kExitCodeLine = " NamedPipeConnecter: exit code ";

/// The script host expands "%NAME%" in the line that it runs, and has no way to escape it. Nor does it read
/// the script as UTF-8. So percent signs, line breaks and all outside ASCII travel in disguise.
std::string DisguiseArguments(std::string_view text);
std::string RevealArgument(std::string_view text);

/// A script that runs `line` hidden. It is plain ASCII, which reads the same in every code page.
std::string ScriptThatRuns(std::string_view line);

}  // namespace velmix
