#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/scene/future.h"

namespace velmix {

struct WebRequest {
  std::string url;
  /// Sent in this order.
  std::vector<std::pair<std::string, std::string>> headers;
  /// The request fails when nothing arrives for this long,
  double stallSeconds = 20;
  /// or when, once its body has begun, the server brings less than this on average over any span of
  /// `stallSeconds`, counting all its answers under way, which share what it sends.
  double leastBytesPerSecond = 1024;
  /// A server gets a few requests at a time. One that has waited this long for its turn fails.
  double queueSeconds = 600;
  /// Nobody waits for it, as for the covers of a list. Such requests take at most part of a server's
  /// connections, so that what the user asks for never waits behind them, however slowly they come.
  bool background = false;
  /// The request fails when the body is larger.
  std::size_t maxBytes = 128 << 20;
};

/// The host's HTTP and HTTPS client.
class WebTransport {
 public:
  virtual ~WebTransport() = default;

  /// Sends a GET and returns at once; call it from the main thread. The promise gets the download's progress
  /// and then the whole body. It gets an error for a failed connection or certificate, a body that is cut
  /// off, or a status of 400 or more, whose text then begins with "HTTP " and the status. An abandoned
  /// request is given up.
  virtual void Get(WebRequest request, Promise<Result<Bytes>> answer) = 0;
};

}  // namespace velmix
