/*
 * Feeds one input to the catalogue's readers twice over: as a bare link, and as JSON whose every
 * member is read as text, number, flag and link. Values of the wrong type must be survived, and
 * links may not lead off their host or out of the cache folder.
 */
#include <nlohmann/json.hpp>

#include "catalogue/formats/json.h"
#include "catalogue/formats/links.h"
#include "tests/fuzz/fuzz.h"

namespace velmix {
namespace {

void FollowLink(std::string_view link) {
  if (const auto url = CatalogueUrl("http://host", link)) {
    Require(url->starts_with("http://host/"), "a link stays on its host");
  }
  if (const auto path = CachePath({.appData = "/data"}, link)) {
    // The slash that ends "/data/" is at index 5. If it is also the last one, the name adds no
    // folder.
    Require(path->starts_with("/data/") && path->rfind('/') == 5, "a cached file stays in its folder");
    // Index 6 is the first character of the name, so this rules out "..".
    Require(path->size() > 6 && (*path)[6] != '.' && path->find('\0') == path->npos, "its name is plain");
  }
}

void ReadEveryWay(const Json& value) {
  for (const Json& element : Elements(value)) ReadEveryWay(element);
  std::ignore = Element(value, 1);
  if (!value.is_object()) return Require(Member(value, "data").is_null(), "only objects have members");
  for (const auto& member : value.items()) {
    FollowLink(ReadText(value, member.key()));
    std::ignore = ReadNumber(value, member.key());
    std::ignore = ReadFlag(value, member.key());
    ReadEveryWay(member.value());
  }
}

}  // namespace

void Fuzz(std::string_view input) {
  FollowLink(input);
  const auto list = ParseJson(input);
  if (!list) return;
  ReadEveryWay(*list);
  const auto again = ParseJson(JsonText(*list));
  Require(again && *again == *list, "a list that is written reads the same");
}

}  // namespace velmix
