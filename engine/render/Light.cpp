/*
 * Reflects the light's settings, derives its direction from the object and picks the main light
 * among the enabled ones.
 */
#include "engine/render/Light.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Engine::Render {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("color", &Light::_color)
        .Field("intensity", &Light::_intensity)
        .Field("shadows", &Light::_shadows)
        .Field("shadowStrength", &Light::_shadowStrength)
        .Field("shadowDistance", &Light::_shadowDistance);
}

Vector3 Light::Direction() const { return gameObject() ? GetTransform().Forward() : Math::Forward; }

Light* Light::Main() {
    // Items keep joining order, so a light that is disabled and enabled again goes to the back.
    const auto& lights = ActiveSet<Light>::Items();
    return lights.empty() ? nullptr : lights.front();
}

} // namespace Engine::Render
