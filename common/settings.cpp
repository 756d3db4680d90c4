#include "common/settings.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <filesystem>

#include "engine/io/files.h"

namespace velmix {
namespace {

constexpr std::size_t kLargestFile = 1 << 20;

struct Refusal {
  unsigned line;
  std::string reason;
};

/// What a text has to be.
struct Form {
  std::string_view expected;
  bool (*accepts)(std::string_view text);
};

bool HasNoBlanks(std::string_view text) {
  return std::ranges::none_of(text, [](unsigned char c) { return c <= ' '; });
}

/// What follows the scheme of a web address. Empty for any other text.
std::string_view AfterScheme(std::string_view url) {
  const bool web = (url.starts_with("http://") || url.starts_with("https://")) && HasNoBlanks(url);
  return web ? url.substr(url.find("//") + 2) : std::string_view();
}

bool IsUrl(std::string_view text) { return !AfterScheme(text).empty() && AfterScheme(text).front() != '/'; }
bool IsHost(std::string_view text) {
  return IsUrl(text) && AfterScheme(text).find_first_of("/?#@") == text.npos;
}
bool IsPath(std::string_view text) { return text.starts_with('/') && HasNoBlanks(text); }
bool IsFolderPath(std::string_view text) { return IsPath(text) && text.ends_with('/'); }

template <int length>
bool HasLength(std::string_view text) {
  return std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }) == length;
}

constexpr Form kUrl{"an address in quotes that begins with http:// or https://", IsUrl};
constexpr Form kHost{
    "a scheme and a host in quotes, without a path or a trailing /, such as \"https://example.org\"", IsHost};
constexpr Form kPath{"a path in quotes that begins with /", IsPath};
constexpr Form kFolderPath{"a path in quotes that begins and ends with /", IsFolderPath};

/// Reads one table, and throws a `Refusal` at what is wrong.
class Section {
 public:
  Section(const toml::table& table, std::initializer_list<std::string_view> known) : table_(table) {
    for (const auto& [key, value] : table) {
      if (std::ranges::find(known, key.str()) != known.end()) continue;
      throw Refusal{key.source().begin.line,
                    fmt::format("unknown name; expected {}", fmt::join(known, " or "))};
    }
  }

  std::optional<Section> Table(std::string_view key, std::initializer_list<std::string_view> known) const {
    const auto* table = Find<toml::table>(key, fmt::format("a section, [{}]", key));
    return table ? std::optional(Section(*table, known)) : std::nullopt;
  }

  bool Flag(std::string_view key, bool otherwise) const {
    const auto* flag = Find<bool>(key, "true or false");
    return flag ? flag->get() : otherwise;
  }

  /// Empty if it is left out.
  std::string OptionalText(std::string_view key, const Form& form) const {
    const auto* text = Find<std::string>(key, form.expected);
    if (text && !form.accepts(text->get())) throw Wrong(*text, key, form.expected);
    return text ? text->get() : "";
  }

  std::string Text(std::string_view key, const Form& form) const {
    if (table_.contains(key)) return OptionalText(key, form);
    throw Refusal{table_.source().begin.line, fmt::format("{} is missing; expected {}", key, form.expected)};
  }

 private:
  static Refusal Wrong(const toml::node& node, std::string_view key, std::string_view expected) {
    return {node.source().begin.line, fmt::format("{}: expected {}", key, expected)};
  }

  template <typename T>
  auto Find(std::string_view key, std::string_view expected) const
      -> decltype(std::declval<const toml::node&>().as<T>()) {
    const toml::node* node = table_.get(key);
    if (node && !node->is<T>()) throw Wrong(*node, key, expected);
    return node ? node->as<T>() : nullptr;
  }

  const toml::table& table_;
};

CatalogueSettings ReadCatalogue(const Section& section) {
  CatalogueSettings catalogue;
  catalogue.catalogueHost = section.Text("host", kHost);
  catalogue.catalogueSeparator = section.Text("separator", {"2 characters in quotes", HasLength<2>});
  catalogue.listServiceSeparator =
      section.Text("list_service_separator", {"11 characters in quotes", HasLength<11>});

  const auto url = [&](const std::string& path) {
    return path.empty() ? path : catalogue.catalogueHost + path;
  };
  catalogue.categoriesUrl = url(section.Text("categories_path", kPath));
  catalogue.fontsUrl = url(section.OptionalText("fonts_path", kPath));
  catalogue.urlServer = url(section.OptionalText("cubes_path", kFolderPath));
  return catalogue;
}

Settings Read(const toml::table& table) {
  const Section file(table, {"catalogue", "store", "ads"});
  Settings settings;
  if (const auto section = file.Table("catalogue", {"host", "separator", "list_service_separator",
                                                    "categories_path", "fonts_path", "cubes_path"})) {
    settings.catalogue = ReadCatalogue(*section);
  }
  if (const auto section = file.Table("store", {"url"}))
    settings.storeUrl = section->OptionalText("url", kUrl);
  if (const auto section = file.Table("ads", {"enabled"}))
    settings.adsEnabled = section->Flag("enabled", true);
  return settings;
}

}  // namespace

Result<Settings> ParseSettings(std::string_view text, const std::string& path) {
  try {
    return Read(toml::parse(text));
  } catch (const toml::parse_error& error) {
    // The parser's own words quote the text, which may be a separator.
    return Error{fmt::format("{}:{}: expected [section] or name = value, each once, with texts in quotes",
                             path, error.source().begin.line)};
  } catch (const Refusal& refusal) {
    return Error{fmt::format("{}:{}: {}", path, refusal.line, refusal.reason)};
  }
}

Result<Settings> LoadSettings(const std::string& path) {
  std::error_code unreadable;
  if (!std::filesystem::exists(path, unreadable) && !unreadable) return Settings{};
  const auto file = ReadFile(path, kLargestFile);
  if (!file) return file.error();
  return ParseSettings(AsText(*file), path);
}

}  // namespace velmix
