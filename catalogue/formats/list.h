#pragma once

#include <memory>
#include <string>

#include "catalogue/formats/json.h"
#include "common/catalogue_settings.h"
#include "engine/scene/routine.h"

namespace velmix {

class Engine;

/// A parsed value that never changes, so that a list and all its items hold one copy between them.
using JsonNode = std::shared_ptr<const Json>;

/// A value somewhere inside `whole`, which it keeps alive.
inline JsonNode NodeIn(const JsonNode& whole, const Json& part) { return {whole, &part}; }

Result<JsonNode> ParseNode(std::string_view text);

/// Sends a `CatalogueRequest`, parses the answer off the main thread, and gives its array `data`. A failed
/// request, and an answer that is no such list, are logged here.
Task<Result<JsonNode>> FetchList(Engine& engine, const CatalogueSettings& settings, std::string url,
                                 std::string versionCode);

}  // namespace velmix
