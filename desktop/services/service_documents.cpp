#include "desktop/services/service_documents.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/io/web.h"

namespace velmix {

Task<Result<nlohmann::json>> ServiceDocuments::Get(std::string name) const {
  // The home screen waits for the configuration, so a silent server is given up on early.
  WebRequest request{.url = host_ + "/services/" + name, .stallSeconds = 5, .maxBytes = 256 << 10};
  auto answer = engine_.web().Send(std::move(request));
  const auto body = co_await answer;
  if (!body) {
    // Servers refuse a path that they don't know in many ways: 404, but also 400, 401 and 403.
    if (body.error().message.starts_with("HTTP 4") && !IsThrottling(body.error()))
      co_return nlohmann::json::object();
    co_return body.error();
  }
  auto document = nlohmann::json::parse(*body, nullptr, false);
  if (!document.is_object()) co_return Error{name + " is not a JSON object"};
  co_return std::move(document);
}

}  // namespace velmix
