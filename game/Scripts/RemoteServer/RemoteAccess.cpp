/*
 * Builds the request paths for the device check and the code registration, and leaves sending them
 * and judging the answer to the requester. The device hash is shared by both calls, while the
 * settings' number is read anew for each. The requester's task is returned as it is, so its
 * failures reach the caller.
 */
#include "Scripts/RemoteServer/RemoteAccess.h"

#include "engine/net/Digest.h"
#include "engine/store/DeviceIdentifier.h"

namespace RemoteServer {

namespace {

// Each UTF-8 sequence of a character outside ASCII becomes one "?", as an ASCII encoder writes it.
std::string ToAscii(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        const auto lead = static_cast<unsigned char>(value[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // A stray continuation byte counts as a sequence of one. Taking stops at the first byte
        // that does not continue the sequence, so a cut one does not swallow its neighbour: 0xC3
        // followed by "A" gives "?A".
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::size_t taken = 1;
        while (taken < length && i + taken < value.size() &&
               (static_cast<unsigned char>(value[i + taken]) & 0xC0) == 0x80)
            ++taken;
        out += '?';
        i += taken;
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text. `from` must not be empty, since it would match
    // everywhere and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

RemoteAccess::RemoteAccess(std::shared_ptr<IRemoteServerRequster> requester,
                           std::shared_ptr<Settings::IRemoteServerSettings> settings)
    : _requester(std::move(requester)), _settings(std::move(settings)),
      _uid(Md5Text(Engine::Store::DeviceIdentifier::Get())) {}

std::string RemoteAccess::Md5Text(std::string_view value) { return Engine::Net::Md5Base64(ToAscii(value)); }

std::string RemoteAccess::PackBase64(std::string text) {
    ReplaceAll(text, "/", "%2F");
    ReplaceAll(text, "+", "%2B");
    return text;
}

std::string RemoteAccess::GetHashedUid(std::string_view value, std::int64_t number) {
    return PackBase64(Md5Text(std::string(value) + std::to_string(number)));
}

std::string RemoteAccess::CreatePackedMD5(std::string_view value) { return PackBase64(Md5Text(value)); }

Engine::Async::Task<bool> RemoteAccess::CheckRemoteAccess() {
    // The hash goes in unescaped; escaping it first would change the digest whenever it holds "/"
    // or "+".
    return _requester->RequestToServer(AUTH_PATH + GetHashedUid(_uid, _settings->HashNumber()));
}

Engine::Async::Task<bool> RemoteAccess::RegisterRemoteAccess(std::string key) {
    // The device hash is escaped but not hashed again.
    return _requester->RequestToServer(REG_PATH + GetHashedUid(key, _settings->HashNumber()) + "/" + PackBase64(_uid));
}

} // namespace RemoteServer
