#pragma once
// Registration of the animator's content types.

namespace Engine::Anim {

/// Registers the clip, controller and override assets and the Animator and LegacyAnimation components.
void RegisterTypes();

} // namespace Engine::Anim
