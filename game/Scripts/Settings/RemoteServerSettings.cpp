/*
 * Binds the server settings to their content fields and validates them. Problem tests the address
 * through AddressProblem, then the other fields, and returns the first failure as "field: reason".
 * Check splits that text so that the load error is reported against the field itself.
 */
#include "Scripts/Settings/RemoteServerSettings.h"

#include "engine/scene/FieldTraits.h"

#include <algorithm>
#include <cctype>

namespace Settings {

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

std::string RemoteServerSettings::AddressProblem(std::string_view address) {
    std::size_t rest = 0;
    if (address.starts_with("http://")) rest = 7;
    else if (address.starts_with("https://")) rest = 8;
    else return "the scheme must be http or https";
    if (address.find_first_of("?#") != std::string_view::npos) return "no query or fragment is allowed";
    const std::size_t slash = address.find('/', rest);
    if (slash == std::string_view::npos) return "the address must end with \"/\"";
    const std::string_view authority = address.substr(rest, slash - rest);
    if (authority.find('@') != std::string_view::npos) return "no user info is allowed";
    std::string_view host = authority;
    if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        if (!AllDigits(authority.substr(colon + 1))) return "the port must be a number";
        host = authority.substr(0, colon);
    }
    if (host.empty()) return "the host is empty";
    if (address.back() != '/') return "the address must end with \"/\"";
    if (std::any_of(address.begin(), address.end(),
                    [](char c) { return std::isspace(static_cast<unsigned char>(c)) || !std::isprint(c); }))
        return "the address holds a space or a control character";
    return {};
}

std::string RemoteServerSettings::Problem() const {
    if (std::string problem = AddressProblem(_serverAddress); !problem.empty()) return "_serverAddress: " + problem;
    if (_approvalWord.empty()) return "_approvalWord: the approval word is empty";
    if (_connectTimeoutMs <= 0) return "_connectTimeoutMs: must be above 0";
    if (_totalTimeoutMs <= 0) return "_totalTimeoutMs: must be above 0";
    // A cap equal to the word's length is enough. The cast keeps the comparison signed, so a
    // negative cap fails instead of turning into a huge unsigned number.
    if (_maxBodyBytes < static_cast<long>(_approvalWord.size())) return "_maxBodyBytes: shorter than the approval word";
    return {};
}

void RemoteServerSettings::Reflect(Engine::TypeBuilder<RemoteServerSettings>& b) {
    b.Field("_serverAddress", &RemoteServerSettings::_serverAddress)
        .Field("_approvalWord", &RemoteServerSettings::_approvalWord)
        .Field("_hashNumber", &RemoteServerSettings::_hashNumber)
        .Field("_connectTimeoutMs", &RemoteServerSettings::_connectTimeoutMs)
        .Field("_totalTimeoutMs", &RemoteServerSettings::_totalTimeoutMs)
        .Field("_maxBodyBytes", &RemoteServerSettings::_maxBodyBytes);
}

void RemoteServerSettings::Check(const RemoteServerSettings& settings, Engine::ILoadContext& ctx) {
    const std::string problem = settings.Problem();
    if (problem.empty()) return;
    // The field name ends at the first colon, and + 2 skips the colon and the space:
    // "_connectTimeoutMs: must be above 0" splits at 17, and the reason starts at 19.
    const std::size_t colon = problem.find(':');
    Engine::FieldError(ctx, problem.substr(0, colon), problem.substr(colon + 2));
}

} // namespace Settings
