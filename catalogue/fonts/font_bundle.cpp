/*
 * Unpacks the fonts of a ZIP archive that is held in memory, within limits on their number and
 * size. ReadFontBundle passes over entries that FontNameOf gives no name and has Unpack read the
 * others in chunks. The first error discards the fonts read so far.
 */
#include "catalogue/fonts/font_bundle.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/base/strings.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Entry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

Archive Open(ByteView zip) {
  // The 0 tells libzip not to free the data, so the caller's bytes must outlive the archive.
  zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, nullptr);
  Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
  // An opened archive owns its source; after a failure it is still ours to free.
  if (!archive) zip_source_free(source);
  return archive;
}

/// Counts what comes out: the size in the entry's header is only a claim.
Result<Bytes> Unpack(zip_t* archive, zip_uint64_t index, std::size_t maxBytes) {
  const Entry entry(zip_fopen_index(archive, index, 0), zip_fclose);
  Bytes bytes;
  std::array<std::uint8_t, 1 << 15> chunk{};
  while (entry) {
    const zip_int64_t count = zip_fread(entry.get(), chunk.data(), chunk.size());
    if (count < 0) break;
    if (count == 0) return bytes;
    // bytes never grows beyond maxBytes, so the subtraction can't wrap around. The check comes
    // before the insertion, so an excess chunk is never stored.
    if (static_cast<std::size_t>(count) > maxBytes - bytes.size())
      return Error{"The font bundle is too large"};
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
  }
  return Error{"The font bundle is damaged"};
}

}  // namespace

std::optional<std::string> FontNameOf(std::string_view path) {
  constexpr std::size_t kExtensionLength = 4;
  const std::string_view file = LastSegment(path);
  const std::string lower = ToLower(file);
  // Only the comparison ignores case: "Serif.TTF" is listed as "Serif". Refusing a leading dot
  // also rules out an empty name.
  if (file.starts_with('.') || !(lower.ends_with(".ttf") || lower.ends_with(".otf"))) return std::nullopt;
  return std::string(file.substr(0, file.size() - kExtensionLength));
}

Result<std::vector<FontFile>> ReadFontBundle(ByteView zip, const FontBundleLimits& limits) {
  const Archive archive = Open(zip);
  if (!archive) return Error{"The font bundle does not open"};

  std::vector<FontFile> fonts;
  std::size_t room = limits.bytesInAll;
  const auto entries = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));
  for (zip_uint64_t i = 0; i < entries; ++i) {
    const char* path = zip_get_name(archive.get(), i, 0);
    auto name = path ? FontNameOf(path) : std::nullopt;
    if (!name) continue;
    if (fonts.size() == limits.fonts) return Error{"The font bundle holds too many fonts"};
    // The limit shrinks as fonts are added: with the defaults, 100 MiB already unpacked leaves 28
    // MiB for the next font, not 32.
    auto bytes = Unpack(archive.get(), i, std::min(room, limits.bytesPerFont));
    if (!bytes) return bytes.error();
    room -= bytes->size();
    fonts.push_back({std::move(*name), std::move(*bytes)});
  }
  if (fonts.empty()) return Error{"The font bundle holds no fonts"};
  return fonts;
}

}  // namespace velmix
