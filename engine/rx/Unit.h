#pragma once
// The value of streams that carry no data.

namespace Engine::Rx {

/// The single "nothing" value.
struct Unit {
    constexpr bool operator==(const Unit&) const = default;
};

} // namespace Engine::Rx
