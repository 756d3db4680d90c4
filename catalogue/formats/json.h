#pragma once

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/result.h"

// The tolerant reading of what the content server publishes. Only parsing can fail: whatever is missing or of
// the wrong kind reads as nothing, so a reader needs no checks on its way down.
//
//     for (const Json& track : Elements(Member(list, "data"))) Add(ReadText(track, "Name"));

namespace velmix {

/// Keeps members in their order. To hold one by value, include <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

/// Copying and writing a value recurse, so a text that nests deeper than this is refused.
inline constexpr int kDeepestJson = 64;

Result<Json> ParseJson(std::string_view text);

/// In the compact form, without blanks or line breaks.
std::string JsonText(const Json& value);

/// These point into their argument, and give null for what is not there.
const Json& Member(const Json& object, std::string_view key);
const Json& Element(const Json& array, std::size_t index);
/// None for anything but an array.
std::span<const Json> Elements(const Json& array);

/// A string's characters, a number in its shortest form, "true" or "false". Empty for anything else.
std::string ReadText(const Json& object, std::string_view key);

/// The member's text as a decimal number, truncated towards zero. 0 if it does not parse or fit.
int ReadNumber(const Json& object, std::string_view key);

/// Clear for false, null, "false" in any letter case, and what is empty or missing. Anything else is set,
/// even the number 0: servers rely on that.
bool ReadFlag(const Json& object, std::string_view key);

}  // namespace velmix
