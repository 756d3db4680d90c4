/*
 * Follows a pick from goStart to where it ends: a scene, a panel that reports a broken limit, or a
 * notice. The scenes are stubs that note their index, and the gallery replies with a path and
 * properties that each test sets. Pick starts one and runs frames until something shows, then
 * returns it as a string. Where nothing should show, or the engine is destroyed midway, the tests
 * call goStart directly.
 */
#include "editor/picker/media_picker.h"

#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>

#include "common/globals.h"
#include "common/scene_indexes.h"
#include "editor/gallery/pictra.h"
#include "platform/analytics.h"
#include "tests/editor/gallery/scripted_gallery.h"
#include "tests/support/engine_test.h"

namespace velmix {
namespace {

using testing::ElementsAre;

struct EventLog final : Analytics {
  void SetCollectionEnabled(bool) override {}
  void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) override {
    // Keeps the first parameter's value if there is one, and otherwise the event's name. std::get
    // throws if that value is not a string.
    lines.push_back(parameters.empty() ? std::string(name) : std::get<std::string>(parameters[0].value));
  }
  std::vector<std::string> lines;
};

class MediaPicker : public EngineTest {
 protected:
  MediaPicker() {
    for (const int index : {kVideoScene, kPhotoScene, kSecondPhotoScene}) {
      engine().AddScene(index, "", [this, index](Object&) { opened = "scene " + std::to_string(index); });
    }
    // The names matter: Pick builds its result from the names of the children that are active.
    picker.durationPanel = picker.object().AddChild("duration");
    picker.resolutionPanel = picker.object().AddChild("resolution");
    // A real file, because the picker checks what lies at the path before it goes on.
    gallery.answer = temp.Write("picked", "");
  }

  /// What a pick leads to: a scene, the panels that show, or a notice.
  std::string Pick(int kind, std::string properties) {
    opened.clear();
    notices.clear();
    analytics.lines.clear();
    // A panel left open by an earlier pick would otherwise count as the result of this one.
    for (const auto& panel : picker.object().children()) panel->SetActive(false);
    gallery.properties = std::move(properties);
    picker.goStart(kind);

    std::string outcome;
    // The result is put together anew after each step. A panel that shows along with a scene gives
    // "scene 1duration", which matches no expected value, so a mixed result fails too.
    EXPECT_TRUE(StepUntil([&] {
      outcome = notices.empty() ? opened : "notice";
      for (const auto& panel : picker.object().children())
        outcome += panel->activeSelf() ? panel->name() : "";
      return !outcome.empty();
    }));
    return outcome;
  }

  ScriptedGallery gallery;
  EventLog analytics;
  Pictra pictra{engine(), gallery};
  // Lives among the kept objects rather than in the scene, as the tests go on using it after a
  // pick has opened another scene.
  pickVideo& picker = engine().kept().AddChild("Picker").Add<pickVideo>(pictra, analytics);
  std::string opened;
};

TEST_F(MediaPicker, AVideoPassesUpToTheLimits) {
  // The limits themselves still pass: 30000 for the duration and 1920 for the longer side,
  // whichever side that is. One more of either fails. The video of 4000 by 3000 that lasts 31000
  // breaks both limits, and only the duration is reported.
  const std::pair<std::string, std::string> cases[] = {{"1920>1080>30000>0", "scene 1"},
                                                       {"1080>1920>30000>90", "scene 1"},
                                                       {"1920>1080>30001>0", "duration"},
                                                       {"1921>1080>1000>0", "resolution"},
                                                       {"1080>1921>1000>0", "resolution"},
                                                       {"4000>3000>31000>0", "duration"},
                                                       {"", "notice"}};
  for (const auto& [properties, outcome] : cases)
    EXPECT_EQ(Pick(kVideoInput, properties), outcome) << properties;
  EXPECT_EQ(globals().Get(global::pathInput), gallery.answer);
}

TEST_F(MediaPicker, SaysWhatIsWrongWithWhatIsNoFile) {
  const std::string fifo = temp / "pipe";
  // Opening a pipe to read blocks until someone writes to it, so the picker has to find out what
  // it is without opening it.
  ASSERT_EQ(mkfifo(fifo.c_str(), S_IRUSR | S_IWUSR), 0);
  const std::pair<std::string, std::string> cases[] = {
      {fifo, "What you picked is a named pipe, not a file."},
      {temp.path(), "What you picked is a folder, not a file."},
      {temp / "gone", "The file that you picked is no longer there."}};
  for (const auto& [path, notice] : cases) {
    gallery.answer = path;
    // These properties are within the limits, so the notice can only come from the path.
    EXPECT_EQ(Pick(kVideoInput, "64>32>1000>0"), "notice") << path;
    EXPECT_THAT(notices, ElementsAre(notice));
  }
}

TEST_F(MediaPicker, AFailureToReadAVideoIsTold) {
  struct Case {
    // An exception_ptr keeps the type of what it holds, so one function can throw either failure.
    std::exception_ptr failure;
    std::string notice;
  };
  // Running out of memory gets a sentence of its own, while the other error's text is shown as it
  // is.
  for (const auto& [failure, notice] :
       {Case{std::make_exception_ptr(std::bad_alloc()), "There is not enough memory to read the file."},
        Case{std::make_exception_ptr(std::runtime_error("The disk went away.")), "The disk went away."}}) {
    // Thrown on the thread that asks for the properties, so the failure has to be carried from
    // there to the notice.
    gallery.measuring = [failure](std::stop_token) -> std::string { std::rethrow_exception(failure); };
    EXPECT_EQ(Pick(kVideoInput, ""), "notice");
    EXPECT_THAT(notices, ElementsAre(notice));
  }
}

TEST_F(MediaPicker, AQuitDoesNotWaitForAVideoToBeRead) {
  std::atomic<bool> reading = false, stopped = false;
  gallery.measuring = [&](std::stop_token stop) {
    reading = true;
    std::mutex mutex;
    std::unique_lock lock(mutex);
    // The condition is never true, so only a request to stop or the 30 seconds end the wait, and
    // stopped tells which of them it was.
    std::condition_variable_any().wait_for(lock, stop, std::chrono::seconds(30), [] { return false; });
    stopped = stop.stop_requested();
    return std::string("64>32>1000>0");
  };
  picker.goStart(kVideoInput);
  // Without this wait the engine could go before the read has begun, and nothing would be there to
  // stop.
  ASSERT_TRUE(StepUntil([&] { return reading.load(); }));
  // The read writes to locals of this test, and stopped is checked right after, so the read must
  // have ended when this returns.
  DestroyEngine();
  EXPECT_TRUE(stopped) << "the read was asked to stop";
}

TEST_F(MediaPicker, EachKindHasItsPickerItsReportAndItsScene) {
  EXPECT_EQ(Pick(kPhotoInput, ""), "scene 2");
  EXPECT_EQ(Pick(kSecondPhotoInput, ""), "scene 3");
  // Pick clears the log at its start, so both lines belong to the second photo pick alone.
  EXPECT_THAT(analytics.lines, ElementsAre("SelectImageLUTScreen", "SelectImageScreen"));
  EXPECT_EQ(gallery.requests.back(), "pick image/* ");

  // A kind with no case of its own is treated as a video, with the video's picker, report and
  // scene.
  EXPECT_EQ(Pick(7, "64>32>1000>0"), "scene 1");
  EXPECT_THAT(analytics.lines, ElementsAre("SelectVideoLUTScreen", "SelectVideoScreen"));
  EXPECT_EQ(gallery.requests.back(), "pick video/* ");
}

TEST_F(MediaPicker, WithoutPermissionItOpensTheSettingsAndChangesNothing) {
  gallery.permission = Permission::Denied;
  // Pick would wait for a result that never comes, so the test starts the picker itself and gives
  // it a few steps.
  picker.goStart(kVideoInput);
  Step(10);
  // The order counts: the settings open before the request to read, and no pick follows.
  EXPECT_THAT(gallery.requests, ElementsAre("settings", "read"));
  EXPECT_EQ(opened, "");
  EXPECT_EQ(globals().Get(global::pathInput), "");
  EXPECT_THAT(notices, testing::IsEmpty());
}

}  // namespace
}  // namespace velmix
