#include "app/scenes/scenes.h"
#include "app/theme/theme.h"
#include "engine/ui/graphics.h"

namespace velmix {

void BuildStartScene(Object& root, Services&) { root.Add<Box>(theme::kBackground); }

}  // namespace velmix
