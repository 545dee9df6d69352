/*
 * Turns a surface's settings into the shared navigation mesh: waking the component builds it and
 * destroying the component clears it. A build first resolves the layer names to a bit mask, then
 * hands settings and mask to NavMesh, which holds the result. Missing settings or an unknown layer
 * clear the previous mesh too, so these failures leave no outdated mesh behind.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

#include <cmath>

namespace Engine::Nav {

bool NavMeshSurface::BuildNavMesh() {
    if (!Settings) {
        NavMesh::Clear();
        Log::Error("NavMeshSurface on \"" + GetGameObject().Name() +
                   "\": Settings names no settings asset; no mesh built");
        return false;
    }
    int mask = 0;
    for (const auto& name : Settings->Layers) {
        const int layer = LayerTable::Main().NameToLayer(name);
        if (layer < 0) {
            NavMesh::Clear();
            Log::Error("navigation mesh settings \"" + Settings->Name() + "\": Layers names the unknown layer \"" +
                       name + "\"; no mesh built");
            return false;
        }
        // Layers 0 and 8 give 1 | 256 = 257; a name listed twice sets the same bit again.
        mask |= 1 << layer;
    }
    // The build's own cost in real time, for the log only (headless runs keep game time on a manual clock).
    const SteadyClock clock;
    const double start = clock.Now();
    // A refused build ends here without the timing line.
    if (!NavMesh::Build(*Settings, mask)) return false;
    const double ms = (clock.Now() - start) * 1000.0;
    Log::Info("navigation mesh built in " + std::to_string(static_cast<long long>(std::lround(ms))) +
              " ms: " + std::to_string(NavMesh::PolygonCount()) + " polygons");
    return true;
}

void NavMeshSurface::Awake() { BuildNavMesh(); }

void NavMeshSurface::OnDestroy() { NavMesh::Clear(); }

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& b) { b.Field("Settings", &NavMeshSurface::Settings); }

} // namespace Engine::Nav
