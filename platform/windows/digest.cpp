/*
 * Hashes the bytes with the BCrypt library of Windows and gives lowercase hexadecimal, 32 digits
 * for MD5 and 64 for SHA-256.
 */
#include "platform/digest.h"

#include <fmt/format.h>
#include <windows.h>
// After <windows.h>, whose types it uses.
#include <bcrypt.h>

#include <stdexcept>

namespace velmix {

std::string HexDigest(DigestKind kind, ByteView data) {
  const bool md5 = kind == DigestKind::kMd5;
  Bytes digest(md5 ? 16 : 32);
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  // The steps stop at the first failure. The size is checked first because BCryptHash takes a
  // 32-bit length: 4 GiB would be cut to 0.
  const bool done =
      data.size() <= MAXDWORD &&
      BCryptOpenAlgorithmProvider(&algorithm, md5 ? BCRYPT_MD5_ALGORITHM : BCRYPT_SHA256_ALGORITHM, nullptr,
                                  0) == 0 &&
      BCryptHash(algorithm, nullptr, 0, const_cast<PUCHAR>(data.data()), static_cast<ULONG>(data.size()),
                 digest.data(), static_cast<ULONG>(digest.size())) == 0;
  if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
  if (!done) throw std::runtime_error("BCrypt could not compute a digest");
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace velmix
