/*
 * Copies the packaged files that an FFmpeg argument names into the temporary cache, and rewrites
 * the argument to lead there. The argument is brought to its placeholder form and made into a
 * pattern, which is matched against each path in the package's index. Matches are copied one after
 * the other, and a copy whose digest is right is kept. DeleteAssets gathers the files written, for
 * ExecuteDeleteAssets to remove later.
 */
#include "bridge/packaged_files.h"

#include <algorithm>

#include "bridge/text/command_text.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/web.h"
#include "platform/digest.h"

namespace velmix {
namespace {

/// The argument with "*" for each printf conversion. One with a width, such as "%03d", is none here.
std::string SearchPattern(std::string_view argument) {
  constexpr std::string_view kFlags = "0# +-", kLetters = "diouxXfeEgGcspn%";
  std::string pattern;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    // Flags are skipped and the next character decides. "%d" stops at the d and becomes "*", while
    // "%03d" stops at the 3, which is no conversion letter, so its characters are kept as they
    // are.
    const std::size_t letter = argument[i] == '%' ? argument.find_first_not_of(kFlags, i + 1) : argument.npos;
    if (letter != argument.npos && kLetters.find(argument[letter]) != kLetters.npos) {
      pattern += '*';
      i = letter;
    } else {
      pattern += argument[i];
    }
  }
  return pattern;
}

// Looks for the literal parts of the pattern in order, each after the end of the one before.
// Neither end is anchored: "a*c" matches "xabcx", and an empty pattern matches every text.
bool MatchesAnywhere(std::string_view pattern, std::string_view text) {
  for (const std::string_view literal : Split(pattern, '*')) {
    const std::size_t at = text.find(literal);
    if (at == std::string_view::npos) return false;
    text.remove_prefix(at + literal.size());
  }
  return true;
}

// Compares whole parts of the path, so "a/../b" counts and "a..b/c" does not.
bool LeadsUpwards(std::string_view path) { return std::ranges::count(Split(path, '/'), "..") > 0; }

// A file that can't be read counts as a wrong copy.
bool HasDigest(const std::string& path, const std::string& digest) {
  const auto content = ReadFile(path);
  return content && HexDigest(DigestKind::kSha256, *content) == digest;
}

}  // namespace

std::string PackagedCopyFolder(const Folders& folders) { return folders.temporaryCache + "/Vantrel_temp"; }

std::string WithPackagedPlaceholder(std::string_view text, const Folders& folders) {
  if (folders.packagedData.empty()) return std::string(text);
  return ReplaceAll(text, folders.packagedData, kStreamingAssetsPath);
}

Routine StreamingAssetsCopyPathClass::StreamingAssetsCopyPath(Engine& engine, std::string path) {
  const Folders& folders = engine.folders();
  const std::string argument =
      ReplaceAll(ReplaceAll(WithPackagedPlaceholder(path, folders), "\"", ""), "'", "");
  const std::string pattern = SearchPattern(argument);

  auto reading = engine.web().Get("file://" + folders.packagedData + "/_Vantrel_files.txt");
  const Result<Bytes> index = co_await reading;
  // An index that can't be read is treated as empty: nothing is copied, but the argument is still
  // rewritten.
  if (!index) Log(index.error());
  const std::string lines = index ? ReplaceAll(AsText(*index), "\r\n", "\n") : "";

  for (const std::string_view line : Split(lines, '\n')) {
    const auto fields = Split(line, '\t');
    // This also skips the empty piece after a final line end.
    if (fields.size() != 2) continue;
    const std::string relativePath = ReplaceAll(fields[1], "\\", "/");
    if (!MatchesAnywhere(pattern, std::string(kStreamingAssetsPath) + relativePath)) continue;
    // A ".." part could put the target outside the copy folder.
    if (LeadsUpwards(relativePath)) {
      LogWarning("The packaged file {} lies outside the package", relativePath);
      continue;
    }
    auto copying = Copy(engine, relativePath, std::string(fields[0]));
    co_await copying;
  }
  // The added "/" matches the one in Copy. For the index path "/a.mp4" both give
  // "Vantrel_temp//a.mp4".
  PathInStreamingAssetsCopy = ReplaceAll(argument, kStreamingAssetsPath, PackagedCopyFolder(folders) + "/");
}

Routine StreamingAssetsCopyPathClass::Copy(Engine& engine, std::string relativePath, std::string digest) {
  const std::string target = PackagedCopyFolder(engine.folders()) + "/" + relativePath;
  if (FileExists(target)) {
    // Reading and hashing a whole file may take long, so it is done away from the main thread, on
    // captured copies of both strings.
    auto checking = engine.InBackground([target, digest] { return HasDigest(target, digest); });
    if (co_await checking) co_return;
    // A wrong copy goes first, so that a failed read below leaves no file rather than a wrong one.
    RemoveFile(target);
  }

  auto reading = engine.web().Get("file://" + engine.folders().packagedData + relativePath);
  const Result<Bytes> content = co_await reading;
  // A failed read and a failed write end in the same log branch. Only a file written here is
  // recorded, so a copy that was already right is not deleted later.
  if (const Result<> written = content ? WriteFile(target, *content) : content.error()) {
    DeleteAssets.push_back(target);
  } else {
    Log(written.error());
  }
}

void StreamingAssetsCopyPathClass::ExecuteDeleteAssets() {
  for (const std::string& path : DeleteAssets) RemoveFile(path);
  DeleteAssets.clear();
}

}  // namespace velmix
