#pragma once

#include <string>
#include <vector>

#include "common/catalogue_settings.h"
#include "engine/base/bytes.h"
#include "engine/base/result.h"
#include "engine/base/signal.h"
#include "engine/render/text_shaping.h"
#include "engine/scene/object.h"

namespace velmix {

/// Fills its object with one item for each font, labelled with the font's name in that font. The fonts are
/// those of the resources folder "FontsCollection", or those of the catalogue's bundle, which is fetched once
/// and cached for good. A file that is no font is logged and left out.
///
/// The global `FontisLoaded` is set once the items are made, and cleared when they go with this component.
class loadFontCollection final : public Component {
 public:
  explicit loadFontCollection(const CatalogueSettings& settings) : settings_(settings) {}

  /// Makes an item with a text somewhere in it.
  Prefab mPrefab;
  bool getFontOnline = false;
  /// Of the font list.
  std::string url;
  /// Shown while the catalogue's fonts load. May be empty.
  Handle<Object> loadingObj;

  Handle<Object> mContent;
  std::vector<FontPtr> listFont;

  /// There will be no items, and this is why, in a line for the user. `goStart` tries again.
  Signal<const std::string&> failed;

  /// Builds the list, unless it is built or being built.
  void goStart();
  void checkFont();

  /// The fonts of a bundle file. Fails if it has none that load.
  Task<Result<std::vector<FontPtr>>> FromByteArray(std::string path);

 private:
  void OnDestroy() override;

  Routine fontOnline();
  Routine fontLoader();
  Routine LoadPackaged();
  Task<Result<std::vector<FontPtr>>> FetchFonts();
  Task<Result<std::vector<FontPtr>>> DownloadBundle(std::string link, std::string path);
  Routine DownloadManifest(std::string link, std::string path);
  Task<Result<std::vector<FontPtr>>> OpenBundle(Bytes bundle);
  /// Makes the items, or says why there are none.
  Routine Show(Result<std::vector<FontPtr>> fonts);

  const CatalogueSettings& settings_;
  RoutineHandle building_;
};

}  // namespace velmix
