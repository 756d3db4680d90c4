/*
 * Turns the text of a TOML file into settings, or into an error that names the path and line.
 * LoadSettings reads the file and hands its text to ParseSettings, which parses it and has Read go
 * through the sections. Each table is wrapped in a Section, which throws a Refusal at the first
 * unknown name, missing text, wrong type or text that its Form does not accept. ParseSettings
 * catches that and adds the path. The predicates judge addresses by their spelling alone, without
 * a lookup.
 */
#include "common/settings.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/base/strings.h"
#include "engine/io/files.h"
#include "engine/io/web.h"

namespace velmix {
namespace {

constexpr std::size_t kLargestFile = 1 << 20;

// Thrown while a table is read and caught in ParseSettings. The reason says what was expected and
// leaves out the value found.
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
  // Taken as signed characters, the bytes of non-ASCII letters would be negative and pass for
  // blanks.
  return std::ranges::none_of(text, [](unsigned char c) { return c <= ' '; });
}

/// What follows the scheme of a web address. Empty for any other text.
std::string_view AfterScheme(std::string_view url) {
  return IsWebAddress(url) && HasNoBlanks(url) ? url.substr(url.find("//") + 2) : std::string_view();
}

/// A web address as the app uses it, with its scheme in lower case: web addresses take either, but not every
/// program that opens one does.
std::string WithLowerScheme(const std::string& url) {
  const std::size_t end = url.find("://");
  return end == url.npos ? url : ToLower(std::string_view(url).substr(0, end)) + url.substr(end);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

/// Digits, and no more than `most` as a number.
bool IsNumber(std::string_view text, int most) {
  // The checks come before ParseInteger because its result is used without a test: by then the
  // text is one to five digits, at most 99999. Leading zeros count, so "00080" passes and "000080"
  // does not.
  return !text.empty() && text.size() <= 5 && std::ranges::all_of(text, IsDigit) &&
         *ParseInteger(text) <= most;
}

bool IsIpv4(std::string_view text) {
  const auto parts = Split(text, '.');
  return parts.size() == 4 && std::ranges::all_of(parts, [](std::string_view part) {
           return part.size() <= 3 && IsNumber(part, 255);
         });
}

/// Eight groups of up to four hexadecimal digits, or fewer around one "::", the last two perhaps as an IPv4
/// address.
bool IsIpv6(std::string_view text) {
  const std::size_t gap = text.find("::");
  // Searching from the next character also refuses ":::", where the two gaps overlap.
  if (gap != text.npos && text.find("::", gap + 1) != text.npos) return false;
  // Counts the 16-bit groups on one side of the gap, or gives nothing if one is malformed. An
  // empty side counts 0, which lets "::" and "::1" through.
  const auto groupsIn = [](std::string_view side, bool last) -> std::optional<int> {
    if (side.empty()) return 0;
    const auto groups = Split(side, ':');
    int count = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (last && i + 1 == groups.size() && IsIpv4(groups[i])) {
        // An IPv4 address has 32 bits and so fills two groups.
        count += 2;
      } else if (!groups[i].empty() && groups[i].size() <= 4 && std::ranges::all_of(groups[i], IsHexDigit)) {
        ++count;
      } else {
        return std::nullopt;
      }
    }
    return count;
  };
  if (gap == text.npos) return groupsIn(text, true) == 8;
  const auto before = groupsIn(text.substr(0, gap), false);
  const auto after = groupsIn(text.substr(gap + 2), true);
  return before && after && *before + *after <= 7;
}

/// Labels of letters, digits, underscores and inner hyphens, as the name system takes them: its resolvers
/// take an underscore anywhere in a label, and container set-ups name their hosts so. Bytes beyond ASCII are
/// taken for letters of an international name.
bool IsHostName(std::string_view text) {
  constexpr std::size_t kLongestName = 253, kLongestLabel = 63;
  // One final dot, as in "example.org.", is accepted and not counted in the length, but an IPv4
  // address may not carry it.
  const bool rooted = text.ends_with('.');
  if (rooted) text.remove_suffix(1);
  if (text.empty() || text.size() > kLongestName) return false;
  const auto labels = Split(text, '.');
  const bool fits = std::ranges::all_of(labels, [&](std::string_view label) {
    const auto isLabelChar = [](char c) {
      return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
             static_cast<unsigned char>(c) >= 0x80;
    };
    return !label.empty() && label.size() <= kLongestLabel && !label.starts_with('-') &&
           !label.ends_with('-') && std::ranges::all_of(label, isLabelChar);
  });
  // A name whose last label is a number would be read as an address.
  return fits && (!std::ranges::all_of(labels.back(), IsDigit) || (IsIpv4(text) && !rooted));
}

/// A host, and perhaps a port of 1 to 65535.
bool IsAuthority(std::string_view text) {
  std::string_view host = text;
  if (text.starts_with('[')) {
    const std::size_t end = text.find(']');
    if (end == text.npos || !IsIpv6(text.substr(1, end - 1))) return false;
    // The brackets stay part of the host, so that "[::1]:8080" leaves ":8080" as the port.
    host = text.substr(0, end + 1);
  } else {
    host = text.substr(0, text.find(':'));
    if (!IsHostName(host)) return false;
  }
  const std::string_view port = text.substr(host.size());
  // The second IsNumber call rules out port 0 in any spelling, such as "00". A colon without
  // digits is refused too.
  return port.empty() ||
         (port.starts_with(':') && IsNumber(port.substr(1), 65535) && !IsNumber(port.substr(1), 0));
}

bool IsUrl(std::string_view text) {
  const std::string_view rest = AfterScheme(text);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  authority.remove_prefix(authority.find('@') == authority.npos ? 0 : authority.find('@') + 1);
  return IsAuthority(authority);
}
bool IsHost(std::string_view text) {
  // Paths that begin with / are appended to the host as they are, so a trailing / here would be
  // doubled.
  return IsUrl(text) && AfterScheme(text).find_first_of("/?#@") == text.npos;
}
bool IsPath(std::string_view text) { return text.starts_with('/') && HasNoBlanks(text); }
bool IsFolderPath(std::string_view text) { return IsPath(text) && text.ends_with('/'); }

template <int length>
bool HasLength(std::string_view text) {
  // Counts UTF-8 characters, not bytes, by skipping continuation bytes: "é" is two bytes but has
  // length 1.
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
  // Refusing unknown names keeps a misspelt optional one from being passed over in favour of its
  // default. The section only refers to the table, which has to outlive it.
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
    // A name that is present goes through its form even if its text is empty, so `separator = ""`
    // is refused as wrong, not as missing. A missing one is reported at the line where its section
    // starts.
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
    // Null means that the name was left out. A value of another type throws, so callers need not
    // tell the two apart.
    const toml::node* node = table_.get(key);
    if (node && !node->is<T>()) throw Wrong(*node, key, expected);
    return node ? node->as<T>() : nullptr;
  }

  const toml::table& table_;
};

CatalogueSettings ReadCatalogue(const Section& section) {
  CatalogueSettings catalogue;
  catalogue.catalogueHost = WithLowerScheme(section.Text("host", kHost));
  catalogue.catalogueSeparator = section.Text("separator", {"2 characters in quotes", HasLength<2>});
  catalogue.listServiceSeparator =
      section.Text("list_service_separator", {"11 characters in quotes", HasLength<11>});

  // Needs catalogueHost to be set already. An optional path that was left out stays empty and does
  // not turn into the bare host, so an empty address still means that there is none.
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
    settings.storeUrl = WithLowerScheme(section->OptionalText("url", kUrl));
  if (const auto section = file.Table("ads", {"enabled"}))
    settings.adsEnabled = section->Flag("enabled", true);
  return settings;
}

}  // namespace

Result<Settings> ParseSettings(std::string_view text, const std::string& path) {
  try {
    // The parsed table is a temporary that lasts until Read returns. That is long enough, because
    // the settings hold copies of its texts.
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
  // The defaults apply only when the file is known to be absent. If the test itself fails, say for
  // want of rights to a folder, the read goes ahead, so that its error can be reported.
  if (!std::filesystem::exists(path, unreadable) && !unreadable) return Settings{};
  const auto file = ReadFile(path, kLargestFile);
  if (!file) return file.error();
  return ParseSettings(AsText(*file), path);
}

}  // namespace velmix
