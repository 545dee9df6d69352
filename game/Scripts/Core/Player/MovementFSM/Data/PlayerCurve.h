#pragma once
// A tuning curve of the movement data, written in content as (input, value) keys and evaluated
// piecewise linearly; before the first key and after the last it holds their values. No keys: 0.
#include "engine/core/Math.h"
#include "engine/scene/Reflection.h"

#include <vector>

namespace Core::Player::MovementFSM::Data {

struct PlayerCurve {
    /// (input, value) pairs in rising input order.
    std::vector<Engine::Vector2> Keys;

    float Evaluate(float input) const {
        if (Keys.empty()) return 0;
        if (input <= Keys.front().x) return Keys.front().y;
        for (std::size_t i = 1; i < Keys.size(); ++i) {
            const Engine::Vector2& a = Keys[i - 1];
            const Engine::Vector2& b = Keys[i];
            if (input <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (input - a.x) / (b.x - a.x) : b.y;
        }
        return Keys.back().y;
    }

    static void Reflect(Engine::TypeBuilder<PlayerCurve>& b);
};

} // namespace Core::Player::MovementFSM::Data
