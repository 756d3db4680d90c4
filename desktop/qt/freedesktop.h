#pragma once

#include <memory>
#include <optional>

#include "engine/base/signal.h"
#include "platform/media_scanner.h"
#include "platform/screen_sleep.h"
#include "platform/share_sheet.h"
#include "platform/url_opener.h"

class QMenu;
class QObject;

// The services of a freedesktop session. None of them waits for an answer, and without a session bus, or with
// nobody on it who cares, they do no harm.

namespace velmix {

/// Opens addresses and absolute paths with xdg-open. The program that it starts outlives the app.
class XdgOpener final : public UrlOpener {
 public:
  XdgOpener();
  ~XdgOpener() override;

  void Open(const std::string& url) override;

  /// No program took an address.
  Signal<> failed;

 private:
  /// Owns the processes that wait for xdg-open's answer.
  std::unique_ptr<QObject> waiters_;
};

/// Offers the targets of `share_target`, in a small menu at the pointer if none is given.
class DesktopShareSheet final : public ShareSheet {
 public:
  explicit DesktopShareSheet(UrlOpener& opener);
  ~DesktopShareSheet() override;

  void Share(const std::string& path, std::string_view target) override;

 private:
  void ShowInFolder(const std::string& path);
  void ShowMenu(const std::string& path);

  UrlOpener& opener_;
  /// Owns the calls that are under way.
  std::unique_ptr<QObject> calls_;
  std::unique_ptr<QMenu> menu_;
};

/// Tells the session's file index, thumbnailer and open file managers.
class DesktopMediaScanner final : public MediaScanner {
 public:
  void ScanFile(const std::string& path) override;
};

/// Holds off the screen saver while the time-out is `kNeverSleep`. Any other leaves it to the user's
/// settings.
class DesktopScreenSleep final : public ScreenSleep {
 public:
  DesktopScreenSleep();
  ~DesktopScreenSleep() override;

  int timeout() const override { return timeout_; }
  void SetTimeout(int timeout) override;

 private:
  /// Asks for the inhibition or gives it back, whichever the time-out now calls for.
  void Reconcile();

  int timeout_ = kSystemSetting;
  bool asking_ = false;
  std::optional<unsigned> cookie_;
  std::unique_ptr<QObject> calls_;
};

}  // namespace velmix
