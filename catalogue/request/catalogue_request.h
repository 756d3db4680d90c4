#pragma once

#include <string>
#include <string_view>

#include "common/catalogue_settings.h"
#include "engine/base/result.h"
#include "engine/scene/routine.h"

namespace velmix {

class Engine;

/// The MD5 digest of the text, as 32 lower-case hexadecimal digits.
std::string Md5Sum(std::string_view text);

/// How a request is signed.
enum class RequestVariant {
  /// The category, font and music lists: "ddMMyyyy", `catalogueSeparator`, and the `os` header.
  kCatalogue,
  /// The list action with `otherService`: the same with "DDMMYYYY", of which only "MM" is a field.
  kOtherService,
  /// The list action without it: "ddMMyyyy", `listServiceSeparator`, and no `os` header.
  kListService,
};

/// Fetches a list of the content server with a signed GET, and gives the body. A failure is logged here, and
/// is not retried.
///
///     auto list = co_await CatalogueRequest(engine(), settings_, url, checkVersion::mVersionCode);
Task<Result<std::string>> CatalogueRequest(Engine& engine, const CatalogueSettings& settings, std::string url,
                                           std::string versionCode,
                                           RequestVariant variant = RequestVariant::kCatalogue);

}  // namespace velmix
