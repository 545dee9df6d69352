/*
 * Hashes a byte range with OpenSSL's one-call digest and returns the result as Base64 text.
 */
#include "engine/net/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Engine::Net {

std::string Md5Base64(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const EVP_MD* md5 = EVP_md5();
    if (!md5 || EVP_Digest(bytes.data(), bytes.size(), digest, &length, md5, nullptr) != 1)
        throw std::runtime_error("MD5 is not available from the crypto library");
    // Base64 needs 4 characters per started group of 3 bytes, plus a closing null; MD5's 16 bytes
    // make 6 groups.
    unsigned char text[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int written = EVP_EncodeBlock(text, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(written));
}

} // namespace Engine::Net
