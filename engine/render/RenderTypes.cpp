/*
 * Registers the render components and assets by name, then attaches texture-name checks to two UI
 * types. Each check hands the picture names of a UI object to TextureLibrary::CheckReference,
 * which reports the ones that name no texture.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/UiTypes.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Render {

void RegisterTypes() {
    // Process-wide and set before the work starts, so a repeated or nested call returns at once
    // instead of registering names or adding the checks twice.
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
    // The widget model names its pictures by texture name; the textures are the renderer's, so the
    // renderer checks the names, on the UI types it registers first.
    UI::RegisterTypes();
    // If the registry has no entry for the type, its check is left out without a message.
    if (TypeInfo* image = TypeRegistry::FindMutable(typeid(UI::Image)))
        AddValueCheck<UI::Image>(*image, [](const UI::Image& self, ILoadContext& ctx) {
            TextureLibrary::CheckReference(ctx, "Sprite", self.Sprite());
        });
    if (TypeInfo* animator = TypeRegistry::FindMutable(typeid(UI::SpriteAnimator)))
        AddValueCheck<UI::SpriteAnimator>(*animator, [](const UI::SpriteAnimator& self, ILoadContext& ctx) {
            // The index becomes part of the field name, so a bad third frame is reported at
            // "Frames[2]".
            for (std::size_t i = 0; i < self.Frames().size(); ++i)
                TextureLibrary::CheckReference(ctx, "Frames[" + std::to_string(i) + "]", self.Frames()[i]);
        });
}

} // namespace Engine::Render
