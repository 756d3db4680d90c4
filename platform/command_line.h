#pragma once

#include <string>
#include <string_view>
#include <vector>

// Arguments as one text. The rules are those by which Windows programs read their command line, so one text
// serves every system: white space separates, double quotes group, and backslashes are ordinary unless they
// stand before a double quote. There each pair gives one, and an odd one makes the quote a plain character.
// Apostrophes mean nothing.

namespace velmix {

std::vector<std::string> SplitCommandLine(std::string_view text);

/// The text that `SplitCommandLine` takes back to `arguments`. Only what needs quotes has them.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

/// `text` as it must be written between double quotes.
std::string EscapeForQuotes(std::string_view text);

/// Whether a double quote is open at the end of `text`.
bool EndsInsideQuotes(std::string_view text);

}  // namespace velmix
