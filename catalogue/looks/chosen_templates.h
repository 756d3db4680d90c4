#pragma once

#include "catalogue/formats/list.h"
#include "engine/graph/variables.h"

// The global `subJson`: the templates that the category panel and the editors offer.

namespace velmix {

void ChooseTemplatesOf(const Json& category, Variables& globals);

/// Never null. A text that is empty or does not parse has no templates.
JsonNode ChosenTemplates(const Variables& globals);

}  // namespace velmix
