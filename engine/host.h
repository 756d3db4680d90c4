#pragma once

#include <string>

#include "engine/render/graphics_device.h"

namespace velmix {

class Clock;
class ImageCodec;
class LutKernel;
class MediaOpener;
class Painter;
class SoundDevice;
class WebTransport;

/// Absolute paths without a trailing "/".
struct Folders {
  /// Kept between runs: preferences, caches and the working files.
  std::string appData;
  std::string temporaryCache;
  /// Only the user can enter it, and it is removed at exit: the pipe files lie here.
  std::string appPrivate;
  /// The user's public storage, under which the albums lie.
  std::string storageRoot;
  /// Read only: the files that FFmpeg commands may name, with their index.
  std::string packagedData;
  /// Read only: the fonts, pictures and texts that the scenes load.
  std::string resources;
};

/// What the engine needs of the program around it. All of it outlives the engine. Only the clock is required:
/// a program or a test leaves out what it does not use.
struct Host {
  const Clock* clock = nullptr;
  Folders folders;
  /// The package identifier.
  std::string identifier;
  GraphicsDevice graphics;

  const ImageCodec* imageCodec = nullptr;
  /// Without one, materials use the reference kernel.
  const LutKernel* lutKernel = nullptr;
  Painter* painter = nullptr;
  WebTransport* webTransport = nullptr;
  const MediaOpener* mediaOpener = nullptr;
  SoundDevice* soundDevice = nullptr;
};

}  // namespace velmix
