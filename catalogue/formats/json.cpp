/*
 * Depth is checked before the parser runs, and the parser's exceptions become error results, so
 * callers see no throw for bad text. The readers rest on one another: `ReadNumber` and `ReadFlag`
 * go through `ReadText`, which goes through `Member`. A missing member therefore turns into null,
 * then into an empty text, and at last into 0 or false.
 */
#include "catalogue/formats/json.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/strings.h"

namespace velmix {
namespace {

const Json& Missing() {
  // A single shared null that lives as long as the program, so the references handed out for
  // absent values never dangle.
  static const Json null;
  return null;
}

// Brackets within strings do not count, and a backslash there skips the next character, so an
// escaped quote does not end the string. Depth 64 passes and the 65th open bracket is refused.
// Surplus closing brackets are ignored here and left for the parser to reject.
bool NestsTooDeeply(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      inString = !inString;
    } else if (inString) {
      if (c == '\\') ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > kDeepestJson) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

Result<Json> ParseJson(std::string_view text) {
  if (NestsTooDeeply(text)) return Error{fmt::format("The JSON text nests more than {} deep", kDeepestJson)};
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& error) {
    return Error{fmt::format("The text is not JSON from byte {} on", error.byte)};
  } catch (const Json::out_of_range&) {
    return Error{"The JSON text holds a number that is too large"};
  }
}

// Bytes that are not valid UTF-8 are replaced, where the default handler would throw.
std::string JsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

const Json& Member(const Json& object, std::string_view key) {
  // `find` gives `end()` for a value that is no object too, so lookups can be chained without
  // checks.
  const auto found = object.find(std::string(key));
  return found == object.end() ? Missing() : *found;
}

const Json& Element(const Json& array, std::size_t index) {
  const auto elements = Elements(array);
  return index < elements.size() ? elements[index] : Missing();
}

std::span<const Json> Elements(const Json& array) {
  if (!array.is_array()) return {};
  return array.get_ref<const Json::array_t&>();
}

std::string ReadText(const Json& object, std::string_view key) {
  const Json& value = Member(object, key);
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_float()) return fmt::format("{}", value.get<double>());
  return value.is_number() || value.is_boolean() ? JsonText(value) : "";
}

int ReadNumber(const Json& object, std::string_view key) {
  using Limits = std::numeric_limits<int>;
  // Truncation comes before the range check: "12.9" gives 12 and "-3.7" gives -3. A NaN fails both
  // comparisons and gives 0, so the cast only sees values that fit.
  const double number = std::trunc(ParseNumber(ReadText(object, key)).value_or(0));
  return number >= Limits::min() && number <= Limits::max() ? static_cast<int>(number) : 0;
}

bool ReadFlag(const Json& object, std::string_view key) {
  // `ReadText` gives nothing for arrays and objects, so they are judged here by whether they have
  // content.
  if (const Json& value = Member(object, key); value.is_structured()) return !value.empty();
  const std::string text = ReadText(object, key);
  return !text.empty() && ToLower(text) != "false";
}

}  // namespace velmix
