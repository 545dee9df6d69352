#pragma once
// The token that ends with the play scene.
#include "engine/core/Cancellation.h"

namespace Installer {

class InstallerCancellationToken {
public:
    explicit InstallerCancellationToken(Engine::CancellationToken token) : Token(std::move(token)) {}
    /// Cancelled when the play scene unloads.
    Engine::CancellationToken Token;
};

} // namespace Installer
