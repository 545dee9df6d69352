#pragma once
// The bones of the shared humanoid skeleton and their object names.
#include <cstdint>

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
