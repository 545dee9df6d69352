/*
 * Turns the reflected list of entries into a map from key to controller when the component wakes.
 * Lookups by name and the on/off switch all go through that map, so they find nothing before Awake
 * has run. Errors name the owning object, when there is one, to help find the bad entry.
 */
#include "Scripts/Core/AnimationRigging/MonoRigProvider.h"

#include "engine/core/Errors.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Core::AnimationRigging {

namespace {

std::string Owner(const Engine::Component& component) {
    return component.gameObject() ? " on \"" + component.gameObject()->Name() + "\"" : std::string();
}

} // namespace

void MonoRigProvider::Awake() {
    std::map<std::string, std::shared_ptr<RigElementController>> rigs;
    for (const RigKeyValue& entry : _rigSetupData) {
        if (rigs.count(entry.Key))
            throw Engine::InvalidOperationException("MonoRigProvider" + Owner(*this) + ": duplicate rig key \"" +
                                                    entry.Key + "\" in _rigSetupData");
        rigs.emplace(entry.Key, std::make_shared<RigElementController>(entry.Data, entry.Data.Target.Get()));
    }
    // Stored only once the whole list has passed, so a duplicate key throws with _rigs unchanged.
    _rigs = std::move(rigs);
}

void MonoRigProvider::OnDestroy() {
    // Entries stay in the map; the controllers are shared, so another holder may keep one alive
    // after this.
    for (auto& [name, controller] : _rigs) controller->Dispose();
}

RigElementController& MonoRigProvider::Rig(const std::string& rigName) const {
    auto it = _rigs.find(rigName);
    if (it == _rigs.end())
        throw Engine::KeyNotFoundException("MonoRigProvider" + Owner(*this) + ": no rig named \"" + rigName + "\"");
    return *it->second;
}

void MonoRigProvider::SetRigStatus(bool enable, const std::string& rigName) {
    RigElementController& rig = Rig(rigName);
    if (enable) rig.EnableRig();
    else rig.DisableRig();
}

void MonoRigProvider::Reflect(Engine::TypeBuilder<MonoRigProvider>& b) {
    b.Field("_rigSetupData", &MonoRigProvider::_rigSetupData);
}

} // namespace Core::AnimationRigging
