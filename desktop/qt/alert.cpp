/*
 * Blocks in the box's own event loop; plain text shows markup in messages literally.
 */
#include "desktop/qt/alert.h"

#include <QMessageBox>

namespace velmix {

void ShowAlert(const std::string& title, const std::string& line) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(title), QString::fromStdString(line));
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace velmix
