/*
 * Holds the numbers in a map that is read from the file once, at construction. GetInt looks only
 * at the map, and SetInt rewrites the whole file from it.
 */
#include "engine/io/preferences.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"

namespace velmix {

Preferences::Preferences(std::string path) : path_(std::move(path)) {
  const auto file = ReadFile(path_);
  if (!file) return;
  for (const std::string_view line : Split(AsText(*file), '\n')) {
    const auto fields = Split(line, '=');
    // A line must split into exactly two fields, so "a=1=2" is dropped.
    const auto value = fields.size() == 2 ? ParseInteger(fields[1]) : std::nullopt;
    // If a key appears twice, `emplace` keeps the first value.
    if (value) values_.emplace(fields[0], static_cast<int>(*value));
  }
}

int Preferences::GetInt(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? 0 : found->second;
}

void Preferences::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  std::string text;
  for (const auto& [name, number] : values_) text += fmt::format("{}={}\n", name, number);
  if (auto saved = WriteFile(path_, AsBytes(text)); !saved) Log(saved.error());
}

}  // namespace velmix
