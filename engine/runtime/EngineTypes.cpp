/*
 * Runs the type registration of each engine facility once per process, in a fixed order, behind a
 * static flag.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/bt/BtTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/decals/DecalTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ragdoll/RagdollTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/rigging/RiggingTypes.h"
#include "engine/services/ServicesTypes.h"
#include "engine/ui/UiTypes.h"

// Each facility declares its own registration function; add one call per facility here.

namespace Engine {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    // Raised before the calls, so a nested call returns at once, and if a registration throws, a
    // later call does not resume with the remaining ones.
    done = true;
    Physics::RegisterTypes();
    Anim::RegisterTypes();
    Particles::RegisterTypes();
    Cameras::RegisterTypes();
    UI::RegisterTypes();
    Render::RegisterTypes();
    Rigging::RegisterTypes();
    Decals::RegisterTypes();
    Ragdoll::RegisterTypes();
    Bt::RegisterTypes();
    Nav::RegisterTypes();
    Services::RegisterTypes();
}

} // namespace Engine
