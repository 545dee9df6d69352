#pragma once
// A textured quad laid flat on a surface (blood marks, scorches), drawn over the opaque scene.
#include "engine/core/Math.h"
#include "engine/render/ActiveSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <string>
#include <vector>

namespace Engine::Render {

/// Content form ("Decal"): {"size": [w, h], "normal": [0, 1, 0], "angle": 0, "color": [...],
/// "texture": "Generated/Splat"}. The quad's centre is the object's position; it faces along `normal`
/// (world space), turned by `angle` degrees about it.
class Decal : public Component {
public:
    static void Reflect(TypeBuilder<Decal>& t);

    Vector2 Size() const { return _size; }
    void SetSize(const Vector2& size) { _size = size; }
    Vector3 Normal() const { return _normal; }
    void SetNormal(const Vector3& normal) { _normal = normal; }
    float Angle() const { return _angle; }
    void SetAngle(float degrees) { _angle = degrees; }
    Color Tint() const { return _color; }
    void SetTint(const Color& color) { _color = color; }
    const std::string& Texture() const { return _texture; }
    void SetTexture(std::string name) { _texture = std::move(name); }

    /// The quad's four corners in world space, around its edge.
    std::vector<Vector3> Corners() const;

    /// The decals enabled in an active object now.
    static const std::vector<Decal*>& Active();

    void OnEnable() override { _active.Join(this); }
    void OnDisable() override { _active.Leave(); }

private:
    Vector2 _size{1, 1};
    Vector3 _normal{0, 1, 0};
    float _angle = 0;
    Color _color;
    std::string _texture = "Generated/Splat";
    ActiveSet<Decal> _active;
};

} // namespace Engine::Render
