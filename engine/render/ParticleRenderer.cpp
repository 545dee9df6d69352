/*
 * Exposes the renderer's one stored setting, its material, to content under "material".
 */
#include "engine/render/ParticleRenderer.h"

#include "engine/scene/FieldTraits.h"

namespace Engine::Render {

void ParticleRenderer::Reflect(TypeBuilder<ParticleRenderer>& t) { t.Field("material", &ParticleRenderer::_material); }

} // namespace Engine::Render
