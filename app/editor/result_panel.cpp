/*
 * Builds the page that follows a save and connects its controls to the `videoOnl` that made the
 * file. The page itself holds no result: the editor's `urlSave` is read when the page becomes
 * active, and sharing and rating are passed on to the editor. The rating prompt and its tab are
 * built just where there is a store page to lead to.
 */
#include "app/editor/result_panel.h"

#include "ads/return_to_start.h"
#include "app/services.h"
#include "common/preference_keys.h"
#include "editor/video/video_editor.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "platform/share_sheet.h"
#include "platform/store_page.h"

namespace velmix {
namespace {

using namespace theme;

// Used for the button and again by `ConfirmCopy`, so that the caption returns to what it was at
// first.
constexpr char kCopyCaption[] = "Copy file";

/// Says where the saved file lies, each time that the page is shown.
class SavedPlace final : public Component {
 public:
  SavedPlace(videoOnl& editor, Text& name, Text& folder) : editor_(editor), name_(name), folder_(folder) {}

 private:
  void OnEnable() override {
    std::string path = editor_->urlSave;
    const std::string& home = engine().folders().storageRoot;
    // The home folder is shortened to "~": with the home "/home/ana", "/home/ana/Videos/a.mp4"
    // becomes "~/Videos/a.mp4", shown as "a.mp4" and "Saved in ~/Videos". The slash in the test
    // keeps a neighbour such as "/home/anabel" from matching.
    if (path.starts_with(home + "/")) path.replace(0, home.size(), "~");
    name_->text = LastSegment(path);
    folder_->text = "Saved in " + path.substr(0, path.rfind('/'));
  }

  Handle<videoOnl> editor_;
  Handle<Text> name_;
  Handle<Text> folder_;
};

void AddSavedPlace(Object& parent, videoOnl& editor) {
  Object& row = AddRow(parent, "SavedPlace", {}, 12);
  AddIcon(row, icon::kCheck, kAccent);
  Object& lines = AddColumn(row, "Lines", Placement::Flex(), 2);
  Text& name = AddLine(lines, "", kStrong);
  row.Add<SavedPlace>(editor, name, AddLine(lines, "", kMuted));
}

/// The clipboard shows nothing of its own.
Routine ConfirmCopy(Text& caption) {
  // The text is held by reference across the wait, so the button must still be there two seconds
  // later.
  caption.text = "Copied";
  co_await Seconds(2);
  caption.text = kCopyCaption;
}

Object& AddShareTargets(Object& parent, videoOnl& editor) {
  Object& row = AddRow(parent, "Share", Placement::Height(kTabBarHeight));
  const auto add = [&](std::string name, IconDrawing drawing, std::string caption,
                       std::string_view target) -> Button& {
    Button& button = AddTab(row, std::move(name), drawing, std::move(caption));
    // What is captured is the view, not its characters, so a target's text must outlive the
    // button. The string is made at the press.
    button.clicked.Connect(editor, [&editor, target] { editor.shareVideo(std::string(target)); });
    return button;
  };
  add("Open", icon::kOpen, "Open", share_target::kOpen);
  add("ShowInFolder", icon::kFolder, "Folder", share_target::kShowInFolder);
  Button& copy = add("Copy", icon::kCopy, kCopyCaption, share_target::kCopy);
  // A second listener beside the one that `add` connected: that one shares, this one changes the
  // caption for a while.
  copy.clicked.Connect(editor, [&editor, &caption = *copy.object().GetInChildren<Text>()] {
    editor.StartRoutine(ConfirmCopy(caption));
  });
  return row;
}

/// A row above the controls, not a dialog: it keeps nobody from the result.
Object& AddRating(Object& parent, Object& targets, videoOnl& editor) {
  Object& prompt = AddRow(parent, "Rating", Placement::Height(56), 0, {.left = kMargin, .right = 4});
  prompt.Add<Box>(kRaised, kRadius);
  prompt.Add<FadeIn>();
  prompt.SetActive(false);
  // The prompt is added after the other rows, so it is moved to the top of the controls here.
  prompt.SetSiblingIndex(0);
  AddLine(prompt, "Enjoying Velmix?", kBody, Placement::Flex());

  // Either answer is stored under `kRate` and takes the prompt away, so a refusal counts as
  // answered too. Only an answer that rates goes on to `ratingApp`.
  const auto answer = [&editor, &prompt](Button& button, bool rates) {
    button.clicked.Connect(editor, [&editor, &prompt, rates] {
      editor.engine().preferences().SetInt(preference::kRate, 1);
      prompt.SetActive(false);
      if (rates) editor.ratingApp();
    });
  };
  answer(AddButton(prompt, "RateNow", {.label = "Rate it", .kind = ButtonKind::kQuiet}), true);
  answer(AddIconButton(prompt, "NoThanks", icon::kClose), false);
  // This tab stays among the share targets whether or not the prompt is on show, and pressing it
  // settles the prompt as well.
  answer(AddTab(targets, "Rate", icon::kStar, "Rate"), true);
  return prompt;
}

}  // namespace

videoOnl& AddVideoEditor(Object& object, const Services& services) {
  // The services are given by position, so their order must follow the fields of `Platform`.
  return object.Add<videoOnl>(videoOnl::Platform{services.mediaScanner, services.screenSleep,
                                                 services.shareSheet, services.storePage, services.pictra,
                                                 services.newRenderPlugin});
}

ResultPanel AddResultPanel(Object& scene, videoOnl& editor, const StorePage& storePage) {
  Object& page = AddPage(scene, "Result");
  page.Add<Stack>(Axis::kVertical);
  const TopBar bar = AddTopBar(page, "Saved");
  bar.back.clicked.Connect([&page] { page.SetActive(false); });
  AddButton(bar.row, "Done", {.label = "Done", .kind = ButtonKind::kPrimary, .height = 40})
      .clicked.Connect(page.Add<checkBannerScene>(), &checkBannerScene::LoadLevelNow);

  Object& well = page.AddChild("Well", Placement::Flex());
  well.Add<Box>(kWell);
  Object& picture = well.AddChild("SavedPicture");
  picture.Add<AspectFitter>();

  Object& sheet = AddColumn(page, "Sheet");
  sheet.Add<Box>(kSurface);
  Object& controls = AddColumn(sheet, "Controls", {}, 12, {kMargin, kMargin, kMargin, kGap});
  controls.Add<MaxWidth>(640);
  AddSavedPlace(controls, editor);
  // Made before the rating, which puts a tab of its own into this row.
  Object& targets = AddShareTargets(controls, editor);
  // `AddRating` makes both the prompt and the "Rate" tab, so skipping it leaves out the two
  // together.
  return {page, picture.Add<RawImage>(), storePage.exists() ? &AddRating(controls, targets, editor) : nullptr,
          bar.back};
}

}  // namespace velmix
