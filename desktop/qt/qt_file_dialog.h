#pragma once

#include <memory>

#include "platform/file_dialog.h"

class QFileDialog;

namespace velmix {

/// Qt's file dialog, or the desktop's own where Qt has a theme for it. It opens in the folder of the last
/// pick. While one is open a second request is answered as cancelled, and destroying this closes it without
/// an answer. Once it has answered, nothing of it is left on the screen.
///
/// The files of the requested type are offered first, and then all. A request for any file offers `.cube`
/// files first, and one for text font files, since the app asks for those only to import a look and to pack
/// a font.
class QtFileDialog final : public FileDialog {
 public:
  QtFileDialog();
  ~QtFileDialog() override;

  void Open(const Request& request, Answer answer) override;

 private:
  std::unique_ptr<QFileDialog> dialog_;
};

}  // namespace velmix
