/*
 * Builds the start scene: the home screen, the category page over it, and the services that their
 * buttons lead to. One pickVideo serves every button that picks a video or a photo, and the album
 * and the showcase offer are given the same one. The import of a look and the version check are
 * components on the root, each with its own dialog. The helpers only create and connect them; the
 * work starts with a click or in the components themselves.
 */
#include "ads/services/check_version.h"
#include "app/ads/advertising.h"
#include "app/ads/showcase_offer.h"
#include "app/album/album.h"
#include "app/editor/picker.h"
#include "app/home/category_page.h"
#include "app/home/home_screen.h"
#include "app/home/sections.h"
#include "app/looks/look_tile.h"
#include "app/scenes/scenes.h"
#include "app/services.h"
#include "catalogue/cube/import_cube.h"
#include "catalogue/looks/chosen_templates.h"
#include "common/globals.h"
#include "common/settings.h"
#include "engine/io/files.h"

namespace velmix {
namespace {

/// An import ends in the category panel, with the new look already on the sample picture.
importCube& AddCubeImport(Object& root, Pictra& pictra, CategoryPanel& panel) {
  const Dialog wait = AddDialog(root, "Importing", "Importing your look", "The table is being read.");
  AddSpinner(wait.card);

  auto& importer = root.Add<importCube>(pictra);
  importer.mPhotoObj = panel.object();
  importer.busyObj = wait.root;
  importer.imported.Connect([&panel](const std::string& path) {
    // The panel is filled before the preselection, which takes the first of the chosen templates
    // and so has to find the imported look there rather than those of an earlier category.
    panel.Fill({.name = kOwnLookName, .description = "Imported from " + std::string(LastSegment(path))});
    PreselectTemplate(Element(*ChosenTemplates(panel.globals()), 0), panel.globals());
  });
  return importer;
}

// The flag is global and may still be set from an earlier pick. It is cleared before the picker
// starts, so that these buttons begin without it.
void PickWithAllLooks(pickVideo& picker, int inputType) {
  picker.globals().Set(global::RewardSelect, false);
  picker.goStart(inputType);
}

/// With the prompt that it shows when there is a newer version.
checkVersion& AddVersionCheck(Object& root, const AppServices& services) {
  const Dialog prompt =
      AddDialog(root, "UpdatePrompt", "An update is available", "There is a newer version of Velmix.");
  auto& version = root.Add<checkVersion>(services);
  version.versionCode = kVersionCode;
  version.forceUpdate = prompt.root;
  // The same prompt is given to the component and published as a global, so both lead to one
  // dialog.
  version.globals().Set(global::updatePanel, prompt.root);
  AddButton(prompt.card, "Update", {.label = "Update", .kind = ButtonKind::kPrimary})
      .clicked.Connect(version, &checkVersion::updateNow);
  AddDismissButton(prompt, "Later", {.label = "Later", .kind = ButtonKind::kQuiet});
  return version;
}

}  // namespace

void BuildStartScene(Object& root, Services& services) {
  root.Add<Box>(theme::kBackground);
  // Loaded once and shared by the home screen and the category page.
  const TexturePtr samplePicture = LoadSamplePicture(root.engine());
  const HomeScreen home = AddHomeScreen(root, services.catalogue, samplePicture);
  const CategoryPage category = AddCategoryPage(root, services.catalogue, samplePicture);
  home.showcase.button->clicked.Connect([&showcase = home.showcase] { OpenFeaturedCategory(showcase); });
  // The importer is created right here as the receiver of the click, with the category panel as
  // the place where its result is shown.
  home.importLook.clicked.Connect(AddCubeImport(root, services.pictra, category.panel), &importCube::goStart);

  pickVideo& picker = AddPicker(root, services.pictra, services.analytics);
  // Both screens have their own pair of buttons. The lambdas hold only the picker, which lives on
  // the root, and not the loop's pointer.
  for (Button* button : {&home.pickVideo, &category.pickVideo}) {
    button->clicked.Connect([&picker] { PickWithAllLooks(picker, kVideoInput); });
  }
  for (Button* button : {&home.pickPhoto, &category.pickPhoto}) {
    button->clicked.Connect([&picker] { PickWithAllLooks(picker, kPhotoInput); });
  }

  // The same way in as for the other photo buttons; only the input type tells the picker that the
  // compare scene is meant.
  home.comparePhoto.clicked.Connect([&picker] { PickWithAllLooks(picker, kSecondPhotoInput); });
  AddAlbum(root, picker, services);
  home.album.clicked.Connect(picker, &pickVideo::openFolder);

  AddAdManager(root, services);
  AddInternetNote(home.column, services);
  AddTipButton(category.topBar, category.panel.object(), services);
  // Without ads no offer is built at all, and the showcase keeps its plain click from above.
  if (services.settings.adsEnabled) AddShowcaseOffer(root, home.showcase, picker);

  // The carousel reads "hot_trend" only once.
  AddVersionCheck(root, services.appServices).fetchEnded.Connect([&trending = home.trending] {
    // Enabling the carousel at the end of the fetch, and not while the scene is built, lets its
    // single read come after the fetch.
    trending.SetEnabled(true);
  });
}

}  // namespace velmix
