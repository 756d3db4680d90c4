#include "desktop/qt/qt_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QWindow>

namespace velmix {
namespace {

struct Kind {
  QString title;
  QString filterName;
  /// Those of the files that are offered first, without their dot.
  QStringList suffixes;
};

/// The suffixes of every type whose name starts with `prefix`, of pictures only those that Qt reads.
QStringList SuffixesOfTypes(const QString& prefix) {
  const auto readableImages = QImageReader::supportedMimeTypes();
  QStringList suffixes;
  for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
    if (!type.name().startsWith(prefix)) continue;
    if (type.name().startsWith("image/") && !readableImages.contains(type.name().toUtf8())) continue;
    suffixes << type.suffixes();
  }
  return suffixes;
}

Kind KindOf(const std::string& mime) {
  const QString types = QString::fromStdString(mime).remove('*');
  if (mime.starts_with("image/")) return {"Choose a photo", "Photos", SuffixesOfTypes(types)};
  if (mime.starts_with("video/")) return {"Choose a video", "Videos", SuffixesOfTypes(types)};
  if (mime.starts_with("audio/")) return {"Choose a sound", "Sounds", SuffixesOfTypes(types)};
  if (mime.starts_with("text/")) return {"Choose a font", "Font files", SuffixesOfTypes("font/")};
  if (mime == "*/*") return {"Choose a .cube file", "Cube files", {"cube"}};
  return {"Choose a file", "Suitable files", SuffixesOfTypes(types)};
}

/// The name patterns of those suffixes, in both cases: cameras write ".JPG" and ".MOV".
QStringList Patterns(const QStringList& suffixes) {
  QStringList patterns;
  for (const QString& suffix : suffixes) patterns << "*." + suffix << "*." + suffix.toUpper();
  patterns.removeDuplicates();
  return patterns;
}

}  // namespace

QtFileDialog::QtFileDialog() = default;
QtFileDialog::~QtFileDialog() = default;

void QtFileDialog::Open(const Request& request, Answer answer) {
  if (dialog_ && dialog_->isVisible()) return answer({});

  const Kind kind = KindOf(request.mime);
  const QString folder = dialog_ ? dialog_->directory().path() : QDir::homePath();
  dialog_ = std::make_unique<QFileDialog>(
      nullptr, request.title.empty() ? kind.title : QString::fromStdString(request.title), folder);
  dialog_->setFileMode(request.selectMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  dialog_->setOption(QFileDialog::HideNameFilterDetails);
  dialog_->setOption(QFileDialog::ReadOnly);

  QStringList filters{"All files (*)"};
  if (const QStringList patterns = Patterns(kind.suffixes); !patterns.empty()) {
    filters.prepend(kind.filterName + " (" + patterns.join(' ') + ")");
  }
  dialog_->setNameFilters(filters);

  QObject::connect(dialog_.get(), &QDialog::finished,
                   [dialog = dialog_.get(), answer = std::move(answer)](int result) {
                     // Enter in the name field closes the dialog while Qt still counts the field as focused,
                     // so the list of completions would stay open over the app and take the next click for
                     // itself. A modal dialog's popups are all its own.
                     while (QWidget* popup = QApplication::activePopupWidget()) popup->hide();

                     std::vector<std::string> paths;
                     if (result == QDialog::Accepted) {
                       const QStringList files = dialog->selectedFiles();
                       for (const QString& file : files)
                         paths.push_back(QFile::encodeName(file).toStdString());
                       // A path typed in full leaves the dialog where it was, and the next one opens here.
                       if (!files.empty()) dialog->setDirectory(QFileInfo(files.front()).absolutePath());
                     }
                     answer(std::move(paths));
                   });

  dialog_->setAttribute(Qt::WA_QuitOnClose, false);
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->winId();  // makes the native window, so that it can be tied to the app's
  dialog_->windowHandle()->setTransientParent(QGuiApplication::focusWindow());
  dialog_->show();
}

}  // namespace velmix
