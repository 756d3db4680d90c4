#include "app/ads/native_views.h"

#include "ads/native/slots.h"
#include "ads/native/view.h"
#include "app/theme/controls.h"
#include "engine/engine.h"
#include "engine/ui/screen.h"

namespace velmix {
namespace {

using namespace theme;

/// A view waits at the top of the scene until it has a place, and is not to be seen there.
class HiddenUntilPlaced final : public Widget {
  void Style(Appearance& appearance) const override {
    appearance.offScreen = object().parent() == &engine().scene();
  }
};

/// Claims the view when its slot comes into sight, and lets go when that is out of sight again.
class SlotSight final : public Component {
 public:
  /// `vacant` shows while the view is elsewhere.
  SlotSight(NativeSlot& slot, Object& vacant) : slot_(slot), vacant_(vacant) {}

 private:
  void Start() override {
    if (auto* list = object().GetInParents<ScrollList>()) slot_.setScroll(*list);
  }

  void Update() override {
    if (engine().screen().VisibleRect(object()).empty()) {
      LetGo();
    } else if (ViewShowsInEarlierSlot()) {
      GiveWay();  // also if this one has claimed the view: an earlier one has taken it since
    } else if (!slot_.checkOk) {
      slot_.OnChange();
    }
    // After the claim, so that a slot that has just taken the view shows no placeholder beside it.
    vacant_.SetActive(!object().GetInChildren<nativeAdsPanel>());
  }

  /// There is one view, so of two slots in sight one would stay empty. The later one closes its gap.
  bool ViewShowsInEarlierSlot() const {
    const auto* view = object().parent()->GetInChildren<nativeAdsPanel>();
    const Object* holder = view ? view->object().parent() : nullptr;
    return holder && holder->siblingIndex() < object().siblingIndex() &&
           !engine().screen().VisibleRect(*holder).empty();
  }

  /// An inactive slot has no updates, so a routine, which goes on, brings it back.
  void GiveWay() {
    object().SetActive(false);
    StartRoutine(ComeBack());
  }

  Routine ComeBack() {
    co_await Until([this] { return !ViewShowsInEarlierSlot(); });
    object().SetActive(true);
  }

  void OnDisable() override { slot_.checkOk = false; }

  void LetGo() {
    // The view may have moved on to a slot that is in sight, and has to stay there.
    if (slot_.checkOk && object().GetInChildren<nativeAdsPanel>()) slot_.disconnectContent();
    slot_.checkOk = false;
  }

  NativeSlot& slot_;
  Object& vacant_;
};

struct View {
  nativeAdsPanel& panel;
  Object& content;
};

View AddView(Object& parent) {
  Object& view = parent.AddChild("NativeAd");
  view.Add<HiddenUntilPlaced>();
  view.Add<AdCanvas>();
  Object& content = view.AddChild("Content");
  content.Add<Mask>(kRadius);
  content.Add<Box>(kSurface, kRadius);
  content.SetActive(false);
  return {view.Add<nativeAdsPanel>(), content};
}

template <typename Part>
Part& Registered(Part& part) {
  part.object().template Add<BoxCollider>();
  return part;
}

}  // namespace

Object& AddAdBadge(Object& parent, Placement placement) {
  placement.size = {26, 16};
  Object& badge = parent.AddChild("AdBadge", placement);
  badge.Add<Box>(kText, 4);
  AddCentredLabel(badge, "Ad", {10, FontWeight::kBold, kBackground});
  return badge;
}

Object& AddNativeRow(Object& parent) {
  const auto [panel, content] = AddView(parent);
  content.Add<Stack>(Axis::kHorizontal, 12, Insets::All(12));
  panel.IconImg = Registered(AddPicture(content, "Icon", Placement::Sized(64, 64), kGap));

  Object& words = AddColumn(content, "Words", Placement::Flex(), 2);
  words.Get<Stack>()->justify = Align::kCentre;
  Object& byline = AddRow(words, "Byline", Placement::Height(16));
  AddAdBadge(byline);
  panel.advertisingText = Registered(AddLine(byline, "", kCaption, Placement::Flex()));
  panel.titleText = Registered(AddLine(words, "", kStrong));
  panel.bodyText = Registered(AddLabel(words, "", kCaption));
  panel.bodyText->maxLines = 2;
  return panel.object();
}

Object& AddNativeTile(Object& parent) {
  const auto [panel, content] = AddView(parent);
  panel.contentImg = content.AddChild("Images");
  panel.imgAdsPrefab = [](Object& images) -> Object& {
    return *AddPicture(images, "Picture", {}, 0).object().parent();
  };
  content.AddChild("Shade").Add<Box>(kBlack.WithAlpha(0.35f)).colorBottom = kBlack.WithAlpha(0.8f);
  AddAdBadge(content, Placement::At({0, 0}, {}, {6, 6}));

  Text& title = AddLabel(content, "", {11, FontWeight::kSemiBold, kText}, Placement::Fill({6, 24, 4, 6}));
  title.verticalAlign = Align::kEnd;
  title.maxLines = 3;
  panel.titleText = Registered(title);
  return panel.object();
}

Prefab NativeSlotPrefab(NativeSlotKind kind, Placement placement) {
  return [kind, placement](Object& parent) -> Object& {
    Object& slot = parent.AddChild("AdSlot", placement);
    slot.Add<Box>(kSurface, kRadius);
    Object& vacant = slot.AddChild("Vacant");
    AddIcon(vacant, icon::kLooks, kRaised, 32);
    if (kind == NativeSlotKind::kMid) {
      slot.Add<SlotSight>(slot.Add<checkNative>(), vacant);
    } else {
      slot.Add<SlotSight>(slot.Add<checkNativeEnd>(), vacant);
    }
    return slot;
  };
}

}  // namespace velmix
