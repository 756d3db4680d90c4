#pragma once

#include <httplib.h>

#include <mutex>
#include <set>
#include <thread>

#include "engine/base/result.h"

namespace velmix {

/// The library's server on a thread of its own, for use inside an app. Left to itself, the library polls
/// every idle connection a hundred times a second and can't stop until they have timed out; here they sleep,
/// and are cut off when the listener is destroyed.
class HttpListener final : private httplib::Server {
 public:
  ~HttpListener() override;

  /// Returns the port. `handler` gets every request, on several threads at once. Call it once.
  Result<int> Start(const std::string& address, int port, Handler handler);

 private:
  bool process_and_close_socket(socket_t connection) override;
  /// False if the connection is to end.
  bool AnswerNextRequest(socket_t connection);

  std::mutex mutex_;
  std::set<socket_t> connections_;
  bool stopping_ = false;
  std::atomic<bool> ended_ = false;
  std::thread thread_;
};

}  // namespace velmix
