/*
 * Checks picking, saving and reading of media through Pictra, with a scripted gallery that replies
 * from another thread. A pick or save only starts work: the callback comes during later frames, so
 * the tests call Settle before they look at the results. Settle watches the engine's kept objects,
 * where each request has a receiver until it is answered. Wrong arguments and video properties are
 * dealt with within the call itself.
 */
#include "editor/gallery/pictra.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/io/files.h"
#include "tests/editor/gallery/scripted_gallery.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;
using Paths = std::vector<std::string>;

class PictraTest : public EngineTest {
 protected:
  /// Runs frames until every receiver's object has gone, as each does once it has answered.
  void Settle() {
    // A failed ASSERT here leaves only this helper, and the test that called it goes on.
    ASSERT_TRUE(StepUntil([&] { return engine().kept().childCount() == keptAtFirst; }));
  }

  // The callback holds this fixture and appends to saves, so a save that answers twice shows as an
  // extra entry.
  MediaSaveCallback RecordSave() {
    return [this](bool success, const std::string& path) { saves.emplace_back(success, path); };
  }

  ScriptedGallery gallery;
  Pictra pictra{engine(), gallery};
  // Initialised after pictra, so whatever its construction adds to the kept objects is already
  // counted.
  const int keptAtFirst = engine().kept().childCount();
  std::vector<std::pair<bool, std::string>> saves;
};

TEST_F(PictraTest, APickAnswersOnceOnTheMainThread) {
  struct Case {
    Permission permission;
    std::string answer, expected;
  };
  // A single pick passes "/a>b.jpg" on whole, although > separates the paths of a multiple pick.
  // Without a grant the path isn't passed on, yet the callback still runs once.
  for (const Case& c : {Case{Permission::Granted, "/a>b.jpg", "/a>b.jpg"}, Case{Permission::Granted, "", ""},
                        Case{Permission::Denied, "/a.jpg", ""}, Case{Permission::ShouldAsk, "/a.jpg", ""}}) {
    gallery.permission = c.permission;
    gallery.answer = c.answer;
    gallery.requests.clear();
    Paths answers;
    pictra.GetImageFromGallery(
        [&, main = std::this_thread::get_id()](const std::string& path) {
          EXPECT_EQ(std::this_thread::get_id(), main);
          answers.push_back(path);
        },
        "Title", "image/*");
    // The scripted gallery waits for its own thread before it returns, and even so nothing may be
    // answered inside the call.
    EXPECT_THAT(answers, IsEmpty());
    Settle();

    const bool granted = c.permission == Permission::Granted;
    EXPECT_THAT(answers, ElementsAre(c.expected));
    // Unless permission is granted, the request to read is the only one and no picker opens.
    EXPECT_EQ(gallery.requests, granted ? (Paths{"read", "pick image/* Title"}) : Paths{"read"});
    EXPECT_EQ(pictra.CheckPermission(PermissionType::Write, MediaType::Video), granted);
  }
}

TEST_F(PictraTest, AMultiplePickDropsEmptyPartsAndKeepsOddNamesWhole) {
  // Each of these contains the separator, so they survive only if JoinPaths marks it in a way that
  // the split undoes.
  const Paths odd{"/warm>cool.cube", "/ends>/in\\", ">"};
  struct Case {
    std::string answer;
    Paths expected;
    bool canSelectMultiple = true;
  };
  // "a>>b>" splits into a, nothing, b and nothing, of which a and b remain. The last case can't
  // select several, so it gets an empty list even though the gallery has "a" to give.
  for (const Case& c : {Case{"a>>b>", {"a", "b"}}, Case{">>", {}}, Case{"", {}}, Case{JoinPaths(odd), odd},
                        Case{"a", {}, false}}) {
    gallery.answer = c.answer;
    gallery.canSelectMultiple = c.canSelectMultiple;
    // A list of lists tells one call with no paths from no call at all.
    std::vector<Paths> answers;
    pictra.GetCubeFromGallery([&](const Paths& paths) { answers.push_back(paths); }, MediaType::Image, "");
    Settle();
    EXPECT_THAT(answers, ElementsAre(c.expected)) << c.answer;
  }
}

TEST_F(PictraTest, APickOutlastsATargetThatIsGoneAndACallbackThatThrows) {
  Object& target = scene().AddChild("Picker");
  pictra.GetVideoFromGallery({target, [](const std::string&) { ADD_FAILURE() << "called"; }}, "", "video/*");
  pictra.GetVideoFromGallery([](const std::string&) { throw std::runtime_error("broken"); }, "", "video/*");
  // Has to happen before Settle, while the pick is still waiting. The callback is then dropped,
  // but the receiver must go all the same or Settle fails.
  target.Destroy();
  Settle();
  // The exception ends in the log, once, and doesn't escape from the frame that ran the callback.
  EXPECT_EQ(log.Count("broken"), 1);
}

TEST_F(PictraTest, WrongArgumentsFailBeforeAnyPermissionIsAsked) {
  const std::string clip = temp.Write("clip.mp4", "film");
  const auto fails = [](const std::string& message) {
    return ThrowsMessage<std::invalid_argument>(StrEq(message));
  };

  // The rows show the order of the checks: the media first, then the album, then the file name.
  // The third row has bytes and so gets as far as the album; the fourth has a real file and an
  // album and gets as far as the name.
  EXPECT_THAT([&] { pictra.SaveImageToGallery({}, "", "", RecordSave()); },
              fails("Parameter 'mediaBytes' is null or empty!"));
  EXPECT_THAT([&] { pictra.SaveVideoToGallery("/no", "", "", RecordSave()); },
              fails("File not found at /no"));
  EXPECT_THAT([&] { pictra.SaveImageToGallery({1}, "", "", RecordSave()); },
              fails("Parameter 'album' is null or empty!"));
  EXPECT_THAT([&] { pictra.SaveVideoToGallery(clip, "A", "", RecordSave()); },
              fails("Parameter 'filename' is null or empty!"));
  EXPECT_THAT([&] { pictra.LoadImageAtPath(""); }, fails("Parameter 'imagePath' is null or empty!"));
  EXPECT_THAT([&] { pictra.LoadImageAtPath("/no"); }, fails("File not found at /no"));
  EXPECT_THAT([&] { pictra.GetVideoProperties("/no"); }, fails("File not found at /no"));
  EXPECT_THAT([&] { pictra.GetVideoProperties(temp.path()); },
              fails(temp.path() + " is a folder, not a file"));
  // Gives anything started by mistake the time to show. The exception is the only report, so the
  // callback must not run as well.
  Settle();
  EXPECT_THAT(gallery.requests, IsEmpty());
  EXPECT_THAT(saves, IsEmpty());
}

TEST_F(PictraTest, ASaveHandsOverATemporaryCopyUnderTheRightName) {
  const std::string clip = temp.Write("v1.0/clip.mp4", "film");
  gallery.answer = "/album/file";

  pictra.SaveVideoToGallery(clip, "Velmix", "holiday", RecordSave());
  Settle();
  // The gallery notes album, file name and content. "holiday" has taken .mp4 from the source,
  // which is why no warning is logged.
  EXPECT_EQ(gallery.saved, "Velmix/holiday.mp4:film");
  EXPECT_EQ(ReadText(clip), "film");
  EXPECT_FALSE(log.Has("doesn't have an extension"));

  pictra.SaveImageToGallery({'p'}, "Velmix", "../photo", RecordSave());
  Settle();
  EXPECT_EQ(gallery.saved, "Velmix/photo:p");
  // Bare bytes have no file name to take an extension from, so the name stays as it is and a
  // warning is logged.
  EXPECT_TRUE(log.Has("'filename' doesn't have an extension, this might result in unexpected behaviour!"));

  EXPECT_THAT(saves, ElementsAre(std::pair(true, "/album/file"), std::pair(true, "/album/file")));
  EXPECT_THAT(gallery.requests, ElementsAre("write", "write"));
  // The copies lie in this folder until the gallery has read them, and must be gone afterwards.
  EXPECT_THAT(NamesIn(folders().appData + "/Pictra"), IsEmpty());
}

TEST_F(PictraTest, ASaveThatIsRefusedOrFailsSaysSoAndLeavesNothing) {
  pictra.SaveImageToGallery({1}, "Velmix", "the gallery fails.jpg", RecordSave());
  Settle();

  gallery.answer = "/album/file";
  const std::string clip = temp.Write("clip.mp4", "film");
  pictra.SaveVideoToGallery(clip, "Velmix", "the source vanishes.mp4", RecordSave());
  // The source is read during later frames, not in the call above, so removing it now makes the
  // copy fail. The gallery's answer was set before, so the failure can't be the gallery's.
  RemoveFile(clip);
  Settle();

  gallery.permission = Permission::Denied;
  pictra.SaveImageToGallery({1}, "Velmix", "refused.jpg", RecordSave());
  Settle();

  // Only a failure of the app's own has a reason to tell.
  EXPECT_THAT(saves, ElementsAre(std::pair(false, ""),
                                 std::pair(false, "Could not read " + clip + ": " + std::strerror(ENOENT)),
                                 std::pair(false, "")));
  EXPECT_THAT(NamesIn(folders().appData + "/Pictra"), IsEmpty());
}

TEST_F(PictraTest, ReadsPropertiesPartByPart) {
  const std::string clip = temp.Write("clip.mp4", "film");
  // The parts are width, height, duration and an angle. -90 becomes 270, but -180 stays. Spaces, a
  // decimal comma and a fifth part do no harm. A part that can't be read, such as 4294967297,
  // which is too big for 32 bits, gives 0 and spares the others, while two parts alone give only
  // defaults.
  for (const auto& [answer, expected] : std::vector<std::pair<std::string, VideoProperties>>{
           {"1080>1920>15000>-90", {1080, 1920, 15000, 270}},
           {" 64 > 32 >5000000000> 90,5 >more", {64, 32, 5'000'000'000, 90.5}},
           {"wide>4294967297>1.5>-180", {0, 0, 0, -180}},
           {"1080>1920", {}},
           {"", {}}}) {
    gallery.answer = answer;
    EXPECT_EQ(pictra.GetVideoProperties(clip), expected) << answer;
  }
}

}  // namespace
}  // namespace velmix
