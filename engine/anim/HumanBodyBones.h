#pragma once
// The bones of the shared humanoid skeleton and their object names.
#include "engine/scene/Reflection.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine::Anim {

enum class HumanBodyBones : std::uint8_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};

/// The object name of a bone in the skeleton ("LeftUpperArm"); nullptr for Count.
inline const char* BoneName(HumanBodyBones bone) {
    static constexpr const char* NAMES[] = {
        "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
        "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
        "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};
    const auto i = static_cast<std::size_t>(bone);
    return i < sizeof(NAMES) / sizeof(NAMES[0]) ? NAMES[i] : nullptr;
}

} // namespace Engine::Anim

/// Content names a bone by its object name ("RightHand").
template <>
struct Engine::EnumNames<Engine::Anim::HumanBodyBones> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Anim::HumanBodyBones>> Values() {
        std::vector<std::pair<const char*, Engine::Anim::HumanBodyBones>> values;
        for (int i = 0; i < static_cast<int>(Engine::Anim::HumanBodyBones::Count); ++i) {
            const auto bone = static_cast<Engine::Anim::HumanBodyBones>(i);
            values.emplace_back(Engine::Anim::BoneName(bone), bone);
        }
        return values;
    }
};
