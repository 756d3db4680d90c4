#include "editor/video/trim_thumbnails.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "desktop/media/libav_opener.h"
#include "editor/gallery/pictra.h"
#include "editor/video/video_editor.h"
#include "engine/media/video_player.h"
#include "engine/ui/layout.h"
#include "engine/ui/raw_image.h"
#include "platform/media_scanner.h"
#include "platform/screen_sleep.h"
#include "platform/share_sheet.h"
#include "platform/store_page.h"
#include "platform/url_opener.h"
#include "tests/editor/gallery/scripted_gallery.h"
#include "tests/support/numbered_clip.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;

struct Device final : MediaScanner, ScreenSleep, ShareSheet, UrlOpener {
  void ScanFile(const std::string&) override {}
  int timeout() const override { return 0; }
  void SetTimeout(int) override {}
  void Share(const std::string&, std::string_view) override {}
  void Open(const std::string&) override {}
};

/// The strip under a video editor that never starts, whose player has a clip of 12 s. The gallery answers the
/// nth thumbnail with a picture whose red is n times 30, and the last one late, as a busy machine may.
class TrimStrip : public QtEngineTest {
 protected:
  TrimStrip() {
    host.mediaOpener = &media;
    for (int n = 1; n <= 6; ++n) {
      const Bitmap picture({4, 2}, Rgba{static_cast<std::uint8_t>(n * 30), 0, 0, 255});
      temp.Write(fmt::format("{}.png", n), AsText(*codec.EncodePng(picture)));
    }
    gallery.thumbnailAt = [this](double seconds) {
      asked.push_back(seconds);
      if (asked.size() == 6) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return asked.size() == failing ? std::string() : temp / fmt::format("{}.png", asked.size());
    };
  }

  void SetUp() override {
    pictra.emplace(engine(), gallery);
    Object& idle = scene().AddChild("Editor");
    idle.SetActive(false);
    editor = idle.Add<videoOnl>(videoOnl::Platform{device, device, device, store, *pictra, newPlugin});
    editor->vp = scene().AddChild("Player").Add<VideoPlayer>();
    editor->vp->SetUrl(NumberedClip{.seconds = 12, .rate = "1", .sound = false}.Write(temp / "clip.mp4"));
    editor->vp->Prepare();
    ASSERT_TRUE(StepUntil([&] { return editor->vp->isPrepared(); }));
  }

  /// Red of each image, once the strip has shown every thumbnail but the failing one.
  std::vector<int> FillStrip() {
    Object& strip = scene().AddChild("Strip");
    auto& thumbnails = strip.Add<generateThumb>(*pictra);
    thumbnails.mVideo = editor;
    const TexturePtr blank = MakeTexture(Bitmap({1, 1}, Rgba{255, 255, 255, 255}));
    for (auto& image : thumbnails.mList) {
      Object& object = strip.AddChild("Thumbnail");
      object.Add<AspectFitter>();
      image = object.Add<RawImage>(blank);
    }
    const auto shown = [&] {
      return std::ranges::count_if(thumbnails.mList,
                                   [&](const auto& image) { return image->texture != blank; });
    };
    EXPECT_TRUE(StepUntil([&] { return shown() == (failing == 0 ? 6 : 5); }));
    std::vector<int> reds;
    for (auto& image : thumbnails.mList) reds.push_back(image->texture->bitmap()->at(0, 0).r);
    return reds;
  }

  Device device;
  StorePage store{device, "", ""};
  RenderPluginFactory newPlugin = [] { return nullptr; };
  LibavOpener media;
  ScriptedGallery gallery;
  std::optional<Pictra> pictra;
  Handle<videoOnl> editor;
  /// Written by the gallery's thread, one at a time, and read once the strip has filled.
  std::vector<double> asked;
  std::size_t failing = 0;
};

TEST_F(TrimStrip, ShowsSixFramesEvenlySpacedFromTheStart) {
  ASSERT_EQ(editor->vp->length(), 12);
  EXPECT_THAT(FillStrip(), ElementsAre(30, 60, 90, 120, 150, 180));
  EXPECT_THAT(asked, ElementsAre(0, 2, 4, 6, 8, 10));
}

TEST_F(TrimStrip, SkipsAThumbnailThatCanNotBeMadeAndGoesOn) {
  failing = 3;
  EXPECT_THAT(FillStrip(), ElementsAre(30, 60, 255, 120, 150, 180));
  EXPECT_EQ(asked.size(), 6);
}

}  // namespace
}  // namespace velmix
