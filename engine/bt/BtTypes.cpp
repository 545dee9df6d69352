#include "engine/bt/BtTypes.h"

#include "engine/bt/Blackboard.h"
#include "engine/bt/TreeAsset.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Bt {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::RegisterComponent<Blackboard>("Blackboard");
    TypeRegistry::RegisterAsset<TreeAsset>("BehaviourTree");
}

} // namespace Engine::Bt
