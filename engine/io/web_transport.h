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
  /// or when, once the answer has begun, less than this arrives on average over any span of `stallSeconds`.
  double leastBytesPerSecond = 1024;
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
