#include "Scripts/Db/PanelsData.h"

#include "engine/scene/FieldTraits.h"

namespace Db {

void PanelsData::Reflect(Engine::TypeBuilder<PanelsData>& b) {
    b.Field("_panels", &PanelsData::_panels).Field("_ticketsShop", &PanelsData::_ticketsShop);
}

} // namespace Db
