#include "app/ads/native_views.h"
#include "engine/ui/layout.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "tests/ads/advertising_test.h"

namespace velmix {
namespace {

constexpr float kItemWidth = 100;

/// A strip 420 points wide of items 100 wide: the blank one, four looks, a slot, three looks, a slot, three
/// looks, a slot. So the first slot lies from 500 to 600, and the second from 900 to 1000.
class AdSlots : public Advertising {
 protected:
  AdSlots() {
    engine().screen().Resize({420, 300}, 1);
    Launch();
    auto& list = scene().AddChild("LooksView", Placement::Top(kItemWidth)).Add<ScrollList>(Axis::kHorizontal);
    Object& content = list.object().AddChild("Looks");
    content.Add<Stack>(Axis::kHorizontal);
    list.content = content;
    const Prefab slot = NativeSlotPrefab(NativeSlotKind::kEnd, Placement::Width(kItemWidth));
    content.AddChild("Blank", Placement::Width(kItemWidth));
    for (int look = 1; look <= 10; ++look) {
      content.AddChild("Item", Placement::Width(kItemWidth));
      if (look % 3 == 1 && look > 1) slots.push_back(&slot(content));
    }
    strip = list;
    Step(2);
  }

  void ScrollTo(float offset) {
    strip->JumpTo(offset);
    Step(3);
  }

  /// The slot that holds the view, counted from 1, or 0.
  int Holder() const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (slots[i]->GetInChildren<nativeAdsPanel>()) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  /// The slots that show only their placeholder.
  int EmptySlotsInSight() {
    int empty = 0;
    for (Object* slot : slots) {
      const bool inSight = !engine().screen().VisibleRect(*slot).empty();
      if (inSight && slot->Find("Vacant")) ++empty;
    }
    return empty;
  }

  Handle<ScrollList> strip;
  std::vector<Object*> slots;
};

TEST_F(AdSlots, TheLaterOfTwoInSightGivesWayUntilTheEarlierHasGone) {
  struct Case {
    float offset;
    int holder;
    bool secondOpen;
  };
  for (const auto [offset, holder, secondOpen] : {
           Case{700, 2, true},   // only the second is in sight
           Case{560, 1, false},  // both are: the earlier takes the view, and the later closes its gap
           Case{700, 2, true},   // the first has gone, so the second comes back and takes the view
           Case{450, 1, true},   // only the first is in sight
           Case{0, 1, true},     // neither is
       }) {
    SCOPED_TRACE(offset);
    ScrollTo(offset);
    EXPECT_EQ(Holder(), holder);
    EXPECT_EQ(HeadlineIn(*slots[holder - 1]), "end");
    EXPECT_EQ(slots[1]->activeSelf(), secondOpen);
    EXPECT_EQ(EmptySlotsInSight(), 0);
  }
}

}  // namespace
}  // namespace velmix
