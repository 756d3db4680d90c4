/*
 * Turns command text into arguments and quotes single arguments for such text. Placeholders are
 * replaced by folders, line ends become spaces, and the text is then cut at spaces, with quoted
 * groups joined again. Escaped serves both Quoted and InsertFolder, so folders and arguments
 * follow the same rules inside quotes.
 */
#include "bridge/text/command_text.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "platform/command_line.h"

namespace velmix {
namespace {

/// `text` as it must stand inside double quotes. Closing them around a letter hides a placeholder's name from
/// the rewrite, and changes nothing for FFmpeg.
std::string Escaped(std::string_view text) {
  std::string escaped = EscapeForQuotes(text);
  for (const std::string_view name : {kPersistentDataPath, kTemporaryCachePath, kStreamingAssetsPath}) {
    // The later place is filled first, so that it doesn't shift the earlier one: "abc" becomes
    // "ab"c" and then "a"b"c".
    escaped = ReplaceAll(escaped, name, std::string(name).insert(2, 1, '"').insert(1, 1, '"'));
  }
  return escaped;
}

/// `piece` without the quotes that no backslash precedes.
std::string WithoutQuotes(std::string_view piece, char quote) {
  std::string result;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (piece[i] != quote || (i > 0 && piece[i - 1] == '\\')) result += piece[i];
  }
  return result;
}

bool HasOddQuotes(std::string_view piece, char quote) {
  // The difference in length is the number of unescaped quotes. An odd number means that the piece
  // opens or closes a group.
  return (piece.size() - WithoutQuotes(piece, quote).size()) % 2 == 1;
}

std::vector<std::string> JoinGroups(const std::vector<std::string>& pieces, char quote) {
  std::vector<std::string> joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string group = pieces[i];
    // The pieces "my, big and file" become the one argument my big file. A piece with an even
    // number of quotes is kept as it is, and a group that is never closed runs to the last piece.
    if (i + 1 < pieces.size() && HasOddQuotes(group, quote)) {
      do {
        group += " " + pieces[++i];
      } while (i + 1 < pieces.size() && !HasOddQuotes(pieces[i], quote));
      group = WithoutQuotes(group, quote);
    }
    joined.push_back(std::move(group));
  }
  return joined;
}

}  // namespace

std::string Quoted(std::string_view argument) { return '"' + Escaped(argument) + '"'; }

// JoinLines turns a line break into a space even between quotes, so an argument with one would be
// changed.
bool CanQuote(std::string_view argument) { return !Contains(argument, "\n"); }

std::string InsertFolder(std::string_view text, std::string_view placeholder, std::string_view folder) {
  const bool isPlain = Escaped(folder) == folder && std::ranges::none_of(folder, IsSpace);
  std::string result;
  for (std::size_t at; (at = text.find(placeholder)) != std::string_view::npos;) {
    result += text.substr(0, at);
    // The quotes open in the text so far decide. A placeholder within quotes gets no second pair,
    // which would close the first.
    result += isPlain || EndsInsideQuotes(result) ? Escaped(folder) : Quoted(folder);
    text.remove_prefix(at + placeholder.size());
  }
  return result.append(text);
}

std::string InsertAppFolders(std::string_view text, const Folders& folders) {
  return InsertFolder(InsertFolder(text, kPersistentDataPath, folders.appData), kTemporaryCachePath,
                      folders.temporaryCache);
}

std::string JoinLines(std::string_view text) {
  // Done first, so that the patterns below need to know only one kind of line end.
  std::string joined = ReplaceAll(text, "\r\n", "\n");
  // The continuation marks come before the bare line end, or their "\" or "^" would be left in the
  // text.
  for (const std::string_view lineEnd : {"\\\n", "^\n", "\n"}) joined = ReplaceAll(joined, lineEnd, " ");
  return joined;
}

std::string ExpandCommandText(std::string_view text, const Folders& folders) {
  return InsertFolder(JoinLines(InsertAppFolders(text, folders)), kStreamingAssetsPath, folders.packagedData);
}

std::vector<std::string> SplitAndJoinQuoted(std::string_view text) {
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    // Two spaces in a row leave an empty piece between them. Joining a group puts both spaces
    // back, but a tab comes back as a space.
    if (IsSpace(c)) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  pieces = JoinGroups(JoinGroups(pieces, '"'), '\'');
  // Empty pieces go only after the joining, because within quotes they stand for repeated spaces.
  std::erase_if(pieces, [](const std::string& piece) { return Trim(piece).empty(); });
  return pieces;
}

}  // namespace velmix
