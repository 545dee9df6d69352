#pragma once
// The rigs of a body or item as a scene component: one controller per designer-set entry, made when
// the component wakes and disposed with its object.
#include "Scripts/Core/AnimationRigging/IRigProvider.h"

#include "engine/scene/Component.h"

#include <vector>

namespace Core::AnimationRigging {

class MonoRigProvider : public Engine::Component, public IRigProvider {
public:
    MonoRigProvider() = default;
    /// Copies the designer entries; the controllers belong to one instance.
    MonoRigProvider(const MonoRigProvider& other) : Engine::Component(other), _rigSetupData(other._rigSetupData) {}

    /// Throws InvalidOperationException naming the key when two entries share one.
    void Awake() override;
    /// Disposes every controller (their tweens stop, their handlers are dropped).
    void OnDestroy() override;
    const std::map<std::string, std::shared_ptr<RigElementController>>& Rigs() const override { return _rigs; }
    /// The named rig's controller; throws KeyNotFoundException naming the rig when it is missing.
    RigElementController& Rig(const std::string& rigName) const;
    /// Tweens the named rig on or off, as EnableRig/DisableRig.
    void SetRigStatus(bool enable, const std::string& rigName);

    static void Reflect(Engine::TypeBuilder<MonoRigProvider>& b);

private:
    std::vector<RigKeyValue> _rigSetupData;
    std::map<std::string, std::shared_ptr<RigElementController>> _rigs;
};

} // namespace Core::AnimationRigging
