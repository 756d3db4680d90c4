/*
 * Reads, writes, renames and removes files, turning the system's error codes into results or log
 * lines. Both writers go through WriteWhole, which fills a temporary file in the target's own
 * folder and then renames it over the target. Of the calls that ask what a path is, FileExists
 * follows links and the others look at the link itself. Streams don't say why they failed, so the
 * code around them clears `errno` first and asks LastError afterwards.
 */
#include "engine/io/files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/partial_files.h"

namespace velmix {
namespace {

namespace fs = std::filesystem;

/// Our paths are UTF-8, which Windows does not assume of a plain string.
fs::path Native(const std::string& path) { return std::u8string(path.begin(), path.end()); }

Error Failure(std::string_view verb, const std::string& path, std::error_code reason) {
  return {fmt::format("Could not {} {}: {}", verb, path, reason.message())};
}

// A stream can fail without setting `errno`, as a read that meets the end early does. EIO then
// stands in, because a code of 0 would pass for success.
std::error_code LastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

/// Lets `fill` write a temporary file beside `path`, which takes that name unless `fill` gives an error.
template <typename Fill>
Result<> WriteWhole(const std::string& path, Fill fill) {
  const fs::path folder = Native(path).parent_path();
  // A bare name such as "a.txt" has an empty parent, the current folder, which needs no creating.
  if (!folder.empty()) {
    if (auto made = MakeFolder(folder.string()); !made) return made;
  }
  const fs::path partial = folder / PartialFileName();

  const std::error_code reason = fill(partial);
  Result<> result = reason ? Failure("write", path, reason) : RenameFile(partial.string(), path);
  // A fill that failed before it made the file is covered too, since removing a missing file is no
  // error.
  if (!result) RemoveFile(partial.string());
  return result;
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_regular_file(Native(path), ignored);
}

bool IsOwnFile(const std::string& path) {
  std::error_code ignored;
  return fs::symlink_status(Native(path), ignored).type() == fs::file_type::regular;
}

bool IsOwnFolder(const std::string& path) {
  std::error_code ignored;
  return fs::symlink_status(Native(path), ignored).type() == fs::file_type::directory;
}

bool AnythingAt(const std::string& path) {
  std::error_code ignored;
  // A status that can't be read has the type `none` and counts as something: only a definite "not
  // found" says that the name is free.
  return fs::symlink_status(Native(path), ignored).type() != fs::file_type::not_found;
}

Result<Bytes> ReadFile(const std::string& path, std::size_t maxBytes) {
  std::error_code reason;
  const auto size = fs::file_size(Native(path), reason);
  if (reason) return Failure("read", path, reason);
  if (size > maxBytes) return Failure("read", path, std::make_error_code(std::errc::file_too_large));

  errno = 0;
  Bytes content(size);
  std::ifstream file(Native(path), std::ios::binary);
  file.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(size));
  // A file that shrank since its size was taken reads short, which is a failure here and not a
  // tail of zeros. One that grew is cut at the old size.
  if (!file) return Failure("read", path, LastError());
  return content;
}

Result<> WriteFile(const std::string& path, ByteView content) {
  return WriteWhole(path, [&](const fs::path& partial) {
    errno = 0;
    std::ofstream file(partial, std::ios::binary);
    file.write(AsText(content).data(), static_cast<std::streamsize>(content.size()));
    // Closed before the check, because buffered bytes may reach the disk only now, and a full disk
    // would otherwise go unnoticed.
    file.close();
    return file ? std::error_code() : LastError();
  });
}

Result<> DuplicateFile(const std::string& from, const std::string& to) {
  // Not `fs::copy_file`, which reports a copy that the disk cut short as an input and output error.
  std::error_code unread;
  Result<> copied = WriteWhole(to, [&](const fs::path& partial) {
    errno = 0;
    std::ifstream source(Native(from), std::ios::binary);
    std::ofstream file(partial, std::ios::binary);
    constexpr std::size_t kChunk = 1 << 20;
    std::vector<char> chunk(kChunk);
    // A file of 2.5 MiB takes three rounds: the third read gets 0.5 MiB and sets the end-of-file
    // bit, and the loop ends once those bytes are written.
    while (source && file) {
      source.read(chunk.data(), kChunk);
      file.write(chunk.data(), source.gcount());
    }
    // Short of the source's end, one side has failed. A write that fails in the last round passes
    // this test and is caught after the close.
    if (!source.eof()) {
      if (!file) return LastError();
      unread = LastError();
      return unread;
    }
    file.close();
    return file ? std::error_code() : LastError();
  });
  // WriteWhole blames every error on `to`, so a failed read is kept aside and reported against
  // `from`.
  if (unread) return Failure("read", from, unread);
  return copied;
}

Result<> RenameFile(const std::string& from, const std::string& to) {
  std::error_code reason;
  fs::rename(Native(from), Native(to), reason);
  if (reason) return Failure("write", to, reason);
  return {};
}

void RemoveFile(const std::string& path) {
  std::error_code reason;
  fs::remove(Native(path), reason);
  if (reason) Log(Failure("remove", path, reason));
}

void RemoveOwnFile(const std::string& path) {
  if (IsOwnFile(path)) RemoveFile(path);
}

Result<> MakeOwnFolder(const std::string& path) {
  if (const std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0) {
    if (auto parent = MakeFolder(path.substr(0, slash)); !parent) return parent;
  }
  std::error_code reason;
  if (fs::is_symlink(fs::symlink_status(Native(path), reason))) fs::remove(Native(path), reason);
  // Errors so far don't matter, such as that of a path that doesn't exist yet. A link that could
  // not be removed is caught by the last check.
  reason.clear();
  fs::create_directory(Native(path), reason);
  if (reason) return Failure("create", path, reason);
  if (!IsOwnFolder(path)) return Failure("create", path, std::make_error_code(std::errc::not_a_directory));
  return {};
}

Result<> MakeFolder(const std::string& path) {
  std::error_code reason;
  fs::create_directories(Native(path), reason);
  if (reason) return Failure("create", path, reason);
  return {};
}

// Without a slash, `rfind` gives npos, and adding 1 wraps to 0, so the whole text is returned.
std::string_view LastSegment(std::string_view path) { return path.substr(path.rfind('/') + 1); }

}  // namespace velmix
