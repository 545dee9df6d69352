#include "Scripts/GameTypes.h"

#include "engine/di/AssetRegistration.h"
#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterItemTypes() {}

} // namespace Game::Detail
