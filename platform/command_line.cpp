#include "platform/command_line.h"

#include <algorithm>

#include "engine/base/strings.h"

namespace velmix {
namespace {

struct Scan {
  std::vector<std::string> arguments;
  bool quoted = false;
};

Scan ScanCommandLine(std::string_view text) {
  Scan scan;
  bool inArgument = false;
  std::size_t backslashes = 0;
  for (const char c : text) {
    if (IsSpace(c) && !scan.quoted) {
      inArgument = false;
    } else {
      if (!inArgument) scan.arguments.emplace_back();
      inArgument = true;
      std::string& argument = scan.arguments.back();
      if (c == '"') argument.resize(argument.size() - (backslashes + 1) / 2);
      if (c == '"' && backslashes % 2 == 0) {
        scan.quoted = !scan.quoted;
      } else {
        argument += c;
      }
    }
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  return scan;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view text) { return ScanCommandLine(text).arguments; }

bool EndsInsideQuotes(std::string_view text) { return ScanCommandLine(text).quoted; }

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    if (!text.empty()) text += ' ';
    const bool plain =
        !argument.empty() && std::ranges::none_of(argument, [](char c) { return IsSpace(c) || c == '"'; });
    text += plain ? argument : '"' + EscapeForQuotes(argument) + '"';
  }
  return text;
}

std::string EscapeForQuotes(std::string_view text) {
  std::string escaped;
  std::size_t backslashes = 0;
  for (const char c : text) {
    if (c == '"') escaped.append(backslashes + 1, '\\');
    escaped += c;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  return escaped.append(backslashes, '\\');
}

}  // namespace velmix
