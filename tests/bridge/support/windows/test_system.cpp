#include "tests/bridge/support/test_system.h"

#include <cstdlib>
#include <stdexcept>

#include "bridge/extensions/windows/process_family.h"
#include "bridge/extensions/windows/script_family.h"
#include "engine/io/files.h"
#include "platform/windows/handle.h"
#include "platform/windows/system.h"
// After <windows.h>, whose types it uses.
#include <tlhelp32.h>

namespace velmix {
namespace {

/// Gives the host the packaged programs, and a cache folder of the sort that a Windows user has.
void Furnish(Host& host) {
  const wchar_t* programs = _wgetenv(L"VELMIX_WINDOWS_PROGRAMS");
  if (!programs) throw std::runtime_error("VELMIX_WINDOWS_PROGRAMS is not set: use ./dev test windows");
  host.folders.temporaryCache += "/Zoë 山田";
  host.folders.packagedData += "/Vélmix";
  const std::string packaged = host.folders.packagedData + "/_Vantrel_temp";
  if (!MakeFolder(host.folders.temporaryCache) || !MakeFolder(packaged))
    throw std::runtime_error("no folders");
  for (const std::string name : {"/ffmpeg.exe", "/ffprobe.exe", "/NamedPipeConnecter.exe"}) {
    const std::string from = FromWide(programs) + name, to = packaged + name;
    if (!CreateHardLinkW(ToWide(to).c_str(), ToWide(from).c_str(), nullptr) && !DuplicateFile(from, to))
      throw std::runtime_error("can't copy " + from);
  }
}

/// By name, since the connector is the script host's child. The lane gives each test program a Wine of its
/// own.
std::vector<DWORD> Children() {
  std::vector<DWORD> children;
  const SystemHandle snapshot = Own(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{.dwSize = sizeof entry};
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    const std::wstring_view name = entry.szExeFile;
    if (name == L"ffmpeg.exe" || name == L"ffprobe.exe" || name == L"NamedPipeConnecter.exe")
      children.push_back(entry.th32ProcessID);
  }
  return children;
}

}  // namespace

std::vector<FamilyUnderTest> Families() {
  const auto process = [](Host& host) {
    Furnish(host);
    return std::make_shared<WindowsProcessFamily>();
  };
  const auto script = [](Host& host) {
    static ShellOpener opener;
    Furnish(host);
    return std::make_shared<WindowsScriptFamily>(opener);
  };
  return {{"WindowsProcess", process}, {"WindowsScript", script}};
}

int ChildCount() { return static_cast<int>(Children().size()); }

void KillChildren() {
  for (const DWORD id : Children()) TerminateProcess(Own(OpenProcess(PROCESS_TERMINATE, FALSE, id)).get(), 9);
}

}  // namespace velmix
