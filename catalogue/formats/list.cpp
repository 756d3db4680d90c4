/*
 * Fetches a list and hands out its `data` array as a node that shares ownership of the whole
 * parsed answer. The request is awaited first, then the parsing runs in the background, and the
 * caller resumes with either the array or an error.
 */
#include "catalogue/formats/list.h"

#include <nlohmann/json.hpp>

#include "catalogue/request/catalogue_request.h"
#include "engine/base/log.h"
#include "engine/engine.h"

namespace velmix {
namespace {

Result<JsonNode> ParseList(std::string_view body) {
  const auto list = ParseNode(body);
  if (!list) return list.error();
  const Json& data = Member(**list, "data");
  if (!data.is_array()) return Error{"The answer holds no array \"data\""};
  // The array stays inside the parsed answer, so no items are copied, and the answer lives as long
  // as any node into it.
  return NodeIn(*list, data);
}

}  // namespace

Result<JsonNode> ParseNode(std::string_view text) {
  auto value = ParseJson(text);
  if (!value) return value.error();
  return std::make_shared<const Json>(std::move(*value));
}

Task<Result<JsonNode>> FetchList(Engine& engine, const CatalogueSettings& settings, std::string url,
                                 std::string versionCode) {
  auto body = co_await CatalogueRequest(engine, settings, url, std::move(versionCode));
  if (!body) co_return body.error();

  auto parsing = engine.InBackground([text = std::move(*body)] { return ParseList(text); });
  auto data = co_await parsing;
  if (!data) LogError("{}: {}", url, data.error().message);
  co_return data;
}

}  // namespace velmix
