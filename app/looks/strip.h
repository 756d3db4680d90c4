#pragma once

#include "app/theme/panels.h"
#include "catalogue/looks/look_strip.h"

namespace velmix {

/// What the editors' strip does beyond `lutPack`: it marks the chosen look, puts on the one that was tapped
/// in the category panel, and offers the trending category to a user who has chosen none.
class LookStrip final : public Component {
 public:
  explicit LookStrip(const CatalogueSettings& settings) : settings_(settings) {}

  /// A look has been put on, or taken off by the blank item, whose `lutTemplate` is null.
  Signal<const PackSub&> lookChosen;
  /// There turned out to be no look to offer.
  Signal<> foundEmpty;

  /// The template of the look that is on, or null.
  JsonNode chosenTemplate() const { return chosen_ ? chosen_->lutTemplate() : nullptr; }

 private:
  friend LookStrip& AddLookStrip(Object&, const CatalogueSettings&, Placement);

  void Start() override { StartRoutine(Fill()); }
  Routine Fill();
  Routine ChooseTrendingTemplates();

  PackSub& AddTile(Object& list, std::string name);
  Object& AddBlankItem(Object& list);
  Object& AddItem(Object& list);
  void NoteChoice(PackSub& item);
  Routine Preselect(Handle<PackSub> item);

  const CatalogueSettings& settings_;
  TexturePtr samplePicture_;
  Handle<lutPack> pack_;
  Handle<ScrollList> list_;
  Handle<ListStatus> status_;
  Handle<PackSub> chosen_;
};

/// The editors' strip of looks, whose list is named "Looks". The editor sets three globals for it: `mRender`
/// (an image with a LUT material), `preObj` (an image) and `sldFX` (with a graph).
LookStrip& AddLookStrip(Object& parent, const CatalogueSettings& settings, Placement placement);

}  // namespace velmix
