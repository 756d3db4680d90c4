/*
 * Supplies the families that can be tested here, and finds this process's children through /proc
 * in order to count or kill them. Both uses read the list afresh.
 */
#include "tests/bridge/support/test_system.h"

#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "bridge/extensions/android/extended_android_family.h"
#include "bridge/extensions/unix/unix_family.h"
#include "desktop/ffmpeg/child_ffmpeg_kit.h"
#include "engine/base/strings.h"
#include "tests/support/temp_folder.h"

namespace velmix {
namespace {

std::shared_ptr<ExtendedFamily> MakeAndroid(Host&) {
  struct Android {
    // On a busy machine FFmpeg may need longer to close its file than the app would give it.
    ChildFfmpegKit kit{ChildFfmpegKit::FindProgram("ffmpeg"), ChildFfmpegKit::FindProgram("ffprobe"),
                       std::chrono::seconds(20)};
    ExtendedAndroidFamily family{kit, kit};
  };
  const auto android = std::make_shared<Android>();
  // Shares ownership of the whole struct while pointing at its family, so the kit that the family
  // was given lives as long as it does.
  return {android, &android->family};
}

std::vector<pid_t> Children() {
  std::vector<pid_t> children;
  for (const std::string& name : NamesIn("/proc")) {
    const auto id = ParseInteger(name);
    std::string status;  // "id (name) state parent ..."
    // Skips entries that aren't processes, and processes that went away after the folder was
    // listed.
    if (!id || !std::getline(std::ifstream("/proc/" + name + "/stat"), status)) continue;
    char state = 0;
    pid_t parent = 0;
    // A program's name may itself hold blanks and brackets, so reading starts after the last one:
    // "12 (a) b) S 7" gives state S and parent 7.
    std::istringstream(status.substr(status.rfind(')') + 1)) >> state >> parent;
    if (parent == getpid()) children.push_back(static_cast<pid_t>(*id));
  }
  return children;
}

}  // namespace

std::vector<FamilyUnderTest> Families() {
  return {{"Android", MakeAndroid}, {"Unix", [](Host&) { return std::make_shared<UnixFamily>(); }}};
}

int ChildCount() { return static_cast<int>(Children().size()); }

void KillChildren() {
  for (const pid_t id : Children()) kill(id, SIGKILL);
}

}  // namespace velmix
