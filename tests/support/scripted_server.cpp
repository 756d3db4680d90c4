/*
 * Answers HTTP requests on loopback with replies scripted beforehand. One thread accepts
 * connections and gives each its own thread, which reads a single request head, records it, looks
 * up the reply by path and sends it, with stalls, silences, cuts or pacing on the way. Those
 * threads share the routes, the request log, the flags and the shared pace under one mutex, and
 * one condition variable wakes every wait. Stopping ends the accepting thread first, then the
 * connection threads.
 */
#include "tests/support/scripted_server.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/base/strings.h"

namespace velmix {
namespace {

std::optional<ScriptedServer::Request> ReadRequest(int connection) {
  std::string head;
  // A head may arrive in several pieces, so reading goes on until the blank line. A peer that
  // closes or fails before that yields no request.
  while (!Contains(head, "\r\n\r\n")) {
    std::array<char, 4096> buffer;
    const ssize_t count = recv(connection, buffer.data(), buffer.size(), 0);
    if (count <= 0) return {};
    head.append(buffer.data(), count);
  }

  const auto lines = Split(head, '\n');
  const auto words = Split(lines[0], ' ');
  if (words.size() != 3) return {};
  ScriptedServer::Request request{.path = std::string(words[1])};
  // The blank line that ends the head has no colon and so stops the loop. Each line is cut at its
  // first colon: "Host: a:80" gives "Host" and "a:80".
  for (std::size_t i = 1; i < lines.size() && Contains(lines[i], ":"); ++i) {
    const std::size_t colon = lines[i].find(':');
    request.headers.emplace_back(lines[i].substr(0, colon), Trim(lines[i].substr(colon + 1)));
  }
  return request;
}

bool Send(int connection, std::string_view text) {
  while (!text.empty()) {
    // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE and
    // end the test process.
    const ssize_t count = send(connection, text.data(), text.size(), MSG_NOSIGNAL);
    if (count < 0) return false;
    // The kernel may take only part of the text; the loop sends what is left.
    text.remove_prefix(count);
  }
  return true;
}

}  // namespace

std::optional<std::string> ScriptedServer::Request::header(std::string_view name) const {
  const auto found = std::ranges::find_if(headers, [&](const auto& header) { return header.first == name; });
  return found == headers.end() ? std::nullopt : std::optional(found->second);
}

ScriptedServer::ScriptedServer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  // Port 0 lets the system choose a free one, which getsockname then writes back for the host
  // string.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  if (bind(listener_, generic, length) != 0 || listen(listener_, SOMAXCONN) != 0 ||
      getsockname(listener_, generic, &length) != 0) {
    throw std::runtime_error("can't listen on a loopback port");
  }
  host_ = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
  acceptor_ = std::thread([this] { Accept(); });
}

ScriptedServer::~ScriptedServer() {
  Stop();
  close(listener_);
}

void ScriptedServer::Stop() {
  // The thread is joinable just once, so a second call, such as the destructor's after an explicit
  // stop, does nothing.
  if (!acceptor_.joinable()) return;
  shutdown(listener_, SHUT_RDWR);
  // Once this thread has ended, nothing else touches the connection list, so it can be walked
  // without the lock.
  acceptor_.join();
  for (auto& connection : connections_) shutdown(connection.first, SHUT_RDWR);
  {
    // Set before the wake-up below and under the mutex, so that no waiting thread can check the
    // flag, miss the change and sleep on.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Release();
  for (auto& [connection, thread] : connections_) {
    thread.join();
    close(connection);
  }
}

CatalogueSettings ScriptedServer::settings() const {
  return {.catalogueHost = host_,
          .catalogueSeparator = "ab",
          .listServiceSeparator = "abcdefghijk",
          .categoriesUrl = url("/categories"),
          .fontsUrl = url("/fonts"),
          .urlServer = url("/cubes/")};
}

std::string ScriptedServer::SettingsText() const {
  const CatalogueSettings own = settings();
  return "[catalogue]\nhost = '" + host_ + "'\nseparator = '" + own.catalogueSeparator +
         "'\nlist_service_separator = '" + own.listServiceSeparator + "'\ncategories_path = '/categories'\n";
}

void ScriptedServer::Route(const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(reply);
}

void ScriptedServer::ShareRate(double bytesPerSecond) {
  std::lock_guard lock(mutex_);
  sharedRate_ = bytesPerSecond;
}

void ScriptedServer::Release() {
  std::lock_guard lock(mutex_);
  released_ = true;
  releasedChanged_.notify_all();
}

std::vector<ScriptedServer::Request> ScriptedServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int ScriptedServer::RequestCount(std::string_view path) const {
  return static_cast<int>(std::ranges::count(requests(), path, &Request::path));
}

void ScriptedServer::Accept() {
  for (;;) {
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // An interrupted call or a client that gave up early is no reason to stop. Shutting down the
    // listener makes accept fail with another error, which ends the loop.
    if (connection < 0 && errno != EINTR && errno != ECONNABORTED) return;
    if (connection < 0) continue;
    connections_.emplace_back(connection, [this, connection] {
      Serve(connection);
      // The client sees the end here, but the descriptor stays open until the thread is joined, so
      // its number can't be reused while the list still holds it.
      shutdown(connection, SHUT_RDWR);
    });
  }
}

ScriptedServer::Reply ScriptedServer::Record(const Request& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
  const auto route = routes_.find(request.path);
  // Returns a copy, so the route may be replaced while the reply is still going out.
  return route == routes_.end() ? Reply{.status = 404} : route->second;
}

void ScriptedServer::Serve(int connection) {
  const auto request = ReadRequest(connection);
  if (!request) return;
  const Reply reply = Record(*request);
  // The length is that of the whole body even when it is cut: 6 bytes with a cut after 2 announce
  // 6 and deliver 2.
  Send(connection, fmt::format("HTTP/1.1 {} Scripted\r\nContent-Length: {}\r\nConnection: close\r\n\r\n",
                               reply.status, reply.body.size()));

  std::string_view rest = std::string_view(reply.body).substr(0, reply.cutAfter.value_or(reply.body.size()));
  if (reply.stallAfter) {
    const std::string_view first = rest.substr(0, *reply.stallAfter);
    Send(connection, first);
    rest.remove_prefix(first.size());
    std::unique_lock lock(mutex_);
    releasedChanged_.wait(lock, [this] { return released_; });
  }
  if (reply.silenceSeconds > 0) {
    std::unique_lock lock(mutex_);
    // This waits for the stop flag, so releasing the stalled replies doesn't shorten a silence.
    releasedChanged_.wait_for(lock, std::chrono::duration<double>(reply.silenceSeconds),
                              [this] { return stopping_; });
  }
  SendPaced(connection, rest, reply.bytesPerSecond);
}

bool ScriptedServer::SendPaced(int connection, std::string_view body, double bytesPerSecond) {
  using Clock = std::chrono::steady_clock;
  // A hundred pieces a second, at the slower of the two paces.
  const auto pace = [&] {
    std::lock_guard lock(mutex_);
    // With both rates set the slower wins; with one at 0, the maximum picks the other.
    return bytesPerSecond > 0 && sharedRate_ > 0 ? std::min(bytesPerSecond, sharedRate_)
                                                 : std::max(bytesPerSecond, sharedRate_);
  }();
  if (pace <= 0) return Send(connection, body);
  // At 1000 bytes a second a piece is 10 bytes, due every 10 ms. Below 100 a second it stays at
  // one byte, and the gaps grow instead.
  const auto piece = static_cast<std::size_t>(std::max(1.0, pace / 100));
  auto ownDue = Clock::now();
  while (!body.empty()) {
    const std::string_view next = body.substr(0, piece);
    const auto seconds = std::chrono::duration<double>(static_cast<double>(next.size()));
    auto due = Clock::now();
    if (bytesPerSecond > 0) {
      // Added to the previous due time rather than to the present, so a late wake-up doesn't lower
      // the average pace.
      ownDue += std::chrono::duration_cast<Clock::duration>(seconds / bytesPerSecond);
      due = ownDue;
    }
    {
      std::unique_lock lock(mutex_);
      if (sharedRate_ > 0) {
        // Each piece books its slot after the last one booked by any connection. At 1000 bytes a
        // second, two 10-byte pieces arriving together go after 10 and 20 ms. Taking the later of
        // that slot and now keeps idle time from being saved up for a burst.
        sharedDue_ = std::max(sharedDue_, Clock::now()) +
                     std::chrono::duration_cast<Clock::duration>(seconds / sharedRate_);
        due = std::max(due, sharedDue_);
      }
      // Woken early when the server stops.
      if (releasedChanged_.wait_until(lock, due, [this] { return stopping_; })) return false;
    }
    if (!Send(connection, next)) return false;
    body.remove_prefix(next.size());
  }
  return true;
}

}  // namespace velmix
