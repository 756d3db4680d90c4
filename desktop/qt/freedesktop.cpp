/*
 * Sends requests to the desktop over D-Bus, and opens addresses through a child process. Messages
 * go out by `Tell`, which expects no reply, or by `Ask`, whose callback comes later from the event
 * loop, or at once without a bus. Pending calls and child processes belong to a `QObject` that the
 * class owns, so callbacks that capture `this` end with it. Showing a file in its folder falls
 * back to the `UrlOpener`.
 */
#include "desktop/qt/freedesktop.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>
#include <QWindow>

#include "engine/base/log.h"

namespace velmix {
namespace {

struct Peer {
  const char* service;
  const char* path;
  const char* interface;

  QDBusMessage Call(const char* method, const QVariantList& arguments) const {
    auto message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return message;
  }
};

constexpr Peer kFileManager{"org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                            "org.freedesktop.FileManager1"};
constexpr Peer kScreenSaver{"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                            "org.freedesktop.ScreenSaver"};
constexpr Peer kFileIndex{"org.freedesktop.Tracker3.Miner.Files.Control",
                          "/org/freedesktop/Tracker3/Miner/Files/Index",
                          "org.freedesktop.Tracker3.Miner.Files.Index"};
constexpr Peer kThumbnailer{"org.freedesktop.thumbnails.Thumbnailer1",
                            "/org/freedesktop/thumbnails/Thumbnailer1",
                            "org.freedesktop.thumbnails.Thumbnailer1"};

/// Asked for a session bus where there is none, the library would start one.
bool HasSessionBus() {
  return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
         QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus");
}

void Tell(const QDBusMessage& message) {
  if (HasSessionBus()) QDBusConnection::sessionBus().send(message);
}

/// `answered` gets the reply's values, or none for a failure. It is not called once `owner` is gone.
void Ask(const QDBusMessage& message, QObject& owner,
         const std::function<void(std::optional<QVariantList>)>& answered) {
  // Here the callback runs before `Ask` returns, so callers must have their state in order first.
  if (!HasSessionBus() || !QDBusConnection::sessionBus().isConnected()) return answered({});
  auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), &owner);
  // The watcher is a child of `owner` and the context of its own connection, so deleting `owner`
  // ends both and the callback can't run late.
  QObject::connect(call, &QDBusPendingCallWatcher::finished, call, [call, answered] {
    call->deleteLater();
    answered(call->isError() ? std::nullopt : std::optional(call->reply().arguments()));
  });
}

QString FileName(const std::string& path) { return QFile::decodeName(path.c_str()); }
QString FileUri(const std::string& path) {
  return QUrl::fromLocalFile(FileName(path)).toString(QUrl::FullyEncoded);
}
// Keeps the slash: "/a/b.mp4" gives "/a/". Without a slash, `npos + 1` wraps to 0 and the result
// is empty.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

void CopyToClipboard(const std::string& path) {
  auto data = std::make_unique<QMimeData>();
  data->setUrls({QUrl::fromLocalFile(FileName(path))});
  data->setText(FileName(path));
  data->setData("x-special/gnome-copied-files", "copy\n" + FileUri(path).toUtf8());
  QGuiApplication::clipboard()->setMimeData(data.release());
}

}  // namespace

XdgOpener::XdgOpener() : waiters_(std::make_unique<QObject>()) {}

XdgOpener::~XdgOpener() {
  for (QProcess* waiter : waiters_->findChildren<QProcess*>()) {
    // Disconnected first, or the kill could emit `failed` from a half-destroyed opener. It ends
    // only the shell: xdg-open is the shell's background child and goes on.
    waiter->disconnect();
    waiter->kill();
    waiter->waitForFinished();
  }
}

// `wait` passes on xdg-open's exit status, so a non-zero code from the shell means that xdg-open
// failed. The address is the script's `$1`, not part of its text.
void XdgOpener::Open(const std::string& url) {
  auto* waiter = new QProcess(waiters_.get());
  waiter->setStandardInputFile(QProcess::nullDevice());
  waiter->setStandardOutputFile(QProcess::nullDevice());
  waiter->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(waiter, &QProcess::finished, waiter, [this, waiter](int exitCode) {
    waiter->deleteLater();
    if (exitCode != 0) failed.Emit();
  });
  // xdg-open may last as long as the program that it starts. So a shell waits for it, and only that ends with
  // us.
  waiter->start("/bin/sh", {"-c", R"(xdg-open "$1" & wait $!)", "sh", FileName(url)});
}

DesktopShareSheet::DesktopShareSheet(UrlOpener& opener)
    : opener_(opener), calls_(std::make_unique<QObject>()) {}
// Defined here, where `QMenu` is a complete type, as `unique_ptr` needs to delete it.
DesktopShareSheet::~DesktopShareSheet() = default;

// Any target but the three named ones brings up the menu, whose entries call this again with a
// named one. So the file is looked for anew when the user chooses.
void DesktopShareSheet::Share(const std::string& path, std::string_view target) {
  if (!QFileInfo::exists(FileName(path))) return LogWarning("There is no file to share at \"{}\"", path);
  if (target == share_target::kOpen) return opener_.Open(path);
  if (target == share_target::kShowInFolder) return ShowInFolder(path);
  if (target == share_target::kCopy) return CopyToClipboard(path);
  ShowMenu(path);
}

void DesktopShareSheet::ShowInFolder(const std::string& path) {
  Ask(kFileManager.Call("ShowItems", {QStringList{FileUri(path)}, QString()}), *calls_,
      [this, path](const auto& reply) {
        // A reply without values still counts as success; only an error or a missing bus opens the
        // folder instead.
        if (!reply) opener_.Open(FolderOf(path));
      });
}

void DesktopShareSheet::ShowMenu(const std::string& path) {
  menu_ = std::make_unique<QMenu>();
  menu_->setStyleSheet(
      "QMenu { background: #242424; color: #F2F2F2; border: 1px solid #3A3A3A; padding: 8px 0; font: 15px "
      "Inter; }"
      "QMenu::item { padding: 12px 24px; } QMenu::item:selected { background: #3A3A3A; }");
  const auto offer = [&](const char* label, std::string_view target) {
    menu_->addAction(label, menu_.get(), [this, path, target] { Share(path, target); });
  };
  offer("Open with the default program", share_target::kOpen);
  offer("Show in folder", share_target::kShowInFolder);
  offer("Copy the file", share_target::kCopy);

  menu_->winId();  // makes the native window: Wayland shows no popup without a parent
  menu_->windowHandle()->setTransientParent(QGuiApplication::focusWindow());
  // Returns at once, so the menu has to live on in `menu_`.
  menu_->popup(QCursor::pos());
}

void DesktopMediaScanner::ScanFile(const std::string& path) {
  if (!HasSessionBus()) return;
  const QString uri = FileUri(path);
  const QString mime = QMimeDatabase().mimeTypeForFile(FileName(path), QMimeDatabase::MatchContent).name();
  Tell(kFileIndex.Call("IndexLocation", {uri, QStringList(), QStringList()}));
  // The types of these values make up the call's signature, so the last must stay unsigned.
  Tell(kThumbnailer.Call("Queue", {QStringList{uri}, QStringList{mime}, "normal", "background", 0U}));
  Tell(QDBusMessage::createSignal("/", "org.kde.KDirNotify", "FilesAdded") << FileUri(FolderOf(path)));
}

DesktopScreenSleep::DesktopScreenSleep() : calls_(std::make_unique<QObject>()) {}

DesktopScreenSleep::~DesktopScreenSleep() {
  // Makes `Reconcile` give back a cookie that is still held.
  timeout_ = kSystemSetting;
  Reconcile();
}

void DesktopScreenSleep::SetTimeout(int timeout) {
  timeout_ = timeout;
  Reconcile();
}

// `cookie_` is set while the inhibition is held, `asking_` while a request is under way, so there
// is at most one request. If the time-out changes in between, neither branch acts and the callback
// settles it: when cookie 7 arrives after the export's end, the call from there sends UnInhibit 7.
void DesktopScreenSleep::Reconcile() {
  const bool keepAwake = timeout_ == kNeverSleep;
  if (cookie_ && !keepAwake) {
    Tell(kScreenSaver.Call("UnInhibit", {*cookie_}));
    cookie_.reset();
  } else if (!cookie_ && keepAwake && !asking_) {
    // Must come before `Ask`, which may answer at once and clear it.
    asking_ = true;
    Ask(kScreenSaver.Call("Inhibit", {"Velmix", "Exporting a video"}), *calls_, [this](const auto& reply) {
      asking_ = false;
      // No second try from here: without a bus it would recurse endlessly. The next `SetTimeout`
      // asks again.
      if (!reply || reply->empty()) return;
      cookie_ = reply->front().toUInt();
      Reconcile();  // the export may have ended meanwhile
    });
  }
}

}  // namespace velmix
