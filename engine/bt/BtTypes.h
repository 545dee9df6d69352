#pragma once
// Registers the behaviour-tree runtime's component and asset types.
namespace Engine::Bt {
void RegisterTypes();
} // namespace Engine::Bt
