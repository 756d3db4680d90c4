#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/base/result.h"
#include "engine/scene/routine.h"

namespace velmix {

class Engine;

/// Reads the JSON objects that a content server keeps under "/services/". Main thread only.
class ServiceDocuments {
 public:
  /// How often a document is looked at for changes.
  static constexpr double kPollSeconds = 300;

  ServiceDocuments(Engine& engine, std::string catalogueHost)
      : engine_(engine), host_(std::move(catalogueHost)) {}

  Engine& engine() const { return engine_; }

  /// A document that the server does not offer is an empty object.
  Task<Result<nlohmann::json>> Get(std::string name) const;

  /// Whether the server has asked for a rest.
  static bool IsThrottling(const Error& error) { return error.message.starts_with("HTTP 429"); }

 private:
  Engine& engine_;
  std::string host_;
};

}  // namespace velmix
