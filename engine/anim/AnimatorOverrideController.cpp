/*
 * Keeps a list of clip replacements over a base controller and looks clips up in it. SetOverride
 * is the single place here that edits the list; ApplyOverrides feeds it pair by pair, and
 * GetOverrides reports the outcome by running the base controller's clips through Resolve.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include "engine/scene/FieldTraits.h"

#include <algorithm>

namespace Engine::Anim {

// Entries without a replacement are passed over, and a clip with no usable entry comes back
// unchanged, so callers need no separate test.
std::shared_ptr<AnimationClip> AnimatorOverrideController::Resolve(const std::shared_ptr<AnimationClip>& clip) const {
    for (const auto& o : Overrides)
        if (o.Original == clip && o.Override) return o.Override;
    return clip;
}

std::vector<AnimatorOverrideController::ClipPair> AnimatorOverrideController::GetOverrides() const {
    std::vector<ClipPair> out;
    if (!Controller) return out;
    for (const auto& clip : Controller->Clips()) {
        auto replaced = Resolve(clip);
        out.emplace_back(clip, replaced == clip ? nullptr : replaced);
    }
    return out;
}

// Pairs are applied in order, so a later pair for the same original wins.
void AnimatorOverrideController::ApplyOverrides(const std::vector<ClipPair>& pairs) {
    for (const auto& [original, replacement] : pairs) SetOverride(original, replacement);
}

void AnimatorOverrideController::SetOverride(const std::shared_ptr<AnimationClip>& original,
                                             std::shared_ptr<AnimationClip> replacement) {
    if (!original) return;
    auto it =
        std::find_if(Overrides.begin(), Overrides.end(), [&](const ClipOverride& o) { return o.Original == original; });
    // Replacing a clip with itself counts as removal, so no entry is stored that changes nothing.
    if (replacement == original) replacement = nullptr;
    if (it == Overrides.end()) {
        if (replacement) Overrides.push_back({original, std::move(replacement)});
        return;
    }
    if (replacement) it->Override = std::move(replacement);
    else Overrides.erase(it);
}

void ClipOverride::Reflect(TypeBuilder<ClipOverride>& b) {
    b.Field("original", &ClipOverride::Original).Field("override", &ClipOverride::Override);
}

void AnimatorOverrideController::Reflect(TypeBuilder<AnimatorOverrideController>& b) {
    b.Field("controller", &AnimatorOverrideController::Controller)
        .Field("overrides", &AnimatorOverrideController::Overrides);
}

} // namespace Engine::Anim
