#pragma once

#include <functional>
#include <string>

#include "catalogue/formats/list.h"
#include "engine/base/signal.h"
#include "engine/ui/text.h"

namespace velmix {

class Pictra;

/// An authoring tool: packs a picked image or font into the member "data" of a JSON object, and writes that
/// beside the picked file, to be uploaded to the content server by other means. A failure writes nothing, and
/// `Notice` says why.
class selectUploader final : public Component {
 public:
  explicit selectUploader(Pictra& pictra) : pictra_(pictra) {}

  /// Receives the picked paths, one to a line.
  Handle<Text> mText;
  /// The path of a JSON file that holds the starting object.
  std::string emptyJson;

  /// The object to write, and the file that was packed into it last.
  JsonNode mjson;
  std::string path;

  /// With the path of the file that was written.
  Signal<const std::string&> saved;

  /// Picks an image, which is packed as Base64 text of a PNG, and waits for `saveNow`.
  void goStart();
  void callBack(const std::string& picked);
  /// Picks a font, which is packed as the numbers of `ToByteArray`, and saved at once.
  void uploadFont();
  void callBackFont(const std::string& picked);

  /// Writes the picked file's name with the extension ".json", unless that is the picked file itself.
  void saveNow();

 private:
  using Packer = std::function<Result<Json>(const std::string& path)>;

  void Start() override;
  Routine getTex(std::string picked);
  Routine getTexFont(std::string picked);
  /// Runs `pack` off the main thread. False if it failed.
  Task<bool> Pack(std::string picked, Packer pack);
  Routine Save();

  Pictra& pictra_;
};

}  // namespace velmix
