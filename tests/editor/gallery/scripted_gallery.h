#pragma once

#include <functional>
#include <optional>
#include <thread>

#include "engine/io/files.h"
#include "platform/gallery.h"
#include "tests/support/temp_folder.h"

namespace velmix {

/// Answers what the test has laid out, on another thread.
class ScriptedGallery final : public Gallery {
 public:
  int CheckPermission(bool, MediaType) override { return static_cast<int>(permission); }
  void RequestPermission(std::shared_ptr<PermissionReceiver> receiver, bool readOnly, MediaType) override {
    requests.emplace_back(readOnly ? "read" : "write");
    std::jthread([&] { receiver->OnPermissionResult(static_cast<int>(permission)); });
  }
  void OpenSettings() override { requests.emplace_back("settings"); }
  bool CanSelectMultipleMedia() override { return canSelectMultiple; }
  void PickMedia(std::shared_ptr<MediaReceiver> receiver, const Pick& pick) override {
    requests.push_back("pick " + pick.mime + " " + pick.title);
    std::jthread([&] {
      pick.selectMultiple ? receiver->OnMultipleMediaReceived(answer) : receiver->OnMediaReceived(answer);
    });
  }
  Result<std::string> SaveMedia(MediaType, const std::string& path, const std::string& album) override {
    saved = album + "/" + std::string(LastSegment(path)) + ":" + ReadText(path);
    return answer;
  }
  std::string LoadImageAtPath(const std::string& path, const std::string&, int) override { return path; }
  std::string GetVideoThumbnail(const std::string&, const std::string&, int, double seconds) override {
    return thumbnailAt ? thumbnailAt(seconds) : answer;
  }
  std::string GetVideoProperties(const std::string&, std::stop_token stop) override {
    if (measuring) return measuring(stop);
    return properties.value_or(answer);
  }

  Permission permission = Permission::Granted;
  bool canSelectMultiple = true;
  std::string answer;
  /// In place of `answer`, for a video's properties.
  std::optional<std::string> properties;
  /// In place of `properties`, on the thread that asks for them.
  std::function<std::string(std::stop_token stop)> measuring;
  /// In place of `answer`, for a thumbnail. It runs on the gallery's thread.
  std::function<std::string(double seconds)> thumbnailAt;
  std::vector<std::string> requests;
  std::string saved;
};

}  // namespace velmix
