#pragma once
// Registers the camera components for content.

namespace Engine::Cameras {

/// Registers Camera, CameraBrain, VirtualCamera and the stages (idempotent).
void RegisterTypes();

} // namespace Engine::Cameras
