#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Operations on UTF-8 text. None depends on the locale, and white space and letter case are ASCII's.

namespace velmix {

constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);

/// `from` must not be empty.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Empty pieces are kept. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// The whole text as a decimal number, with an optional sign and white space around it.
std::optional<std::int64_t> ParseInteger(std::string_view text);

/// The same with a fraction after "." and an exponent. Only finite numbers parse.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace velmix
