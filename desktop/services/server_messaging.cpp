/*
 * Gives out its token once, then polls for messages and passes on the texts that the previous
 * answer didn't hold.
 */
#include "desktop/services/server_messaging.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <random>

namespace velmix {

ServerMessaging::ServerMessaging(ServiceDocuments documents) : documents_(std::move(documents)) {
  std::random_device random;
  token_ = fmt::format("{:08x}{:08x}", random(), random());
}

Routine ServerMessaging::Listen(Handler onToken, Handler onMessage) {
  onToken(token_);
  for (;;) {
    auto document = co_await documents_.Get("messages.json");
    if (document) {
      // After ["a", "b"], the answer ["b", "c"] delivers just "c". A text that goes and later
      // returns is delivered again. A failed request leaves the set alone.
      const auto earlier = std::exchange(delivered_, {});
      for (const auto& message : (*document)["messages"]) {
        const auto* text = message.get_ptr<const std::string*>();
        if (text && delivered_.insert(*text).second && !earlier.contains(*text)) onMessage(*text);
      }
    }
    co_await Seconds(ServiceDocuments::kPollSeconds);
  }
}

}  // namespace velmix
