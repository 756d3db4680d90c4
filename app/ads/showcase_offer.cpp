/*
 * Turns each picture of the showcase into a button that opens one shared dialog. Two of its ways
 * play a rewarded advertisement and lead to the picker, for a video or a photo; the third opens
 * the category at once. The index of the tapped look is kept in the variables of the dialog's
 * graph, and `offered` looks the template up from it when a way is taken. Each rewarded button has
 * a graph of its own, whose event "y" runs the reward.
 */
#include "app/ads/showcase_offer.h"

#include "ads/ad_manager.h"
#include "app/home/category_page.h"
#include "app/home/sections.h"
#include "app/theme/panels.h"
#include "catalogue/looks/downloads.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/graph/graph.h"

namespace velmix {
namespace {

constexpr Key<int> kOfferedLook{"offeredLook"};

/// Keeps a button usable only while there is a rewarded advertisement to play.
class NeedsReward final : public Component {
  void Update() override {
    object().Get<Button>()->interactable = adsMMM::mThis && adsMMM::mThis->IsRewardAvailable();
  }
};

/// The button plays the advertisement, and its own graph takes the reward.
void PlayForReward(Button& button, std::function<void()> onEarned) {
  Object& object = button.object();
  object.Add<NeedsReward>();
  auto& claim = object.Add<Graph>();
  claim.AddState("Offered").On("y", "Earned");
  // Going back to "Offered" lets the same button earn again, as "Earned" has no transition for
  // "y".
  claim.AddState("Earned").Do(std::move(onEarned)).Then("Offered");
  button.clicked.Connect([&claim] {
    if (!adsMMM::mThis) return LogWarning("There is no advertisement to play: advertising has gone.");
    // Set at each click and before the advertisement starts: both rewarded buttons share this
    // global, and it must name the graph of the one just clicked.
    claim.globals().Set(global::mClaim, claim.object());
    adsMMM::mThis->showRewardNow();
  });
}

}  // namespace

void AddShowcaseOffer(Object& root, FeaturedCategory& showcase, pickVideo& picker) {
  const Dialog offer =
      AddDialog(root, "ShowcaseOffer", "", "Watch a short ad to go straight to the editor with this look.");
  Variables& state = offer.root.Add<Graph>().variables;
  const auto offered = [&showcase, &state]() -> const Json& {
    return showcase.lutTemplate(state.Get(kOfferedLook));
  };

  for (int j = 0; j < static_cast<int>(showcase.slots.size()); ++j) {
    RawImage& picture = *showcase.slots[j];
    auto& band = picture.object().parent()->Add<Button>();
    // Not usable until the load has ended, and not afterwards either if the slot got no material,
    // since there may be no template to look up.
    band.interactable = false;
    showcase.loadEnded.Connect([&band, &picture] { band.interactable = picture.material != nullptr; });
    band.clicked.Connect([offer, offered, j, &state] {
      state.Set(kOfferedLook, j);
      offer.title.text = LabelOf(ReadText(offered(), "LinkThumbnail"));
      offer.root.SetActive(true);
    });
  }

  const auto addWay = [&](std::string name, const ButtonLook& look, int inputType) {
    PlayForReward(AddButton(offer.card, std::move(name), look),
                  [offer, offered, inputType, &showcase, &picker] {
                    offer.root.SetActive(false);
                    // The category is chosen before the look in it, and the globals are set before
                    // `goStart`, so that what follows finds them in place.
                    showcase.Choose();
                    PreselectTemplate(offered(), showcase.globals());
                    showcase.globals().Set(global::RewardSelect, true);
                    picker.goStart(inputType);
                  });
  };
  addWay("WatchForVideo", {"Watch, then pick a video", icon::kVideo, ButtonKind::kPrimary}, kVideoInput);
  addWay("WatchForPhoto", {"Watch, then pick a photo", icon::kPhoto}, kPhotoInput);

  Button& browse = AddButton(offer.card, "Browse", {.label = "See all looks, no ad"});
  browse.clicked.Connect([offer, offered, &showcase] {
    offer.root.SetActive(false);
    OpenFeaturedCategory(showcase);
    PreselectTemplate(offered(), showcase.globals());
  });
  AddDismissButton(offer, "Dismiss", {.label = "Not now", .kind = ButtonKind::kQuiet});
}

}  // namespace velmix
