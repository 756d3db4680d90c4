#include "bridge/extensions/windows/connector_line.h"

#include <fmt/core.h>

#include <charconv>

#include "platform/windows/system.h"

namespace velmix {
namespace {

/// A disguised byte is this and two hexadecimal digits.
constexpr char kEscape = '^';

}  // namespace

std::string PipeOption::AppPath() const {
  return kPipeFolder + PipeName + (StdMode == kCommandReads ? "_input" : "_output");
}

std::string DisguiseArguments(std::string_view text) {
  std::string result;
  for (const unsigned char byte : text) {
    const bool plain = byte >= ' ' && byte <= '~' && byte != '%' && byte != kEscape;
    result += plain ? std::string(1, static_cast<char>(byte)) : fmt::format("{}{:02X}", kEscape, byte);
  }
  return result;
}

std::string RevealArgument(std::string_view text) {
  std::string result;
  for (std::size_t at = 0; at < text.size(); ++at) {
    unsigned char byte = text[at];
    if (byte == kEscape && at + 2 < text.size()) {
      std::from_chars(&text[at + 1], &text[at + 1] + 2, byte, 16);
      at += 2;
    }
    result += static_cast<char>(byte);
  }
  return result;
}

std::string ScriptThatRuns(std::string_view line) {
  std::string script = "Set objWShell = CreateObject(\"WScript.Shell\")\r\nobjWShell.Run \"";
  for (const wchar_t unit : ToWide(line)) {
    if (unit < ' ' || unit > '~') {
      script += fmt::format("\" & ChrW({}) & \"", static_cast<int>(unit));
    } else {
      script.append(unit == '"' ? 2 : 1, static_cast<char>(unit));
    }
  }
  return script + "\", 0, False";
}

}  // namespace velmix
