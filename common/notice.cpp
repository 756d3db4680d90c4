/*
 * Logs a failure, then passes it to the engine's notice if there is one.
 */
#include "common/notice.h"

#include "engine/base/log.h"
#include "engine/engine.h"

namespace velmix {

void ShowNotice(Engine& engine, const std::string& line) {
  LogWarning(line);
  if (auto* notice = engine.Find<Notice>()) notice->raised.Emit(line);
}

}  // namespace velmix
