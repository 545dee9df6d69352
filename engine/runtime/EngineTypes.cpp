#include "engine/runtime/EngineTypes.h"

// Each facility declares its own registration function; add one call per facility here.

namespace Engine {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
}

} // namespace Engine
