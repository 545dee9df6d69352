#pragma once
// Finding a bone of an animated hierarchy by its object name.
#include "engine/scene/GameObject.h"

#include <string>

namespace Engine::Anim {

/// The first transform named `name` in `root`'s subtree (depth first, `root` included), or nullptr.
inline Transform* FindBoneByName(Transform& root, const std::string& name) {
    if (root.GetGameObject().Name() == name) return &root;
    for (auto* child : root.Children())
        if (auto* found = FindBoneByName(*child, name)) return found;
    return nullptr;
}

} // namespace Engine::Anim
