#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/pipe.h"
#include "platform/url_opener.h"

// What only Windows has, without <windows.h> and its macros. Texts are UTF-8 unless they are wide.

namespace velmix {

/// What the path of every named pipe of this machine begins with.
inline constexpr const char* kPipeFolder = R"(\\.\pipe\)";

std::wstring ToWide(std::string_view text);
std::string FromWide(std::wstring_view text);

/// The path of a file that exists, in its short form if it is not ASCII and the volume keeps such names.
std::string AsciiPath(const std::string& path);

/// The line that started this program.
std::string OwnCommandLine();

/// Opens a pipe that another program serves. Does not wait for it to appear.
Result<std::unique_ptr<Pipe>> ConnectToPipe(const std::string& path, NamedPipe::Direction direction);

/// Makes an empty file that goes with the result, or with this program, however that ends.
Result<std::shared_ptr<void>> HoldMarkerFile(const std::string& path);

/// Opens an address or a file through the shell. A failure is logged.
class ShellOpener final : public UrlOpener {
 public:
  void Open(const std::string& url) override;
};

}  // namespace velmix
