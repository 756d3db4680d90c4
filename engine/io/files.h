#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/result.h"

// Files by UTF-8 path. Nothing here throws, and every error names the file and the system's reason.

namespace velmix {

inline constexpr std::size_t kLargestFileRead = std::size_t{1} << 30;

/// True for a regular file, or a link to one.
bool FileExists(const std::string& path);

/// True for a regular file itself, and not for a link to one.
bool IsOwnFile(const std::string& path);
/// True for a folder itself, and not for a link to one.
bool IsOwnFolder(const std::string& path);
/// True if anything has that name: a file, a folder, a pipe, or a link, even one that leads nowhere.
bool AnythingAt(const std::string& path);

/// Fails for a file of more than `maxBytes`, without reading it.
Result<Bytes> ReadFile(const std::string& path, std::size_t maxBytes = kLargestFileRead);

/// Writes under a temporary name and renames, so `path` is either whole or as it was. Makes its folder.
Result<> WriteFile(const std::string& path, ByteView content);

/// The same with the content of the file `from`.
Result<> DuplicateFile(const std::string& from, const std::string& to);

/// Replaces `to`, if it exists, in one step. Both must lie on one file system.
Result<> RenameFile(const std::string& from, const std::string& to);

/// Removes a file, a link or a pipe. One that is not there is no error; others are logged.
void RemoveFile(const std::string& path);

/// Removes a regular file, and leaves anything else of that name alone: a link, which it never follows, a
/// folder, a pipe. For clean-ups, which must remove nothing but the app's own files.
void RemoveOwnFile(const std::string& path);

/// With any missing parents.
Result<> MakeFolder(const std::string& path);

/// A folder of the app's own, whose name nobody else gives, with any missing parents: a link in its place is
/// removed, never followed, so that nothing is written through it.
Result<> MakeOwnFolder(const std::string& path);

/// The text after the last "/".
std::string_view LastSegment(std::string_view path);

}  // namespace velmix
