#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/cube/cube_texture.h"
#include "engine/base/result.h"
#include "engine/base/signal.h"
#include "engine/scene/object.h"

namespace velmix {

class Pictra;

/// Turns a ".cube" file of the user's into the own look: saves its strip as "mlut.jpg", and publishes a
/// template for it in `subJson`. The work is done off the main thread, one file after another. A file that is
/// refused changes nothing, and `Notice` says why.
class importCube final : public Component {
 public:
  explicit importCube(Pictra& pictra) : pictra_(pictra) {}

  /// Shown when an import has finished.
  Handle<Object> mPhotoObj;
  /// Shown while one is under way. Optional.
  Handle<Object> busyObj;
  /// With the file's path, once `subJson` is written and just before `mPhotoObj` is shown.
  Signal<const std::string&> imported;

  /// Of the last file: its number of points, or -1 if it was refused. And the last table that was accepted.
  int size = 16;
  std::shared_ptr<const FloatTexture> t2d;

  /// Opens the picker.
  void goStart();
  /// The picker's answers. Only the first path is imported.
  void callBackCube(const std::vector<std::string>& paths);
  void onSuccess(const std::vector<std::string>& paths);
  static void callBack(bool success, const std::string& path);
  static void onCancel() {}

  void OnImportAsset(std::string path);

  /// Logs a warning for a file that is refused. The error is for the user. Any thread.
  static Result<CubeTable> ParseCubeData(const std::string& path);

 private:
  Routine ImportWaitingFiles();
  Task<Result<>> Convert(std::string path);
  Task<Result<>> onSaveTexture();

  Pictra& pictra_;
  std::deque<std::string> waiting_;
  RoutineHandle importing_;
};

}  // namespace velmix
