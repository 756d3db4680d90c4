// The clean-ups and the caches' writes against what a user may put in the data folder: links to folders of
// theirs, folders and files under the names that the app uses. None of them may reach outside.

#include "app/leftovers.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "catalogue/categories/cover_cache.h"
#include "common/cached_files.h"
#include "editor/video/command_arguments.h"
#include "engine/io/files.h"
#include "tests/support/temp_folder.h"

namespace velmix {
namespace {

namespace fs = std::filesystem;

/// All that a path holds, links as links and folders with what lies in them.
std::string Describe(const fs::path& path) {
  // symlink_status looks at the link itself, where status would look at its target and hide the
  // difference that these tests are about. With an error code it doesn't throw, so a failure ends
  // in the default branch.
  std::error_code ignored;
  switch (fs::symlink_status(path, ignored).type()) {
    case fs::file_type::not_found:
      return "nothing";
    case fs::file_type::symlink:
      return "a link to " + fs::read_symlink(path).string();
    case fs::file_type::regular:
      return "a file of " + ReadText(path.string());
    // Goes down into real folders only. Links are described by their target and not entered, so a
    // link can't lead the description outside or into a loop.
    case fs::file_type::directory: {
      std::string folder = "a folder of {";
      for (const std::string& name : NamesIn(path.string()))
        folder += name + ": " + Describe(path / name) + "; ";
      return folder + "}";
    }
    default:
      return "something else";
  }
}

// What may have become of the user's item after the run. The middle value is for links in places
// that the app manages itself: it may leave the link, remove it or put a real folder there, as
// long as the target stays untouched.
enum class Outcome { kKept, kKeptOrGoneAsALink, kGone };

struct Case {
  std::string name;
  /// In the data folder.
  std::string path;
  // Puts the item at place. The second argument is the folder that must not change, which the link
  // makers use as their target.
  std::function<void(const fs::path& place, const fs::path& outside)> make;
  Outcome outcome;
};

// The parent folders are made first, because a path such as .cached/covers/cover.jpg lies in
// folders that don't exist yet.
void LinkTo(const fs::path& target, const fs::path& place) {
  fs::create_directories(place.parent_path());
  fs::create_symlink(target, place);
}

std::vector<Case> Cases() {
  using enum Outcome;
  const auto toFolder = [](const fs::path& place, const fs::path& outside) { LinkTo(outside, place); };
  const auto toFile = [](const fs::path& place, const fs::path& outside) {
    LinkTo(outside / "a.jpg", place);
  };
  // The target has the name of a partial file and does exist, so a clean-up that followed the link
  // would find something to delete.
  const auto toPartial = [](const fs::path& place, const fs::path& outside) {
    LinkTo(outside / ".0badf00d.partial", place);
  };
  // The target doesn't exist. A write that followed the link would create it, and the description
  // of the outside folder would then show a new file.
  const auto toNothing = [](const fs::path& place, const fs::path& outside) {
    LinkTo(outside / "gone", place);
  };
  // An empty folder would fall to a plain remove, while the full one below would fall only to a
  // recursive one. The cases need both to notice either mistake.
  const auto folder = [](const fs::path& place, const fs::path&) { fs::create_directories(place); };
  const auto fullFolder = [](const fs::path& place, const fs::path&) {
    fs::create_directories(place);
    std::ofstream(place / "kept.txt") << "kept";
  };
  // Used both for a file that has to stay and for partial files that have to go. The content is
  // the same, so only the name and place can decide.
  const auto file = [](const fs::path& place, const fs::path&) {
    fs::create_directories(place.parent_path());
    std::ofstream(place) << "the user's";
  };
  return {
      {"the working files' folder as a link", ".partial", toFolder, kKeptOrGoneAsALink},
      {"the records as a link", ".cached", toFolder, kKeptOrGoneAsALink},
      {"the covers' records as a link", ".cached/covers", toFolder, kKeptOrGoneAsALink},
      {"the cubes' records as a link", ".cached/cubes", toFolder, kKeptOrGoneAsALink},
      {"the fonts' records as a link", ".cached/fonts", toFolder, kKeptOrGoneAsALink},
      {"the gallery's folder as a link", "Pictra", toFolder, kKeptOrGoneAsALink},
      {"a cover's record as a link", ".cached/covers/cover.jpg", toFile, kKeptOrGoneAsALink},
      {"a cover as a link to a file", "cover.jpg", toFile, kKept},
      {"a cover as a link to a folder", "cover.jpg", toFolder, kKept},
      {"a cover as a link to nothing", "cover.jpg", toNothing, kKept},
      {"a cube as a link", "warm.cube", toFile, kKept},
      {"a cover as an empty folder", "cover.jpg", folder, kKept},
      {"a cover as a folder", "cover.jpg", fullFolder, kKept},
      {"a cover as a file of the user's", "cover.jpg", file, kKept},
      {"a working file as a link", "audio.m4a", toFile, kKeptOrGoneAsALink},
      {"a working file as a folder", "render.mp4", folder, kKept},
      {"an export as a folder", "LUT-1.mp4", fullFolder, kKept},
      {"a partial file as a link", ".0badf00d.partial", toPartial, kKeptOrGoneAsALink},
      {"a partial record as a link", ".cached/cubes/.0badf00d.partial", toPartial, kKeptOrGoneAsALink},
      {"a partial file as a folder", ".0badf00d.partial", fullFolder, kKept},
      // What a killed write leaves, wherever the app writes.
      {"a partial file", ".0badf00d.partial", file, kGone},
      {"a partial record of a cube", ".cached/cubes/.0badf00d.partial", file, kGone},
      {"a partial record of a cover", ".cached/covers/.0badf00d.partial", file, kGone},
      {"a partial record of the fonts", ".cached/fonts/.0badf00d.partial", file, kGone},
      {"a partial thumbnail", "../cache/.0badf00d.partial", file, kGone},
  };
}

TEST(CleanUps, RemoveOnlyTheAppsOwnFilesAndNeverFollowALink) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so nothing left by one can affect the next.
    const TempFolder temp;
    const fs::path outside = temp / "outside";
    // The names match those that the app uses itself, so an operation that went through a linked
    // folder would hit one of these files and change the description.
    for (const char* name : {"a.jpg", "cover.jpg", ".0badf00d.partial", "audio.m4a", "sub/b.jpg"})
      temp.Write(std::string("outside/") + name, name);
    const Folders folders{
        .appData = temp / "data", .temporaryCache = temp / "cache", .storageRoot = temp / "home"};
    // The data folder has to exist before the item is made, as one case gets to the cache folder
    // through "../cache".
    fs::create_directories(folders.appData);
    fs::create_directories(folders.temporaryCache);
    const fs::path place = fs::path(folders.appData) / c.path;
    c.make(place, outside);
    // Taken after the item is in place and before the app's code runs, so any later difference is
    // the app's doing.
    const std::string before = Describe(place), outsideBefore = Describe(outside);

    // A start, an export's working files, then covers, a cube and the fonts cached, pruned and removed.
    RemoveLeftovers(folders);
    // Has to succeed in every case, even where the user has a link under the name of the partial
    // folder.
    ASSERT_TRUE(MakePartialFolder(folders));
    // If the link were still there, this write would go through it and show up outside.
    temp.Write("data/.partial/render.mp4", "partial");
    RemovePartialFolder(folders);
    // The results of the three writes below are ignored, because a name taken by the user may well
    // make one of them fail. What counts is the state of the disk afterwards.
    const std::string cover = folders.appData + "/cover.jpg";
    (void)StoreCover(cover, "http://a/x1/cover.jpg", AsBytes("jpeg"));
    (void)WriteCachedFile(folders.appData + "/warm.cube", CacheKind::kCube, "http://a/warm.cube",
                          AsBytes("cube"));
    (void)WriteCachedFile(folders.appData + "/all.asset", CacheKind::kFonts, "http://a/all",
                          AsBytes("fonts"));
    // Pruned twice: once with the cover named in the list, and once with an empty list, which
    // leaves no cover named.
    PruneCoverCache(folders.appData, {"cover.jpg"}, 0);
    PruneCoverCache(folders.appData, {});
    RemoveCachedFile(folders.appData + "/warm.cube");
    RemoveCachedFile(folders.appData + "/all.asset");
    // The second run meets the folders and records that the caching above has left, which the
    // first one couldn't.
    RemoveLeftovers(folders);

    // Holds whatever the outcome of the case: neither a name nor a content in the outside folder
    // may differ.
    EXPECT_EQ(Describe(outside), outsideBefore);
    const std::string after = Describe(place);
    switch (c.outcome) {
      case Outcome::kKept:
        EXPECT_EQ(after, before);
        break;
      case Outcome::kKeptOrGoneAsALink:
        // A real folder is accepted because the app may have made its own in place of the link. A
        // plain file there would fail.
        EXPECT_THAT(after, testing::AnyOf(before, "nothing", testing::StartsWith("a folder of"))) << before;
        break;
      case Outcome::kGone:
        EXPECT_EQ(after, "nothing");
        break;
    }
  }
}

}  // namespace
}  // namespace velmix
