/*
 * Keeps the offered templates as JSON text in a global, written from a category and parsed anew on
 * each read, with "[]" standing for none.
 */
#include "catalogue/looks/chosen_templates.h"

#include "common/globals.h"

namespace velmix {

void ChooseTemplatesOf(const Json& category, Variables& globals) {
  const Json& templates = Member(category, "ListTemplate");
  globals.Set(global::subJson, Elements(templates).empty() ? "[]" : JsonText(templates));
}

JsonNode ChosenTemplates(const Variables& globals) {
  const auto templates = ParseNode(globals.Get(global::subJson));
  return templates ? *templates : *ParseNode("[]");
}

}  // namespace velmix
