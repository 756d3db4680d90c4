/*
 * Puts arbitrary text through the expansion, quoting and splitting of commands, and requires that
 * quoted text comes back as one unchanged argument.
 */
#include "bridge/text/command_text.h"
#include "platform/command_line.h"
#include "tests/fuzz/fuzz.h"

void velmix::Fuzz(std::string_view input) {
  using Arguments = std::vector<std::string>;
  const std::string text(input);
  // The quotes, spaces and final backslash would split or join arguments if a folder were inserted
  // as it is.
  const Folders folders{.appData = "/Ann's \"own\" data", .temporaryCache = "/cache\\"};
  const auto split = [&](const std::string& command) {
    return SplitCommandLine(ExpandCommandText(command, folders));
  };

  // The results are dropped, as any text may be split in any way. These calls just have to return.
  split(text);
  SplitAndJoinQuoted(text);
  Require(SplitCommandLine("a \"" + EscapeForQuotes(text) + "\" b") == Arguments{"a", text, "b"},
          "what is escaped arrives unchanged");

  const Arguments arguments = split("-i " + Quoted(text) + " {PERSISTENT_DATA_PATH}/out");
  Require(arguments.size() == 3 && arguments[2] == folders.appData + "/out", "no path changes a command");
  Require(!CanQuote(text) || arguments[1] == text, "a quoted path arrives unchanged");
}
