#include "catalogue/request/catalogue_request.h"

#include <chrono>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/web.h"
#include "platform/digest.h"

namespace velmix {
namespace {

constexpr std::size_t kLargestList = 32 << 20;

std::string DateText(std::chrono::system_clock::time_point now, RequestVariant variant) {
  const std::chrono::year_month_day date(std::chrono::floor<std::chrono::days>(now));
  const auto month = static_cast<unsigned>(date.month());
  if (variant == RequestVariant::kOtherService) return fmt::format("DD{:02}YYYY", month);
  return fmt::format("{:02}{:02}{:04}", static_cast<unsigned>(date.day()), month,
                     static_cast<int>(date.year()));
}

WebRequest Sign(const Engine& engine, const CatalogueSettings& settings, std::string url,
                const std::string& versionCode, RequestVariant variant) {
  const bool listService = variant == RequestVariant::kListService;
  const std::string& separator = listService ? settings.listServiceSeparator : settings.catalogueSeparator;
  const std::string& identifier = engine.host().identifier;
  const std::string date = DateText(engine.clock().WallTime(), variant);

  WebRequest request{.url = std::move(url), .maxBytes = kLargestList};
  request.headers = {
      {"Content-Type", "application/json"},
      {"appid", identifier},
      {"timezone", date},
      {"sversion", versionCode},
      {"lfcode", Md5Sum(identifier + separator + versionCode + separator + date + separator)},
  };
  if (!listService) request.headers.emplace_back("os", "Android");
  return request;
}

}  // namespace

std::string Md5Sum(std::string_view text) { return HexDigest(DigestKind::kMd5, AsBytes(text)); }

Task<Result<std::string>> CatalogueRequest(Engine& engine, const CatalogueSettings& settings, std::string url,
                                           std::string versionCode, RequestVariant variant) {
  auto answer = engine.web().Send(Sign(engine, settings, std::move(url), versionCode, variant));
  const auto body = co_await answer;
  if (!body) {
    Log(body.error());
    co_return body.error();
  }
  co_return std::string(AsText(*body));
}

}  // namespace velmix
