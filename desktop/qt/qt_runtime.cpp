#include "desktop/qt/qt_runtime.h"

#include <QApplication>
#include <clocale>
#include <cstdio>

#include "engine/base/log.h"

namespace velmix {
namespace {

/// Qt's warnings are about what we already report in our own words, such as a damaged picture.
void LogQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  const bool grave = type == QtCriticalMsg || type == QtFatalMsg;
  WriteLog(grave ? LogLevel::kError : LogLevel::kInfo, "Qt: " + message.toStdString());
}

/// While Qt starts it speaks for itself, such as to explain why it found no display. That it has to choose a
/// runtime folder is no news to anybody.
void PrintStartMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (!message.contains("XDG_RUNTIME_DIR not set")) std::fprintf(stderr, "%s\n", qPrintable(message));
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
  qInstallMessageHandler(PrintStartMessage);
  if (display == Display::kNone) {
    application_ = std::make_unique<QCoreApplication>(argumentCount_, arguments_);
  } else {
    application_ = std::make_unique<QApplication>(argumentCount_, arguments_);
    QApplication::setQuitOnLastWindowClosed(false);
  }
  qInstallMessageHandler(LogQtMessage);
  // Qt has adopted the user's locale, and with it perhaps a decimal comma.
  std::setlocale(LC_NUMERIC, "C");
}

QtRuntime::~QtRuntime() { qInstallMessageHandler(nullptr); }

}  // namespace velmix
