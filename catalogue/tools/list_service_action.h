#pragma once

#include <string>
#include <vector>

#include "catalogue/formats/json.h"
#include "common/catalogue_settings.h"
#include "engine/graph/graph.h"

namespace velmix {

/// A graph action that fetches any list of the content server, or reads JSON text that the graph holds, and
/// copies the value at the end of a path of keys into graph variables. It always finishes; after a failure,
/// which is logged, the outputs are as they were.
///
///     auto& fetch = state.Add<getServiceJustList>(settings);
///     fetch.urlVal = settings.categoriesUrl;
///     fetch.textParse = "data";
///     fetch.resultArray = graph.variables.Bind(kCategories);
class getServiceJustList final : public Action {
 public:
  explicit getServiceJustList(const CatalogueSettings& settings) : settings_(settings) {}

  /// Chooses between the two ways of signing: see `RequestVariant`.
  bool otherService = false;
  /// `urlVal` is the JSON text itself. The action then finishes within the graph's step.
  bool justJson = false;
  /// `result` is upper-cased, by the rules of the user's language.
  bool isUpper = false;

  Var<std::string> urlVal;
  /// Appended to `urlVal` as it stands.
  Var<std::string> codeRoom;
  /// The path. It ends before the first empty key after `textParse`.
  Var<std::string> textParse, textParse1, textParse2, textParse3, textParse4;

  /// Written for a string.
  Var<std::string> result;
  /// Written for anything else: the JSON texts of its children.
  Var<std::vector<std::string>> resultArray;
  /// The value's JSON text, and "null" for a missing one.
  Var<std::string> resultString;

  /// The text that was read last.
  std::string jsonresult;

 private:
  void OnEnter() override;
  Routine urlGet();
  void jsonGet();

  void WalkAndWrite(const Result<Json>& root);
  void Write(const Json& value);

  const CatalogueSettings& settings_;
};

}  // namespace velmix
