#pragma once
// Message digests for the outside services (OpenSSL stays behind this header).
#include <string>
#include <string_view>

namespace Engine::Net {

/// The MD5 digest of `bytes` in standard Base64 with its fill characters (24 characters).
/// Throws std::runtime_error when the crypto library offers no MD5 (a FIPS-only system).
std::string Md5Base64(std::string_view bytes);

} // namespace Engine::Net
