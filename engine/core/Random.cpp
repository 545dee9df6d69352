/*
 * Draws random numbers through one replaceable generator stored in the current engine context. The
 * generator is a seeded 64-bit Mersenne Twister unless a caller installs its own. Each static call
 * fetches the source afresh, so seeding or swapping it affects the very next draw.
 */
#include "engine/core/Random.h"

#include "engine/core/EngineContext.h"

#include <random>

namespace Engine {
namespace {

class MersenneSource final : public IRandomSource {
public:
    explicit MersenneSource(std::uint64_t seed) : _engine(seed) {}
    int Range(int min, int maxExclusive) override {
        // An empty range returns without drawing, so Range(3, 3) gives 3 and leaves the sequence
        // where it was; the distribution also requires its lower bound not to exceed its upper.
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(_engine);
    }
    float Range(float min, float max) override {
        if (max <= min) return min;
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(_engine);
        // Although u stays below 1, rounding to float can still give max itself.
        return static_cast<float>(min + (max - min) * u);
    }

private:
    std::mt19937_64 _engine;
};

struct RandomState {
    // The fixed seed gives an unseeded context the same sequence on each run.
    std::shared_ptr<IRandomSource> source = std::make_shared<MersenneSource>(12345);
};

std::shared_ptr<IRandomSource>& Current() { return EngineContext::Current().Get<RandomState>().source; }

} // namespace

void Random::Seed(std::uint64_t seed) { Current() = std::make_shared<MersenneSource>(seed); }

void Random::SetSource(std::shared_ptr<IRandomSource> source) {
    Current() = source ? std::move(source) : std::make_shared<MersenneSource>(12345);
}

IRandomSource& Random::Source() { return *Current(); }

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // The sphere fills about 52% of the cube, so roughly two tries are needed on average.
        if (glm::dot(p, p) <= 1) return p;
    }
}

} // namespace Engine
