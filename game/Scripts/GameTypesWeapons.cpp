#include "Scripts/GameTypes.h"

#include "engine/di/AssetRegistration.h"
#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterWeaponTypes() {}

} // namespace Game::Detail
