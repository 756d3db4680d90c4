#pragma once

#include <string>
#include <string_view>

#include "engine/image/image_codec.h"
#include "engine/image/texture.h"
#include "engine/io/web_transport.h"
#include "engine/scene/routine.h"

namespace velmix {

class Engine;

/// Whether the address begins with "http://" or "https://", the scheme in any letter case, as web addresses
/// allow.
bool IsWebAddress(std::string_view url);

/// Fetches without blocking a frame. An address is a web address, or "file://" followed by a path as it
/// stands, with nothing escaped. Main thread only.
///
///     Result<TexturePtr> picture = co_await web().GetTexture(url);
class Web {
 public:
  explicit Web(Engine& engine) : engine_(engine) {}

  Future<Result<Bytes>> Get(std::string url);
  Future<Result<Bytes>> Send(WebRequest request);

  /// The texture is named after the address's last segment, without its extension. With `maxSide` above 0 a
  /// larger picture is scaled down to it. A picture whose size `check` refuses is not decoded. The picture is
  /// taken for a content server's, and decoded apart from the user's own work.
  Task<Result<TexturePtr>> GetTexture(std::string url, int maxSide = 0, SizeCheck check = {});

 private:
  Engine& engine_;
};

}  // namespace velmix
