#include "desktop/qt/freedesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <filesystem>
#include <mutex>

#include "desktop/qt/qt_file_dialog.h"
#include "engine/io/files.h"
#include "platform/child_process.h"
#include "platform/line_reader.h"
#include "tests/support/qt/qt_engine_test.h"

namespace velmix {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;
using Texts = std::vector<std::string>;

/// Stands in for every program on the bus. It notes each call with its first argument, and answers 7.
class BusPeers final : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
    std::lock_guard lock(mutex_);
    // Some methods take a list of addresses and others a single value. The first entry of the list
    // is used, or else the argument as text, so the number 7 becomes "7". Every call must have at
    // least one argument.
    calls_.push_back((message.member() + " " +
                      message.arguments()[0].toStringList().value(0, message.arguments()[0].toString()))
                         .toStdString());
    // Unsigned, as the screen saver's Inhibit answers with such a number. The same 7 must then
    // come back in UnInhibit.
    return bus.send(message.createReply(7U));
  }
  // Gives a copy made under the lock, as further calls may arrive while a test looks at it.
  Texts calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  mutable std::mutex mutex_;
  Texts calls_;
};

/// Sets a variable of the environment for as long as it lives.
class ScopedVariable {
 public:
  // Keeps the pointer and not the text, so the name must outlive the object; string literals do.
  ScopedVariable(const char* name, const std::string& value) : name_(name), before_(qgetenv(name)) {
    qputenv(name, value.c_str());
  }
  // A null array means that the variable was not set at all, and so it is removed again rather
  // than left empty.
  ~ScopedVariable() { before_.isNull() ? qunsetenv(name_) : qputenv(name_, before_); }

 private:
  const char* name_;
  QByteArray before_;
};

// The fixture is itself the opener given to the share sheet, so opening is only noted and starts
// no program.
class Freedesktop : public QtEngineTest, protected UrlOpener {
 protected:
  void Open(const std::string& url) override { opened.push_back(url); }

  // Bus replies, process ends and the like reach Qt objects through its event loop, which has to
  // run between the engine's steps.
  bool EventsUntil(const std::function<bool()>& condition) {
    return StepUntil([&] {
      QCoreApplication::processEvents();
      return condition();
    });
  }

  template <typename Widget>
  static Widget* Shown() {
    // Windows that were closed may still be in the list, hence the test for visibility. Gives null
    // if none is shown.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* widget = qobject_cast<Widget*>(window); widget && widget->isVisible()) return widget;
    }
    return nullptr;
  }

  // Never the session of whoever runs the tests.
  ScopedVariable noBus{"DBUS_SESSION_BUS_ADDRESS", ""};
  // A session bus usually has its socket in this folder, where clients may look when they have no
  // address.
  ScopedVariable noRuntimeFolder{"XDG_RUNTIME_DIR", temp.path()};

  // The space and the # have to be escaped in a file address; a bare # would begin a fragment and
  // cut the name short.
  const std::string clip = temp.Write("album/a #1.mp4", "film");
  Texts opened;
  DesktopShareSheet shareSheet{*this};
};

TEST_F(Freedesktop, WithoutABusTheShareMenuStillDoesItsThreeJobs) {
  DesktopMediaScanner().ScanFile(clip);
  DesktopScreenSleep().SetTimeout(ScreenSleep::kNeverSleep);
  shareSheet.Share(temp / "missing.mp4", share_target::kOpen);
  shareSheet.Share(clip, "");
  ASSERT_TRUE(Shown<QMenu>());
  // Triggers every choice of the menu: opening the clip, opening its folder and copying it to the
  // clipboard.
  for (QAction* choice : Shown<QMenu>()->actions()) choice->trigger();

  // The missing file is not among them, although it was shared with the target that opens at once.
  EXPECT_THAT(opened, ElementsAre(clip, temp / "album/"));
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->urls().value(0).toLocalFile().toStdString(), clip);
}

TEST_F(Freedesktop, TellsTheSessionsPrograms) {
  const Texts daemon{"dbus-daemon", "--session", "--nofork", "--print-address", "--address=unix:tmpdir=/tmp"};
  const auto bus = ChildProcess::Start(daemon, {.output = ChildStreams::kPipe});
  ASSERT_TRUE(bus) << bus.error().message;
  // The daemon prints its address once it listens, so reading the line also waits until it can be
  // used.
  const std::string address = LineReader(bus->output()).ReadLine().value();
  const ScopedVariable privateBus("DBUS_SESSION_BUS_ADDRESS", address);

  BusPeers peers;
  auto connection = QDBusConnection::connectToBus(address.c_str(), "peers");
  // With SubPath the one object answers for every path below /org, whichever program is meant.
  connection.registerVirtualObject("/org", &peers, QDBusConnection::SubPath);
  for (const std::string name :
       {"ScreenSaver", "FileManager1", "Tracker3.Miner.Files.Control", "thumbnails.Thumbnailer1"}) {
    ASSERT_TRUE(connection.registerService(("org.freedesktop." + name).c_str()));
  }

  // An export that ends before the screen saver has answered must not hold it off for ever.
  DesktopScreenSleep sleep;
  const int usual = sleep.timeout();
  sleep.SetTimeout(ScreenSleep::kNeverSleep);
  // The wish is withdrawn at once, most likely before the answer with the 7 is in, yet UnInhibit
  // needs that number.
  sleep.SetTimeout(usual);
  ASSERT_TRUE(EventsUntil([&] { return peers.calls().size() == 2; }));
  DesktopMediaScanner().ScanFile(clip);
  shareSheet.Share(clip, share_target::kShowInFolder);
  // Two calls from before and three more: the scan makes two, IndexLocation and Queue, and the
  // share makes one.
  ASSERT_TRUE(EventsUntil([&] { return peers.calls().size() == 5; }));

  const auto ofTheClip = [](const std::string& method) {
    return testing::MatchesRegex(method + " file:///.*/album/a%20%231.mp4");
  };
  EXPECT_THAT(peers.calls(), ElementsAre("Inhibit Velmix", "UnInhibit 7", ofTheClip("IndexLocation"),
                                         ofTheClip("Queue"), ofTheClip("ShowItems")));
  // Qt holds a named connection until it is told to let go, and `peers` must not be called once it
  // is gone.
  QDBusConnection::disconnectFromBus("peers");
}

TEST_F(Freedesktop, OpensAnAddressAsOneArgumentAndReportsARefusal) {
  // Writes each argument with a | after it. The file gets its final name only when complete, and
  // the exit code 3 is the refusal. As PATH holds nothing but the stub's folder, mv needs its full
  // path.
  const std::string stub = temp.Write("bin/xdg-open", R"(#!/bin/sh
printf '%s|' "$@" >"$0.part" && /bin/mv "$0.part" "$0.arguments"; exit 3)");
  std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
  const ScopedVariable path("PATH", temp / "bin");

  XdgOpener opener;
  bool failed = false;
  opener.failed.Connect([&] { failed = true; });
  // A shell would split this at the space or act on the quote, the $( and the semicolon. One | at
  // the very end of the result shows that it arrived whole, as a single argument.
  opener.Open("/it's a $(clip); é.mp4");
  ASSERT_TRUE(EventsUntil([&] { return failed; }));
  EXPECT_EQ(ReadText(stub + ".arguments"), "/it's a $(clip); é.mp4|");
}

TEST_F(Freedesktop, AnOpenedProgramOutlivesTheApp) {
  // The script reports its start, waits until that file is removed, and only then writes the
  // second one.
  const std::string stub = temp.Write("bin/xdg-open", R"(#!/bin/sh
: >"$0.started"
while [ -e "$0.started" ]; do /bin/sleep 0.05; done
: >"$0.survived")");
  std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
  const ScopedVariable path("PATH", temp / "bin");
  {
    XdgOpener opener;
    opener.Open(clip);
    ASSERT_TRUE(EventsUntil([&] { return FileExists(stub + ".started"); }));
  }
  // Removed only after the opener is destroyed, so the second file can come only from a program
  // that lived on.
  RemoveFile(stub + ".started");
  EXPECT_TRUE(StepUntil([&] { return FileExists(stub + ".survived"); }));
}

TEST_F(Freedesktop, TheFileDialogReturnsAtOnceAndAnswersEachRequestOnce) {
  const ScopedVariable settings("XDG_CONFIG_HOME", temp.path());
  QtFileDialog dialog;
  std::vector<Texts> answers;
  const auto open = [&] {
    dialog.Open({.mime = "video/*"}, [&](Texts paths) { answers.push_back(std::move(paths)); });
  };

  open();
  ASSERT_TRUE(Shown<QFileDialog>());
  EXPECT_TRUE(Shown<QFileDialog>()->nameFilters()[0].contains("*.MOV"));
  // A dialog that is dismissed still answers, with an empty list.
  Shown<QFileDialog>()->reject();

  open();
  open();  // while the first is still there
  Shown<QFileDialog>()->selectFile(clip.c_str());
  // Called through QDialog, since QFileDialog makes its own accept protected.
  Shown<QDialog>()->accept();
  // Three requests, three answers: the dismissed one, one of the overlapping pair that ends empty,
  // and the one with the chosen file.
  EXPECT_THAT(answers, ElementsAre(Texts{}, Texts{}, Texts{clip}));
}

TEST_F(Freedesktop, TheFileDialogOffersLooksToAnImportAndFontsToAPickOfText) {
  const ScopedVariable settings("XDG_CONFIG_HOME", temp.path());
  QtFileDialog dialog;
  struct Offer {
    std::string title;
    std::string first;  // by name alone, as it is shown
    Texts filters;
    Texts patternsOfFirst;
  };
  // Reads what a request offers from the dialog on screen and then dismisses it, so that the next
  // request starts afresh. The dialog has to be visible as soon as Open returns.
  const auto offerFor = [&](const FileDialog::Request& request) {
    dialog.Open(request, [](Texts) {});
    QFileDialog& shown = *Shown<QFileDialog>();
    Offer offer{shown.windowTitle().toStdString(), shown.selectedNameFilter().toStdString(), {}, {}};
    for (const QString& filter : shown.nameFilters()) offer.filters.push_back(filter.toStdString());
    // Takes what follows the first parenthesis, drops the closing one and splits at spaces: "Cube
    // files (*.cube *.CUBE)" gives "*.cube" and "*.CUBE".
    for (const QString& pattern : shown.nameFilters()[0].section('(', 1).chopped(1).split(' '))
      offer.patternsOfFirst.push_back(pattern.toStdString());
    shown.reject();
    return offer;
  };

  const Offer look = offerFor({.mime = "*/*", .selectMultiple = true});
  EXPECT_EQ(look.title, "Choose a .cube file");
  EXPECT_THAT(look.filters, ElementsAre("Cube files (*.cube *.CUBE)", "All files (*)"));
  EXPECT_EQ(look.first, "Cube files");

  const Offer font = offerFor({.mime = "text/*"});
  EXPECT_EQ(font.title, "Choose a font");
  EXPECT_THAT(font.filters, ElementsAre(StartsWith("Font files ("), "All files (*)"));
  // Though the request asks for text, plain text files must not be offered, only fonts, with
  // endings in both cases.
  EXPECT_THAT(font.patternsOfFirst,
              AllOf(IsSupersetOf({"*.ttf", "*.TTF", "*.otf", "*.OTF"}), Not(Contains("*.txt"))));
  EXPECT_EQ(font.first, "Font files");
}

}  // namespace
}  // namespace velmix
