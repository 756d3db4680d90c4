/*
 * At 0.1 or less the right image shows, at 0.9 or more the left; in between nothing changes.
 */
#include "editor/text/scroll_arrows.h"

namespace velmix {

void scrollCheck::contentRun(Vec2 position) {
  const bool atStart = position.x <= 0.1f;
  const bool atEnd = position.x >= 0.9f;
  if (!atStart && !atEnd) return;
  leftIMG->SetActive(atEnd);
  rightIMG->SetActive(atStart);
}

}  // namespace velmix
