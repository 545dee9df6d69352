#include "engine/bt/BtTypes.h"

#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/Blackboard.h"
#include "engine/bt/StandardNodes.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeAsset.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Bt {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::RegisterComponent<Blackboard>("Blackboard");
    TypeRegistry::RegisterComponent<BehaviourTreeOwner>("BehaviourTreeOwner");
    // A tree's faults leave the asset loaded but invalid: the object still loads, its tree does not start.
    AddValueCheck<TreeAsset>(
        TypeRegistry::RegisterAsset<TreeAsset>("BehaviourTree"), [](const TreeAsset& asset, ILoadContext& ctx) {
            const bool sound = ValidateTree(
                asset, [&](const std::string& path, const std::string& message) { FieldFlaw(ctx, path, message); });
            if (!sound) asset.SetInvalid();
        });
    RegisterStandardNodes();
}

} // namespace Engine::Bt
