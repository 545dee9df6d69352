/*
 * Runs a sensor's periodic scan as a detached coroutine. The sensor and the coroutine share one
 * ScanState: StartScanLoop raises IsScanning, and the coroutine lowers it when it meets a stop
 * request or a cancelled token at the top of a round.
 */
#include "Scripts/Core/Entity/Ai/Sensor/ScanLoop.h"

#include "engine/async/Waits.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Core::Entity::Ai::Sensor {

namespace {

Engine::Async::Task<void> RunScanLoop(ScanState& state, const Engine::Vector2& period, Engine::CancellationToken token,
                                      std::function<void()> scan) {
    while (true) {
        if (token.IsCancellationRequested() || state.ShouldStopScanning) {
            state.IsScanning = false;
            // Cleared together with IsScanning, or the next loop would end at its first check.
            state.ShouldStopScanning = false;
            co_return;
        }
        co_await Engine::Async::Delay(NextScanPeriod(period), token, Engine::Async::TimeKind::Game,
                                      Engine::FramePhase::FixedUpdate);
        scan();
    }
}

} // namespace

float NextScanPeriod(const Engine::Vector2& period) {
    // Sorting the components lets {3, 1} draw from the same range as {1, 3}.
    return Engine::Random::Range(std::min(period.x, period.y), std::max(period.x, period.y));
}

void StartScanLoop(ScanState& state, const Engine::Vector2& period, Engine::CancellationToken token,
                   std::function<void()> scan) {
    if (state.IsScanning) return;
    state.IsScanning = true;
    RunScanLoop(state, period, std::move(token), std::move(scan)).Forget();
}

} // namespace Core::Entity::Ai::Sensor
