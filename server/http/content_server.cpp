/*
 * Answers HTTP requests with files of a catalogue folder. `Start` opens the folder, then has
 * `RunningServer` listen and work out the addresses its clients need; after that each request goes
 * through `Answer`, which picks a status or hands a file to `SendFile`. List requests must carry a
 * digest that depends on one of the two separators. Requests come on several threads at once, and
 * `Answer` changes no member.
 */
#include "server/http/content_server.h"

#include <fmt/core.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <random>

#include "engine/base/strings.h"
#include "platform/digest.h"
#include "server/http/catalogue_folder.h"
#include "server/http/http_listener.h"

namespace velmix {
namespace {

std::string RandomText(std::size_t length) {
  std::random_device source;
  std::uniform_int_distribution<int> visible('!', '~');
  std::string text(length, ' ');
  for (char& c : text) c = static_cast<char>(visible(source));
  return text;
}

void SendFile(const CatalogueFolder::File& file, httplib::Response& response) {
  // Shared, because the callback below keeps the stream after this function returns. Opening at
  // the end lets `tellg` give the size.
  auto stream = std::make_shared<std::ifstream>(file.path, std::ios::binary | std::ios::ate);
  if (!*stream) {
    response.status = 500;
    return;
  }
  response.status = 200;
  const auto size = static_cast<std::size_t>(stream->tellg());
  if (size == 0) return;

  response.set_content_provider(size, std::string(file.mime),
                                [stream](std::size_t offset, std::size_t left, httplib::DataSink& sink) {
                                  std::array<char, 64 << 10> buffer;
                                  // At most 64 KiB a call; the library calls again with a higher
                                  // offset. A file of 200,000 bytes takes four calls, the last for
                                  // 3,392.
                                  const std::size_t count = std::min(left, buffer.size());
                                  stream->seekg(static_cast<std::streamoff>(offset));
                                  return stream->read(buffer.data(), static_cast<std::streamsize>(count)) &&
                                         sink.write(buffer.data(), count);
                                });
}

class RunningServer final : public ContentServer {
 public:
  RunningServer(const Options& options, CatalogueFolder folder) : folder_(std::move(folder)) {
    settings_.catalogueSeparator = options.catalogueSeparator;
    settings_.listServiceSeparator = options.listServiceSeparator;
  }

  Result<> Listen(const std::string& address, int wantedPort) {
    // The port is known only once this returns, so the URLs are filled in below while requests may
    // already be coming in. `Answer` must therefore read none of them; it uses only the
    // separators, set in the constructor.
    const auto port = listener_.Start(
        address, wantedPort, [this](const auto& request, auto& response) { Answer(request, response); });
    if (!port) return port.error();

    const std::string host =
        fmt::format("http://{}:{}", Contains(address, ":") ? "[" + address + "]" : address, *port);
    settings_.catalogueHost = host;
    settings_.categoriesUrl = host + std::string(kCategoryListPath);
    settings_.fontsUrl = host + std::string(kFontListPath);
    settings_.urlServer = host + std::string(kCubesPath);
    return {};
  }

  const CatalogueSettings& settings() const override { return settings_; }

 private:
  void Answer(const httplib::Request& request, httplib::Response& response) const {
    const bool isList = CatalogueFolder::IsList(request.path);
    if (request.method != "GET" && request.method != "HEAD") {
      response.status = 405;
    } else if (isList && !IsSigned(request)) {
      response.status = 403;
    } else if (const auto file = isList ? folder_.FindList(request.path) : folder_.FindFile(request.path)) {
      SendFile(*file, response);
    } else {
      response.status = 404;
    }
  }

  bool IsSigned(const httplib::Request& request) const {
    const std::string& separator =
        request.has_header("os") ? settings_.catalogueSeparator : settings_.listServiceSeparator;
    // The separator follows the last value too: 1, 2 and 3 with the separator ab are hashed as
    // 1ab2ab3ab. A missing header counts as empty.
    std::string hashed;
    for (const char* name : {"appid", "sversion", "timezone"})
      hashed += request.get_header_value(name) + separator;

    const std::string expected = HexDigest(DigestKind::kMd5, AsBytes(hashed));
    const std::string given = request.get_header_value("lfcode");
    // Takes equally long wherever the first difference lies. The lengths are compared first, since
    // it reads as many bytes from both.
    return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
  }

  CatalogueFolder folder_;
  CatalogueSettings settings_;
  HttpListener listener_;  // last, so that its threads end first
};

}  // namespace

ContentServer::Options ContentServer::OnLoopback(std::string folder) {
  return {.folder = std::move(folder),
          .catalogueSeparator = RandomText(2),
          .listServiceSeparator = RandomText(11)};
}

Result<std::unique_ptr<ContentServer>> ContentServer::Start(const Options& options) {
  auto folder = CatalogueFolder::Open(options.folder);
  if (!folder) return folder.error();
  // On the heap from the start, because the listener's callback keeps `this`, and the object must
  // not move.
  auto server = std::make_unique<RunningServer>(options, std::move(*folder));
  if (const auto listening = server->Listen(options.address, options.port); !listening)
    return listening.error();
  return std::unique_ptr<ContentServer>(std::move(server));
}

}  // namespace velmix
