#pragma once
// The scene's directional light: it shines along its object's forward axis and may cast shadows.
#include "engine/core/Math.h"
#include "engine/render/ActiveSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <vector>

namespace Engine::Render {

/// Content form ("Light"): {"color": [1, 0.96, 0.9], "intensity": 1, "shadows": true, "shadowStrength": 0.8,
/// "shadowDistance": 40}.
class Light : public Component {
public:
    static void Reflect(TypeBuilder<Light>& t);

    Color LightColor() const { return _color; }
    void SetLightColor(const Color& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    bool Shadows() const { return _shadows; }
    void SetShadows(bool shadows) { _shadows = shadows; }
    /// How dark a shadowed point gets: 0 none, 1 only ambient remains.
    float ShadowStrength() const { return _shadowStrength; }
    /// Shadows are cast within this distance of the camera.
    float ShadowDistance() const { return _shadowDistance; }
    /// The direction the light travels, in world space.
    Vector3 Direction() const;

    /// The light the renderer uses: the first one enabled, or nullptr.
    static Light* Main();

    void OnEnable() override { _active.Join(this); }
    void OnDisable() override { _active.Leave(); }

private:
    Color _color{1, 0.96f, 0.9f, 1};
    float _intensity = 1;
    bool _shadows = true;
    float _shadowStrength = 0.8f;
    float _shadowDistance = 40;
    ActiveSet<Light> _active;
};

} // namespace Engine::Render
