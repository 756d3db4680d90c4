/*
 * Hashes the bytes in one OpenSSL call and gives lowercase hexadecimal, two digits for each byte:
 * 32 for MD5, 64 for SHA-256, which any other kind gets.
 */
#include "platform/digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace velmix {

std::string HexDigest(DigestKind kind, ByteView data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  const EVP_MD* algorithm = kind == DigestKind::kMd5 ? EVP_md5() : EVP_sha256();
  if (EVP_Digest(data.data(), data.size(), digest, &length, algorithm, nullptr) != 1) {
    throw std::runtime_error("OpenSSL could not compute a digest");
  }
  return fmt::format("{:02x}", fmt::join(digest, digest + length, ""));
}

}  // namespace velmix
