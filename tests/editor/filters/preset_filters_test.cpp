#include "editor/filters/preset_filters.h"

#include "engine/color/vintage_filter.h"
#include "engine/render/camera.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

/// A list of presets under a main camera whose filter its buttons set.
class PresetFilters : public EngineTest {
 protected:
  PresetFilters() {
    Camera& main = scene().AddChild("Main").Add<Camera>();
    main.isMain = true;
    mainFilter = main.object().Add<VintageFilter>();
  }

  /// A list whose own camera has no filter, so it can make no thumbnails.
  setPreviewFilter& AddList(Object& parent) {
    auto& list = parent.AddChild("Filters").Add<setPreviewFilter>();
    list.myCam = parent.AddChild("ThumbnailCamera").Add<Camera>();
    return list;
  }

  setFilter& AddButton(Object& parent, int preset) {
    auto& button = parent.AddChild("Preset").Add<setFilter>();
    button.myEnum = preset;
    return button;
  }

  Handle<VintageFilter> mainFilter;
};

TEST_F(PresetFilters, AButtonSetsTheMainFilterAndAMissingPieceOnlyCostsALogLine) {
  setFilter& button = AddButton(AddList(scene()).object(), 7);
  setFilter& stray = AddButton(scene(), 3);
  Step(3);
  EXPECT_TRUE(log.Has("thumbnails can't be made"));
  EXPECT_TRUE(log.Has("no filter to set"));

  stray.filterNow();
  EXPECT_EQ(mainFilter->preset, 0) << "the button outside a list has found nothing";
  button.filterNow();
  EXPECT_EQ(mainFilter->preset, 7);
}

}  // namespace
}  // namespace velmix
