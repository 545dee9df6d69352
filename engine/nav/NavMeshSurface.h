#pragma once
// Builds the scene's navigation mesh when the scene loads (its creation call), from the static solid
// colliders on the settings' layers, and logs "navigation mesh built in N ms: P polygons". Its destruction
// drops the mesh. Unusable settings are an error naming the asset and the field; no mesh is built then.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace Engine::Nav {

class NavMeshSettings;

class NavMeshSurface final : public Component {
public:
    /// The build settings (a content asset).
    std::shared_ptr<NavMeshSettings> Settings;

    /// Builds now, replacing any mesh; true when a mesh was built.
    bool BuildNavMesh();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<NavMeshSurface>& b);
};

} // namespace Engine::Nav
