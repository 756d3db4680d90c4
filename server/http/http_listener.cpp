#include "server/http/http_listener.h"

#include <fmt/core.h>
#include <poll.h>

namespace velmix {
namespace {

/// Each open connection holds one, and a client opens six.
constexpr int kThreads = 16;
constexpr int kIdleSeconds = 15;

}  // namespace

Result<int> HttpListener::Start(const std::string& address, int port, Handler handler) {
  new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  set_tcp_nodelay(true);
  set_keep_alive_timeout(kIdleSeconds);
  // In place of SO_REUSEPORT, with which a second server would silently share the port.
  set_socket_options([](socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  set_pre_routing_handler([handler = std::move(handler)](const auto& request, auto& response) {
    handler(request, response);
    return HandlerResponse::Handled;
  });

  int bound = port;
  if (port == 0) {
    bound = bind_to_any_port(address);
  } else if (!bind_to_port(address, port)) {
    bound = -1;
  }
  if (bound < 0) return Error{fmt::format("Could not listen on port {} of {}", port, address)};
  // The library's backlog is 5, and a connection beyond it waits a whole second.
  ::listen(svr_sock_, SOMAXCONN);

  thread_ = std::thread([this] {
    listen_after_bind();
    ended_ = true;
  });
  return bound;
}

HttpListener::~HttpListener() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (const socket_t connection : connections_) shutdown(connection, SHUT_RDWR);
  }
  while (!is_running() && !ended_) std::this_thread::yield();  // until then, `stop` does nothing
  stop();
  thread_.join();
}

bool HttpListener::process_and_close_socket(socket_t connection) {
  std::unique_lock lock(mutex_);
  if (!stopping_) {
    connections_.insert(connection);
    lock.unlock();
    while (AnswerNextRequest(connection)) {
    }
    lock.lock();
    connections_.erase(connection);
  }
  close(connection);
  return true;
}

bool HttpListener::AnswerNextRequest(socket_t connection) {
  pollfd request{.fd = connection, .events = POLLIN, .revents = 0};
  if (poll(&request, 1, kIdleSeconds * 1000) <= 0) return false;

  bool closed = false;
  bool understood = false;
  const auto prepare = [&](httplib::Request& parsed) {
    parsed.ranges.clear();                                           // files go out whole
    understood = parsed.method == "GET" || parsed.method == "HEAD";  // the body of any other is left unread
  };
  const bool answered = httplib::detail::process_client_socket(
      connection, read_timeout_sec_, 0, write_timeout_sec_, 0,
      [&](httplib::Stream& stream) { return process_request(stream, false, closed, prepare); });
  return answered && understood && !closed;
}

}  // namespace velmix
