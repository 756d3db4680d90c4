#pragma once

#include <memory>

#include "engine/io/web_transport.h"

namespace velmix {

/// HTTP/1.1 on a thread of its own, so answers arrive whether or not the main thread runs an event loop.
/// Redirects are followed, but never from https to http or to another scheme. The system's proxy is used for
/// every host but this machine. A server gets at most six requests at once, and those in the background at
/// most four of them; the rest wait in the order they came, the user's first. Needs a `QtRuntime`. Destroying
/// it fails the requests that are under way.
class QtWebTransport final : public WebTransport {
 public:
  QtWebTransport();
  ~QtWebTransport() override;

  void Get(WebRequest request, Promise<Result<Bytes>> answer) override;

 private:
  class Worker;

  std::unique_ptr<Worker> worker_;
};

}  // namespace velmix
