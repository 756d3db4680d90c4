#pragma once

#include <memory>
#include <string>

#include "common/catalogue_settings.h"
#include "engine/base/result.h"

namespace velmix {

/// Serves a catalogue folder over HTTP, on threads of its own, until it is destroyed. The protocol and the
/// folder's layout are in docs/catalogue.md.
///
///     auto server = ContentServer::Start(ContentServer::OnLoopback(folder));
///     if (server) settings = (*server)->settings();
class ContentServer {
 public:
  struct Options {
    std::string folder;
    std::string catalogueSeparator;
    std::string listServiceSeparator;
    std::string address = "127.0.0.1";
    /// 0 for any that is free.
    int port = 0;
  };

  /// For a server inside the app: a free loopback port, and separators drawn at random.
  static Options OnLoopback(std::string folder);

  /// The server takes connections when this returns.
  static Result<std::unique_ptr<ContentServer>> Start(const Options& options);

  /// Cuts off the connections that are open, and so takes no time to speak of.
  virtual ~ContentServer() = default;

  /// What a client needs to use this server.
  virtual const CatalogueSettings& settings() const = 0;
};

}  // namespace velmix
