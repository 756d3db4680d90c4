/*
 * Turns an address into bytes or a texture. Send chooses the way: a file is read in the
 * background, and a web address goes to the host's transport. GetTexture builds on Get, decodes
 * the bytes in the background and makes the texture when the coroutine resumes.
 */
#include "engine/io/web.h"

#include "engine/base/strings.h"
#include "engine/engine.h"
#include "engine/image/image_codec.h"
#include "engine/io/files.h"

namespace velmix {

bool IsWebAddress(std::string_view url) {
  const std::size_t end = url.find("://");
  const std::string scheme = end == url.npos ? "" : ToLower(url.substr(0, end));
  return scheme == "http" || scheme == "https";
}

Future<Result<Bytes>> Web::Get(std::string url) { return Send({.url = std::move(url)}); }

Future<Result<Bytes>> Web::Send(WebRequest request) {
  constexpr std::string_view kFile = "file://";
  if (request.url.starts_with(kFile)) {
    return engine_.InBackground([path = request.url.substr(kFile.size())] { return ReadFile(path); });
  }
  Promise<Result<Bytes>> answer;
  auto future = answer.future();
  WebTransport* transport = engine_.host().webTransport;
  if (transport && IsWebAddress(request.url)) {
    transport->Get(std::move(request), answer);
  } else {
    // The promise is settled here too, so that whoever awaits the future gets an error and does
    // not wait forever.
    answer.Resolve(Error{"Can't fetch \"" + request.url + "\""});
  }
  return future;
}

Task<Result<TexturePtr>> Web::GetTexture(std::string url, int maxSide, SizeCheck check) {
  auto file = co_await Get(url);
  if (!file) co_return file.error();

  // Every picture that a list links to is the server's, also once it is cached.
  auto decoding = engine_.InBackground(
      [&codec = engine_.imageCodec(), bytes = std::move(*file), maxSide, check = std::move(check)](
          std::stop_token stop) { return DecodeIf(codec, bytes, check, maxSide, std::move(stop)); },
      Engine::Lane::kServer);
  auto picture = co_await decoding;
  if (!picture) co_return Error{url + ": " + picture.error().message};

  const std::string_view name = LastSegment(url);
  // Cuts at the last dot, so "a.b.png" becomes "a.b". Without a dot, npos keeps the whole name.
  co_return MakeTexture(std::move(*picture), std::string(name.substr(0, name.rfind('.'))));
}

}  // namespace velmix
