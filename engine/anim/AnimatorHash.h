#pragma once
// Ids of animator parameters and states, derived from their names.
#include <string_view>

namespace Engine::Anim {

/// The animator's id of a parameter or state name: a fixed 32-bit FNV-1a hash of its bytes, the same
/// in every run and on every machine.
int StringToHash(std::string_view name);

} // namespace Engine::Anim
