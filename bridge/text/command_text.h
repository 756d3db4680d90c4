#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/host.h"

// A command text is FFmpeg's arguments as one string, which may name folders by placeholders and run over
// several lines. Put every path into it with `Quoted`:
//
//     command.Options = "-i " + Quoted(clip) + " -vn -c copy {PERSISTENT_DATA_PATH}/audio.m4a";

namespace velmix {

inline constexpr std::string_view kPersistentDataPath = "{PERSISTENT_DATA_PATH}";
inline constexpr std::string_view kTemporaryCachePath = "{TEMPORARY_CACHE_PATH}";
inline constexpr std::string_view kStreamingAssetsPath = "{STREAMING_ASSETS_PATH}";

/// `argument` in double quotes, written so that FFmpeg gets exactly it, as one argument: blanks, apostrophes,
/// quotes, backslashes and the names of placeholders included. Only a line break can't be carried, and
/// arrives as a blank. FFmpeg gives a meaning of its own to "-" and "name:" at a path's start, so pass
/// absolute paths.
std::string Quoted(std::string_view argument);

/// False if `Quoted` can't carry the argument unchanged.
bool CanQuote(std::string_view argument);

/// Replaces a placeholder. The folder stays within one argument, whether or not the placeholder was in
/// quotes.
std::string InsertFolder(std::string_view text, std::string_view placeholder, std::string_view folder);

/// Replaces the placeholders of the app data folder and the temporary cache folder.
std::string InsertAppFolders(std::string_view text, const Folders& folders);

/// Each line break becomes one blank, and takes a backslash or "^" before it along.
std::string JoinLines(std::string_view text);

/// Replaces all three placeholders by the folders themselves, and joins the lines.
std::string ExpandCommandText(std::string_view text, const Folders& folders);

/// Splits at white space, and then joins what double quotes, and after them apostrophes, enclose. A word
/// whose own quotes are balanced keeps them.
std::vector<std::string> SplitAndJoinQuoted(std::string_view text);

}  // namespace velmix
