#include "catalogue/tools/list_service_action.h"

#include <filesystem>
#include <locale>
#include <nlohmann/json.hpp>

#include "ads/services/check_version.h"
#include "catalogue/request/catalogue_request.h"
#include "engine/base/log.h"
#include "engine/engine.h"

namespace velmix {
namespace {

/// The user's locale, unless that is missing or knows ASCII alone.
std::locale LanguageRules() {
  for (const char* name : {"", "C.UTF-8"}) {
    try {
      const std::locale locale(name);
      if (std::toupper(L'é', locale) == L'É') return locale;
    } catch (const std::runtime_error&) {
      continue;  // not installed
    }
  }
  return std::locale::classic();
}

/// `text` is valid UTF-8, as all that the JSON parser gives.
std::string ToUpper(const std::string& text) {
  // Paths are the standard library's one transcoder that is not deprecated.
  std::u32string characters = std::filesystem::path(std::u8string(text.begin(), text.end())).u32string();
  const std::locale rules = LanguageRules();
  for (char32_t& c : characters) c = static_cast<char32_t>(std::toupper(static_cast<wchar_t>(c), rules));
  const std::u8string upper = std::filesystem::path(characters).u8string();
  return {upper.begin(), upper.end()};
}

}  // namespace

void getServiceJustList::OnEnter() {
  if (justJson) {
    jsonGet();
  } else if (urlVal->empty()) {
    Finish();
  } else {
    StartRoutine(urlGet());
  }
}

Routine getServiceJustList::urlGet() {
  const auto variant = otherService ? RequestVariant::kOtherService : RequestVariant::kListService;
  const auto body = co_await CatalogueRequest(engine(), settings_, *urlVal + *codeRoom,
                                              checkVersion::mVersionCode, variant);
  if (body) {
    jsonresult = *body;
    auto parsing = engine().InBackground([text = jsonresult] { return ParseJson(text); });
    WalkAndWrite(co_await parsing);
  }
  Finish();
}

void getServiceJustList::jsonGet() {
  jsonresult = *urlVal;
  WalkAndWrite(ParseJson(jsonresult));
  Finish();
}

void getServiceJustList::WalkAndWrite(const Result<Json>& root) {
  if (!root) return Log(root.error());
  const Json* value = &*root;
  for (const auto* key : {&textParse, &textParse1, &textParse2, &textParse3, &textParse4}) {
    if (key != &textParse && (*key)->empty()) break;
    if (!value->is_object() && !value->is_null()) {
      return LogWarning("The key \"{}\" can't step into a JSON {}", **key, value->type_name());
    }
    value = &Member(*value, **key);
  }
  Write(*value);
}

void getServiceJustList::Write(const Json& value) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    *result = isUpper ? ToUpper(text) : text;
  } else {
    resultArray->clear();
    if (value.is_structured()) std::ranges::transform(value, std::back_inserter(*resultArray), JsonText);
  }
  *resultString = JsonText(value);
}

}  // namespace velmix
