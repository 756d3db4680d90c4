#include "desktop/qt/qt_runtime.h"

#include <QApplication>
#include <clocale>

#include "engine/base/log.h"

namespace velmix {
namespace {

/// Qt's warnings are about what we already report in our own words, such as a damaged picture.
void LogQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  const bool grave = type == QtCriticalMsg || type == QtFatalMsg;
  WriteLog(grave ? LogLevel::kError : LogLevel::kInfo, "Qt: " + message.toStdString());
}

}  // namespace

bool QtRuntime::HasDesktop() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QtRuntime::QtRuntime(std::string program, Display display, double offscreenScale)
    : program_(std::move(program)) {
  if (display == Display::kOffscreen) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(offscreenScale));
    qunsetenv("QT_QPA_PLATFORMTHEME");  // a desktop's theme would look for its display
  }
  // Text is shaped at a large size, at which Qt would not embolden a font that has no bold of its own.
  qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
  QApplication::setDesktopFileName(QString::fromStdString(program_));
  application_ = std::make_unique<QApplication>(argumentCount_, arguments_);
  QApplication::setQuitOnLastWindowClosed(false);
  // Only now, so that Qt can still explain why it found no display.
  qInstallMessageHandler(LogQtMessage);
  // Qt has adopted the user's locale, and with it perhaps a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
}

QtRuntime::~QtRuntime() { qInstallMessageHandler(nullptr); }

}  // namespace velmix
