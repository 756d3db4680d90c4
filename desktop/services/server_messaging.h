#pragma once

#include <set>

#include "desktop/services/service_documents.h"
#include "platform/messaging.h"

namespace velmix {

/// Messages from the content server's "messages.json". The app asks for them, so the token, which is drawn
/// for each run, never leaves it.
class ServerMessaging final : public Messaging {
 public:
  explicit ServerMessaging(ServiceDocuments documents);

  Routine Listen(Handler onToken, Handler onMessage) override;

 private:
  ServiceDocuments documents_;
  std::string token_;
  /// What the server held when it was last asked.
  std::set<std::string> delivered_;
};

}  // namespace velmix
