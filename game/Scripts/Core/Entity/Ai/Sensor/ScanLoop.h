#pragma once
// The periodic scan both scanning sensors share: one loop per sensor that waits a random time drawn
// in [period.x, period.y] seconds of game time, counted on the physics step, then scans, and again,
// until a stop is asked for or the sensor's object goes. The first scan comes after the first wait.
#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Math.h"

#include <functional>

namespace Core::Entity::Ai::Sensor {

struct ScanState {
    /// A loop runs.
    bool IsScanning = false;
    /// The running loop ends before its next wait.
    bool ShouldStopScanning = false;
};

/// Seconds of the next wait: uniform in [min, max] of the two components (either order).
float NextScanPeriod(const Engine::Vector2& period);

/// Starts the loop unless one runs (a second start never makes a second loop). `state` and `period`
/// belong to the sensor and must outlive the loop, which `token` (the sensor's destroy token) ends.
void StartScanLoop(ScanState& state, const Engine::Vector2& period, Engine::CancellationToken token,
                   std::function<void()> scan);

} // namespace Core::Entity::Ai::Sensor
