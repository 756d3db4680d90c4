#include "desktop/qt/window.h"

#include <QEventLoop>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <thread>

#include "desktop/qt/paint/pixels.h"
#include "desktop/qt/window/end_signals.h"
#include "desktop/qt/window/screen_window.h"
#include "engine/engine.h"

namespace velmix {
namespace {

constexpr QSize kPhone(420, 860);
constexpr QSize kSmallest(360, 600);

QSize FirstSize(const QScreen& screen) {
  constexpr int kTitleBarRoom = 48;
  return {kPhone.width(),
          std::clamp(screen.availableSize().height() - kTitleBarRoom, kSmallest.height(), kPhone.height())};
}

}  // namespace

/// Frames run between Qt's events and never within one, so nothing that a frame does can start another.
class Window::Loop {
 public:
  Loop(Engine& engine, const Options& options)
      : engine_(engine), endSignals_([this] { End(); }), window_(engine, events_) {
    window_.setTitle(QString::fromStdString(options.title));
    if (options.icon)
      window_.setIcon(QPixmap::fromImage(View(*options.icon, QImage::Format_RGBA8888).copy()));
    window_.setMinimumSize(kSmallest);
    window_.resize(options.size ? QSize(options.size->width, options.size->height)
                                : FirstSize(*window_.screen()));
    window_.show();
    window_.FitScreen();

    alarm_.setSingleShot(true);
    alarm_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&alarm_, &QTimer::timeout, &events_, &QEventLoop::quit);
    engine.mainQueue()->SetWaker([this] {
      woken_ = true;
      QMetaObject::invokeMethod(&events_, &QEventLoop::quit, Qt::QueuedConnection);
    });
  }

  ~Loop() { engine_.mainQueue()->SetWaker(nullptr); }

  bool RunFrame(double longestWait) {
    const double deadline = Now() + longestWait;
    const auto untilFrame = [&] {
      return woken_ ? 0 : std::min(engine_.SecondsToNextFrame(), deadline - Now());
    };
    do {
      PaintIfDue();
      HandleEvents(unpainted_ ? std::min(untilFrame(), nextPaint_ - Now()) : untilFrame());
      if (engine_.quitRequested()) return false;
    } while (untilFrame() > 0);

    woken_ = false;
    engine_.Step();
    window_.UpdateInputMethod();
    unpainted_ = !window_.hidden();
    PaintIfDue();
    return !engine_.quitRequested();
  }

  ScreenWindow& window() { return window_; }

 private:
  double Now() const { return engine_.clock().Now(); }

  void End() {
    engine_.Quit();
    events_.quit();
  }

  /// Returns early after input, which may bring the next frame forward.
  void HandleEvents(double seconds) {
    // Qt's timers count whole milliseconds, which would make 58 or 62 frames of 60. An idle wait is
    // rounded up, which spares it a second wake-up for the rest.
    constexpr double kIdleWait = 0.05;
    const int milliseconds = static_cast<int>(std::max(0.0, seconds) * 1000) + (seconds > kIdleWait ? 1 : 0);
    if (milliseconds == 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    alarm_.start(milliseconds);
    events_.exec();
  }

  void PaintIfDue() {
    if (!unpainted_ || Now() < nextPaint_) return;
    unpainted_ = false;
    // A paint that came a little late doesn't put the later ones off.
    const double period = 1 / std::max(24.0, window_.screen()->refreshRate());
    nextPaint_ = std::max(nextPaint_ + period, Now() + period * 0.75);
    window_.Refresh();
  }

  Engine& engine_;
  QEventLoop events_;
  QTimer alarm_;
  EndSignals endSignals_;
  ScreenWindow window_;
  std::atomic<bool> woken_ = true;
  /// A frame has run since the last paint.
  bool unpainted_ = false;
  double nextPaint_ = 0;
};

Window::Window(Engine& engine, const Options& options) : loop_(std::make_unique<Loop>(engine, options)) {}

Window::~Window() = default;

bool Window::RunFrame(double longestWait) { return loop_->RunFrame(longestWait); }

void Window::SetMinimised(bool minimised) {
  loop_->window().setWindowStates(minimised ? Qt::WindowMinimized : Qt::WindowNoState);
}

const Bitmap& Window::Picture() {
  loop_->window().Refresh();
  return loop_->window().picture();
}

int Window::paintCount() const { return loop_->window().paintCount(); }

}  // namespace velmix
