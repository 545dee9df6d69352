#pragma once
// Places blood marks and the like as pooled decals laid flat on surfaces.
#include "engine/core/Math.h"
#include "engine/physics/Queries.h"
#include "engine/render/Decal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <deque>
#include <string>
#include <vector>

namespace Engine::Decals {

/// How one decal looks and how long it stays.
struct DecalStyle {
    Vector2 Size{0.5f, 0.5f};
    Color Tint{0.45f, 0.02f, 0.02f, 1};
    /// Texture (material) name the renderer draws the decal with.
    std::string Texture = "Generated/Splat";
    /// Seconds of game time the decal stays; 0 or less keeps it until it is recycled.
    float Lifetime = 0;

    static void Reflect(TypeBuilder<DecalStyle>& t);
};

/// Varies the tint of each painted decal: the tint is multiplied by a colour drawn at random on the
/// line from `from` to `to` (one draw per decal and modifier).
struct RandomColorModifier {
    Color From{1, 1, 1, 1};
    Color To{1, 1, 1, 1};

    static void Reflect(TypeBuilder<RandomColorModifier>& t);
};

/// Content form ("DecalPainter"): {"maxCount": 64, "surfaceOffset": 0.01, "style": {"size": [0.5, 0.5],
/// "tint": [...], "texture": "Generated/Splat", "lifetime": 0}, "modifiers": [{"from": [...], "to": [...]}]}.
///
/// Each painted decal is a Render::Decal on an object of its own (a root of the painter's scene): centred
/// on the surface point lifted by `surfaceOffset` along the normal, facing along the normal, spun by a
/// random angle about it. At most `maxCount` decals live at once: painting one more recycles the oldest.
/// Expired decals are switched off and kept for reuse; all of them go with the painter.
class DecalPainter : public Component {
public:
    DecalPainter() = default;
    DecalPainter(const DecalPainter& other);

    static void Reflect(TypeBuilder<DecalPainter>& t);

    /// Most decals alive at once (at least 1).
    int MaxCount() const { return _maxCount; }
    void SetMaxCount(int count);
    /// Distance the decal floats above the surface, against depth fighting.
    float SurfaceOffset() const { return _surfaceOffset; }
    void SetSurfaceOffset(float offset) { _surfaceOffset = offset; }
    /// The look used by the calls that take none.
    const DecalStyle& DefaultStyle() const { return _style; }
    void SetDefaultStyle(DecalStyle style) { _style = std::move(style); }
    /// Applied in order to the tint of every decal painted; empty paints the style's tint as it is.
    std::vector<RandomColorModifier>& Modifiers() { return _modifiers; }
    const std::vector<RandomColorModifier>& Modifiers() const { return _modifiers; }

    /// Paints a decal at `position` facing along `normal` (a zero normal counts as up).
    Render::Decal* Paint(const Vector3& position, const Vector3& normal, const DecalStyle& style);
    Render::Decal* Paint(const Vector3& position, const Vector3& normal) { return Paint(position, normal, _style); }
    /// Paints where the ray first meets a solid (non-trigger) collider within `maxDistance`; nullptr when
    /// it meets none.
    Render::Decal* PaintOnSurface(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                  const DecalStyle& style);
    Render::Decal* PaintOnSurface(const Vector3& origin, const Vector3& direction,
                                  float maxDistance = Physics::INFINITE_DISTANCE, int layerMask = Physics::ALL_LAYERS) {
        return PaintOnSurface(origin, direction, maxDistance, layerMask, _style);
    }

    /// The decals alive now, oldest first.
    std::vector<Render::Decal*> LiveDecals() const;
    /// Number of decals alive now.
    int LiveCount() const;
    /// Switches every live decal off (they stay pooled).
    void Clear();
    /// Switches off the decals whose lifetime has run out by game time `now`.
    void ExpireDecals(double now);

    void Update() override;
    void OnDestroy() override;

private:
    struct LiveDecal {
        Handle<Render::Decal> Decal;
        /// Game time at which it goes; negative for never.
        double ExpiresAt = -1;
    };
    Render::Decal* TakeDecal();
    void Release(Render::Decal* decal);

    int _maxCount = 64;
    float _surfaceOffset = 0.01f;
    DecalStyle _style;
    std::vector<RandomColorModifier> _modifiers;
    std::deque<LiveDecal> _live;
    std::vector<Handle<Render::Decal>> _free;
};

} // namespace Engine::Decals
