#pragma once

#include "desktop/services/service_documents.h"
#include "platform/remote_config.h"

namespace velmix {

/// The remote configuration from the content server's "config.json", an object of names and values.
class ServerConfig final : public RemoteConfig {
 public:
  explicit ServerConfig(ServiceDocuments documents) : documents_(std::move(documents)) {}

  Routine SetDefaults(Values defaults) override;
  Task<FetchEnd> Fetch(std::chrono::seconds cacheAge) override;
  Info info() const override { return info_; }
  Routine Activate() override;
  Task<Result<std::vector<std::string>>> NextUpdate() override;
  Result<std::int64_t> GetLong(std::string_view name) const override;

 private:
  /// Renews `fetched_` and `info_`.
  Task<Result<>> Download();
  Time Now() const;

  ServiceDocuments documents_;
  Values defaults_, fetched_, active_;
  Info info_;
};

}  // namespace velmix
