#pragma once
// A controller that plays another controller's state machine with some of its clips replaced.
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine::Anim {

struct ClipOverride {
    std::shared_ptr<AnimationClip> Original;
    std::shared_ptr<AnimationClip> Override;

    static void Reflect(TypeBuilder<ClipOverride>& b);
};

class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    /// (original clip, replacement or nullptr for none).
    using ClipPair = std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>;

    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(std::shared_ptr<AnimatorController> controller)
        : Controller(std::move(controller)) {}

    std::shared_ptr<AnimatorController> Controller;
    std::vector<ClipOverride> Overrides;

    static void Reflect(TypeBuilder<AnimatorOverrideController>& b);

    const AnimatorController* Machine() const override { return Controller.get(); }
    std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& clip) const override;
    /// One pair per clip of the base controller, in its order, with the current replacement.
    std::vector<ClipPair> GetOverrides() const;
    /// Sets the replacement of each listed original (nullptr removes it); other clips keep theirs.
    void ApplyOverrides(const std::vector<ClipPair>& pairs);
    /// Sets the replacement of one original clip (nullptr removes it).
    void SetOverride(const std::shared_ptr<AnimationClip>& original, std::shared_ptr<AnimationClip> replacement);
};

} // namespace Engine::Anim
