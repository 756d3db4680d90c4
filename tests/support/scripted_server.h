#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/catalogue_settings.h"

namespace velmix {

/// A real HTTP server on a free loopback port, which answers as the test has scripted and records what it is
/// asked. It checks no signature. A path without a route gets 404. Safe to use from any thread.
///
///     server.Route("/categories", {.body = R"({"data":[]})"});
///     server.Route("/thumbs/1.png", {.body = png, .cutAfter = 20});
///     server.Route("/looks/1.png", {.body = png, .stallAfter = 0});   // until server.Release()
class ScriptedServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    /// Sends the head and so many bytes of the body, then waits for `Release`.
    std::optional<std::size_t> stallAfter;
    /// Promises the whole body, but closes the connection after so many bytes.
    std::optional<std::size_t> cutAfter;
    /// After the head, the body waits so long, and then comes at this pace. 0 sends it as fast as it can.
    double silenceSeconds = 0;
    double bytesPerSecond = 0;
  };

  struct Request {
    /// As sent: with its query, and still escaped.
    std::string path;
    /// As sent: in their order, and in their letter case.
    std::vector<std::pair<std::string, std::string>> headers;

    /// The value of the first header of just that name.
    std::optional<std::string> header(std::string_view name) const;
  };

  ScriptedServer();
  ~ScriptedServer();

  /// "http://127.0.0.1:PORT"
  const std::string& host() const { return host_; }
  std::string url(std::string_view path) const { return host_ + std::string(path); }
  /// Settings that point at this server, with the lists at "/categories" and "/fonts" and cubes in "/cubes/".
  CatalogueSettings settings() const;
  /// The same as the table of a settings file, without the optional paths, which may be appended.
  std::string SettingsText() const;

  /// Replaces the path's earlier route.
  void Route(const std::string& path, Reply reply);
  /// At most so many bytes a second go out, shared by all the connections; 0 for no bound.
  void ShareRate(double bytesPerSecond);
  /// Lets every stalled reply go on, and no later one stalls.
  void Release();
  /// From now on connections are refused, as by a server that is down.
  void Stop();

  std::vector<Request> requests() const;
  int RequestCount(std::string_view path) const;

 private:
  void Accept();
  void Serve(int connection);
  Reply Record(const Request& request);
  /// Sends the body at the reply's pace and the shared one. False once the connection is closed.
  bool SendPaced(int connection, std::string_view body, double bytesPerSecond);

  int listener_;
  std::string host_;
  mutable std::mutex mutex_;
  std::condition_variable releasedChanged_;
  bool released_ = false;
  /// Ends the silences and paces.
  bool stopping_ = false;
  std::map<std::string, Reply> routes_;
  double sharedRate_ = 0;
  /// When the shared pace lets the next piece go.
  std::chrono::steady_clock::time_point sharedDue_;
  std::vector<Request> requests_;
  /// The accepting thread's, until it has ended.
  std::vector<std::pair<int, std::thread>> connections_;
  std::thread acceptor_;
};

}  // namespace velmix
