/*
 * Converts text between UTF-8 and the UTF-16 of Windows, and builds on that to shorten paths, read
 * the command line, hold a marker file and open addresses.
 */
#include "platform/windows/system.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "platform/windows/handle.h"

namespace velmix {

std::wstring ToWide(std::string_view text) {
  const int size = static_cast<int>(text.size());
  // UTF-16 needs no more units than UTF-8 has bytes, so this is room enough: "é" has two bytes and
  // one unit. The resize drops the rest.
  std::wstring wide(text.size(), 0);
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size));
  return wide;
}

std::string FromWide(std::wstring_view text) {
  // A surrogate pair takes four bytes for its two units, which is within the six reserved.
  constexpr int kMostBytesPerUnit = 3;
  const int size = static_cast<int>(text.size());
  std::string narrow(text.size() * kMostBytesPerUnit, 0);
  narrow.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), size * kMostBytesPerUnit,
                                    nullptr, nullptr));
  return narrow;
}

std::string AsciiPath(const std::string& path) {
  const std::wstring wide = ToWide(ReplaceAll(path, "/", "\\"));
  // A character beyond ASCII takes fewer units than bytes: "aé" has three bytes but two units.
  if (wide.size() == path.size()) return path;
  // This length includes the final null, and that of the second call does not. Both are 0 on
  // failure, which gives back the path unchanged.
  std::wstring shortened(GetShortPathNameW(wide.c_str(), nullptr, 0), 0);
  shortened.resize(GetShortPathNameW(wide.c_str(), shortened.data(), static_cast<DWORD>(shortened.size())));
  return shortened.empty() ? path : FromWide(shortened);
}

std::string OwnCommandLine() { return FromWide(GetCommandLineW()); }

Result<std::shared_ptr<void>> HoldMarkerFile(const std::string& path) {
  // The file lasts until the last copy of the returned pointer goes, or the program ends.
  SystemHandle file = Own(CreateFileW(ToWide(path).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (!file) return SystemError("Can't make " + path);
  return std::shared_ptr<void>(std::move(file));
}

void ShellOpener::Open(const std::string& url) {
  // Only a path gets backslashes: "a/b" becomes "a\b", while text with "://" stays as it is.
  const std::wstring target = ToWide(Contains(url, "://") ? url : ReplaceAll(url, "/", "\\"));
  SHELLEXECUTEINFOW request{.cbSize = sizeof request,
                            .fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC,
                            .lpFile = target.c_str(),
                            .nShow = SW_SHOWNORMAL};
  if (!ShellExecuteExW(&request)) Log(SystemError("Can't open " + url));
}

}  // namespace velmix
