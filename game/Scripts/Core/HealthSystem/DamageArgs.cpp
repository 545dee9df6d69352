#include "Scripts/Core/HealthSystem/DamageArgs.h"

#include <string>

namespace Core::HealthSystem {

const char* DamageTypeName(DamageType type) {
    for (const auto& [name, value] : Engine::EnumNames<DamageType>::Values())
        if (value == type) return name;
    return "?";
}

} // namespace Core::HealthSystem
