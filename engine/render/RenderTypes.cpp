#include "engine/render/RenderTypes.h"

#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Render {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::RegisterComponent<MeshRenderer>("MeshRenderer");
    TypeRegistry::RegisterComponent<LineRenderer>("LineRenderer");
    TypeRegistry::RegisterComponent<Decal>("Decal");
    TypeRegistry::RegisterComponent<Light>("Light");
    TypeRegistry::RegisterComponent<ParticleRenderer>("ParticleRenderer");
    TypeRegistry::RegisterAsset<Material>("Material");
    TypeRegistry::RegisterAsset<Mesh>("Mesh");
}

} // namespace Engine::Render
