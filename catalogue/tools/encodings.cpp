#include "catalogue/tools/encodings.h"

#include <algorithm>

namespace velmix {
namespace {

void AppendInt32(Bytes& stream, std::int32_t number) {
  for (int shift = 0; shift < 32; shift += 8) stream.push_back(static_cast<std::uint8_t>(number >> shift));
}

}  // namespace

std::string ToBase64(ByteView bytes) {
  constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t start = 0; start < bytes.size(); start += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - start);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) group = group << 8 | (i < count ? bytes[start + i] : 0);
    for (std::size_t i = 0; i < 4; ++i) text += i <= count ? kDigits[group >> (18 - 6 * i) & 63] : '=';
  }
  return text;
}

std::optional<Bytes> ToByteArray(std::optional<ByteView> value) {
  if (!value) return std::nullopt;
  constexpr std::uint8_t kStreamHeaderRecord = 0, kPrimitiveArrayRecord = 15, kEndRecord = 11;
  constexpr std::uint8_t kByteType = 2;
  constexpr std::int32_t kArrayId = 1, kNoHeaderId = -1, kMajorVersion = 1, kMinorVersion = 0;

  Bytes stream{kStreamHeaderRecord};
  for (const auto field : {kArrayId, kNoHeaderId, kMajorVersion, kMinorVersion}) AppendInt32(stream, field);
  stream.push_back(kPrimitiveArrayRecord);
  AppendInt32(stream, kArrayId);
  AppendInt32(stream, static_cast<std::int32_t>(value->size()));
  stream.push_back(kByteType);
  stream.insert(stream.end(), value->begin(), value->end());
  stream.push_back(kEndRecord);
  return stream;
}

}  // namespace velmix
