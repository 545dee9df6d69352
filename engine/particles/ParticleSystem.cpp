/*
 * Steps particle systems on the CPU and keeps the list of enabled ones. OnEnable lists a system
 * and installs one shared update hook, which calls SimulateAll and, through it, Simulate for each
 * listed system. Simulate first advances the existing particles, then AdvanceCycle works out which
 * rate and burst emissions fall into the step and passes them to EmitParticles with the age they
 * have reached by its end. Play, Stop and Pause only change flags and cycle counters, which the
 * next step acts on, apart from a clearing stop, which empties the particle list at once.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/EngineContext.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Engine::Particles {
namespace {

// Slack for rounding in summed times and particle counts: an accumulated 0.9999999999 particles
// counts as one whole particle instead of slipping to the next step.
constexpr double TIME_EPSILON = 1e-9;
constexpr float TWO_PI = 6.2831853071795864f;

/// The active systems in the order they were enabled; a disabled one leaves nullptr until compacted.
struct RegistryState {
    // A listed system's _slot.Index is its position here, so entries may be moved only together
    // with that index.
    std::vector<ParticleSystem*> systems;
    std::size_t freed = 0;
};

// The list belongs to the current EngineContext, so the context that was current when a system
// registered must also be current when it unregisters.
RegistryState& Registry() { return EngineContext::Current().Get<RegistryState>(); }

/// The id of the update hook; 0 or a removed id until it is (re)installed.
struct HookIdSlot {
    int value = 0;
};

int& HookId() { return EngineContext::Current().Get<HookIdSlot>().value; }

// Drawing z evenly, and not the polar angle, spreads the directions evenly over the sphere,
// without crowding at the poles. For z = 0.6 the circle at that height has radius 0.8.
Vector3 RandomUnitVector() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = Random::Range(0.0f, TWO_PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Blend(const Color& a, const Color& b, float t) {
    return {Math::Lerp(a.r, b.r, t), Math::Lerp(a.g, b.g, t), Math::Lerp(a.b, b.b, t), Math::Lerp(a.a, b.a, t)};
}

} // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& b) {
    b.Field("duration", &ParticleSystem::Duration)
        .Field("looping", &ParticleSystem::Looping)
        .Field("playOnAwake", &ParticleSystem::PlayOnAwake)
        .Field("startDelay", &ParticleSystem::StartDelay)
        .Field("startLifetime", &ParticleSystem::StartLifetime)
        .Field("startSpeed", &ParticleSystem::StartSpeed)
        .Field("startSize", &ParticleSystem::StartSize)
        .Field("startColor", &ParticleSystem::StartColor)
        .Field("gravityModifier", &ParticleSystem::GravityModifier)
        .Field("simulationSpace", &ParticleSystem::Space)
        .Field("maxParticles", &ParticleSystem::MaxParticles)
        .Field("simulationSpeed", &ParticleSystem::SimulationSpeed)
        .Field("useUnscaledTime", &ParticleSystem::UseUnscaledTime)
        .Field("emission", &ParticleSystem::Emission)
        .Field("shape", &ParticleSystem::Shape)
        .Field("colorOverLifetime", &ParticleSystem::ColorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::SizeOverLifetime);
}

// Keeps a dangling pointer out of the list; it does nothing if OnDisable has already removed the
// system.
ParticleSystem::~ParticleSystem() { Unregister(); }

void ParticleSystem::Register() {
    if (_slot.Index >= 0) return;
    auto& r = Registry();
    if (r.freed > r.systems.size() / 2) CompactRegistry(); // bounds the list while many come and go unread
    // Read the size after the compaction above, which shortens the list: with 10 slots of which 6
    // are freed, the new index is 4.
    _slot.Index = static_cast<long>(r.systems.size());
    r.systems.push_back(this);
}

void ParticleSystem::Unregister() {
    if (_slot.Index < 0) return;
    auto& r = Registry();
    // The slot is emptied, not erased, because erasing would shift the later systems and
    // invalidate their stored indices.
    r.systems[static_cast<std::size_t>(_slot.Index)] = nullptr;
    _slot.Index = -1;
    ++r.freed;
}

void ParticleSystem::CompactRegistry() {
    auto& r = Registry();
    if (r.freed == 0) return;
    std::size_t kept = 0;
    // Compacts in place and keeps the order. The write position never passes the read position, so
    // no unread entry is overwritten: [A, null, B] becomes [A, B], and B's index goes from 2 to 1.
    for (ParticleSystem* system : r.systems) {
        if (!system) continue;
        system->_slot.Index = static_cast<long>(kept);
        r.systems[kept++] = system;
    }
    r.systems.resize(kept);
    r.freed = 0;
}

// ---- life cycle -----------------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    Register();
    EnsureHook();
    if (PlayOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    Unregister();
    // Clearing _emitting here makes a later PlaySelf start a fresh cycle with no old particles.
    StopSelf(StopBehavior::StopEmittingAndClear);
}

// The callback captures no system, so it stays valid whichever systems come and go.
void ParticleSystem::EnsureHook() {
    PhaseHooks::EnsureAdded(
        HookId(), Schedule::At(FramePhase::Update, Runner::Particles), [] { SimulateAll(); }, "ParticleSystem");
}

const std::vector<ParticleSystem*>& ParticleSystem::AllActive() {
    // Compacting first means callers get no nullptr entries. They receive the live list, so
    // enabling or disabling a system while walking it would change it underneath them.
    CompactRegistry();
    return Registry().systems;
}

void ParticleSystem::SimulateAll() {
    const auto& list = AllActive();
    // Stepping runs no outside code, so the list cannot change while it is walked.
    for (ParticleSystem* system : list) {
        if (system->IsDestroyRequested()) continue;
        const float step = system->UseUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
        // A negative speed becomes a step of 0, which Simulate ignores; time never runs backwards.
        system->Simulate(step * std::max(system->SimulationSpeed, 0.0f));
    }
}

// ---- control --------------------------------------------------------------------------------------

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) const {
    if (!withChildren || !gameObject()) return {const_cast<ParticleSystem*>(this)};
    auto targets = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // The system itself is always among its targets, even if the search did not return it.
    if (std::find(targets.begin(), targets.end(), this) == targets.end())
        targets.insert(targets.begin(), const_cast<ParticleSystem*>(this));
    return targets;
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* s : Targets(withChildren)) s->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (auto* s : Targets(withChildren)) s->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* s : Targets(withChildren)) s->_particles.clear();
}

void ParticleSystem::Pause(bool withChildren) {
    for (auto* s : Targets(withChildren)) s->_paused = true;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (auto* s : Targets(withChildren))
        if (s->_emitting || !s->_particles.empty()) return true;
    return false;
}

void ParticleSystem::PlaySelf() {
    _paused = false;
    // A cycle that is still running, paused or not, continues from its current _time. Otherwise a
    // new one begins, and particles left from the previous cycle live on beside the new ones.
    if (!_emitting) {
        _emitting = true;
        _time = 0;
        _delayLeft = std::max(StartDelay, 0.0f);
        _rateAccumulator = 0;
        _burstsFired.assign(Emission.Bursts.size(), 0);
    }
    _playing = true;
    EnsureHook();
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    _playing = false;
    _paused = false;
    // Simulate does not test _playing, so particles left after a plain stop keep moving and
    // ageing. Because _paused is cleared too, stopping a paused system sets them in motion again.
    _emitting = false;
    if (behavior == StopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::Emit(int count) { EmitParticles(count, 0, SimulationGravity()); }

// Measured in the system's own time, before SimulationSpeed. A delay of 1, a Duration of 5 and
// lifetimes of 2 to 3 give 9, or 6 when looping.
float ParticleSystem::TotalDuration() const {
    const float cycle = std::max(StartDelay, 0.0f) + std::max(Duration, MIN_DURATION);
    return Looping ? cycle : cycle + std::max(StartLifetime.Min, StartLifetime.Max);
}

// ---- simulation -----------------------------------------------------------------------------------

void ParticleSystem::Simulate(float seconds) {
    // Written as a negated comparison so that a NaN step is rejected as well.
    if (_paused || !(seconds > 0)) return;
    const Vector3 gravity = SimulationGravity();
    // Existing particles go first: those emitted below already receive their share of this step,
    // and would be aged twice in the other order. Deaths also free room under MaxParticles.
    std::erase_if(_particles, [&](Particle& p) { return !Advance(p, seconds, gravity); });
    if (_emitting) AdvanceCycle(seconds, gravity);
    if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::AdvanceCycle(double seconds, const Vector3& gravity) {
    double remaining = seconds;
    // Time left over from the delay goes into the cycle: a delay of 0.1 in a step of 0.25 leaves
    // 0.15 to emit in.
    if (_delayLeft > 0) {
        const double used = std::min(_delayLeft, remaining);
        _delayLeft -= used;
        remaining -= used;
        if (_delayLeft > TIME_EPSILON) return;
        _delayLeft = 0;
    }
    const double duration = std::max(Duration, MIN_DURATION);
    // The burst list may change while playing; added bursts start with no repeats fired.
    if (_burstsFired.size() != Emission.Bursts.size()) _burstsFired.resize(Emission.Bursts.size(), 0);

    // Each pass covers the time up to the end of the step or of the cycle, whichever is nearer.
    // With Duration 5, _time 4.9 and a step of 0.3, a looping system runs 0.1 in the old cycle and
    // 0.2 in the next.
    while (remaining > TIME_EPSILON && _emitting) {
        const double t0 = _time;
        const double t1 = std::min(t0 + remaining, duration);
        remaining -= t1 - t0;
        // A particle born at cycle time t is advanced by (t1 - t) plus the step's time after t1.
        const double rate = Emission.RateOverTime;
        if (Emission.Enabled && rate > 0) {
            // The fraction carried over sets the birth times. At rate 10, with 0.5 carried over
            // and a slice of 0.25, the accumulator reaches 3, and the particles are born 0.05,
            // 0.15 and 0.25 after t0.
            const double before = _rateAccumulator;
            _rateAccumulator += rate * (t1 - t0);
            const int count = static_cast<int>(std::floor(_rateAccumulator + TIME_EPSILON));
            // The full count is taken off even if the loop stops at MaxParticles, so dropped
            // particles are not made up later.
            _rateAccumulator -= count;
            for (int j = 1; j <= count && ParticleCount() < MaxParticles; ++j) {
                const double born = t0 + (j - before) / rate;
                EmitParticles(1, std::max(0.0, t1 - born) + remaining, gravity);
            }
        }
        for (std::size_t i = 0; i < Emission.Bursts.size(); ++i) {
            const Burst& burst = Emission.Bursts[i];
            const double interval = std::max(burst.Interval, 0.0f);
            // Endless repeats need a positive interval, otherwise the loop below would never move
            // forward in time; with interval 0, a Cycles of 0 counts as 1.
            const bool endless = burst.Cycles <= 0 && interval > 0;
            const int cycles = burst.Cycles <= 0 ? 1 : burst.Cycles;
            int& fired = _burstsFired[i];
            if (interval == 0) {
                // Every repeat falls on the same moment: fire them as one burst.
                if (fired < cycles && burst.Time < t1 && burst.Time < duration) {
                    // Widened because count times repeats can exceed an int; the result is then
                    // limited to MaxParticles.
                    const long long total = static_cast<long long>(burst.Count) * (cycles - fired);
                    fired = cycles;
                    if (Emission.Enabled)
                        EmitParticles(static_cast<int>(std::min<long long>(total, std::max(MaxParticles, 0))),
                                      std::max(0.0, t1 - std::max<double>(burst.Time, t0)) + remaining, gravity);
                }
                continue;
            }
            while (endless || fired < cycles) {
                const double at = burst.Time + fired * interval;
                // The end of the slice is exclusive: a repeat due exactly at t1 waits for the next
                // slice and does not fire twice, and one due at the cycle's end does not fire at
                // all.
                if (at >= t1 || at >= duration) break;
                // Counted even while emission is disabled, so enabling it later in the cycle does
                // not release the missed bursts.
                ++fired;
                if (Emission.Enabled)
                    EmitParticles(burst.Count, std::max(0.0, t1 - std::max(at, t0)) + remaining, gravity);
            }
        }
        _time = t1;
        if (duration - _time <= TIME_EPSILON) {
            if (Looping) {
                _time = 0;
                // Without this reset the bursts would fire in the first cycle only.
                // _rateAccumulator is left alone, so a partial particle carries over into the next
                // cycle.
                std::fill(_burstsFired.begin(), _burstsFired.end(), 0);
            } else {
                _time = duration;
                _emitting = false;
            }
        }
    }
}

void ParticleSystem::EmitParticles(int count, double age, const Vector3& gravity) {
    const std::size_t cap = static_cast<std::size_t>(std::max(MaxParticles, 0));
    for (int i = 0; i < count && _particles.size() < cap; ++i) {
        Particle p = NewParticle();
        // A particle whose lifetime ends within the step is never stored and takes no place under
        // the cap. At age 0 the call is skipped, so ApplyOverLifetime below has to set the first
        // colour and size.
        if (age > 0 && !Advance(p, static_cast<float>(age), gravity)) continue;
        ApplyOverLifetime(p);
        _particles.push_back(p);
    }
}

Particle ParticleSystem::NewParticle() const {
    Particle p;
    // The picks draw from one shared random sequence, so reordering them changes what a given seed
    // produces.
    p.StartLifetime = std::max(StartLifetime.Pick(), 0.0f);
    p.RemainingLifetime = p.StartLifetime;
    const float speed = StartSpeed.Pick();
    p.StartSize = StartSize.Pick();
    p.StartColor = StartColor.Pick();
    Vector3 position(0), direction(0, 0, 1);
    if (Shape.Enabled) SampleShape(position, direction);
    if (Space == SimulationSpace::World && gameObject()) {
        const Transform& t = GetTransform();
        p.Position = t.TransformPoint(position);
        p.Velocity = t.TransformDirection(direction) * speed;
        // A world-space particle takes the scale into its size at birth, and WorldSize therefore
        // does not apply it again.
        p.StartSize *= ScaleFactor();
    } else {
        p.Position = position;
        p.Velocity = direction * speed;
    }
    p.Size = p.StartSize;
    p.CurrentColor = p.StartColor;
    return p;
}

void ParticleSystem::SampleShape(Vector3& position, Vector3& direction) const {
    const float radius = std::max(Shape.Radius, 0.0f);
    switch (Shape.Shape) {
    case ShapeType::Sphere:
    case ShapeType::Hemisphere: {
        direction = RandomUnitVector();
        if (Shape.Shape == ShapeType::Hemisphere) direction.z = std::abs(direction.z);
        // The cube root evens out the density, since volume grows with the cube of the distance: a
        // draw of 0.125 lands at half the radius.
        const float distance = Shape.EmitFromSurface ? radius : radius * std::cbrt(Random::Value());
        position = direction * distance;
        return;
    }
    case ShapeType::Cone: {
        const float phi = Random::Range(0.0f, TWO_PI);
        // The square root does the same for a disc: a draw of 0.25 lands at half the radius. With
        // a radius of 0 this fraction has no visible effect, so the tilt below uses its own draw.
        const float f = Shape.EmitFromSurface ? 1.0f : std::sqrt(Random::Value());
        // Directions spread with the distance from the axis: straight at the centre, the full angle at the rim.
        const float tilt = std::clamp(Shape.Angle, 0.0f, 90.0f) * Math::DEG2RAD * (radius > 0 ? f : Random::Value());
        position = Vector3(radius * f * std::cos(phi), radius * f * std::sin(phi), 0);
        direction = Vector3(std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt));
        return;
    }
    case ShapeType::Box: {
        const Vector3 half = glm::abs(Shape.BoxSize) * 0.5f;
        position =
            Vector3(Random::Range(-half.x, half.x), Random::Range(-half.y, half.y), Random::Range(-half.z, half.z));
        if (Shape.EmitFromSurface) {
            // A face picked by its area, then a point on it.
            const float areas[3] = {half.y * half.z, half.x * half.z, half.x * half.y};
            const float total = areas[0] + areas[1] + areas[2];
            // The total is 0 when at least two edges are 0; the point sampled above then stands.
            if (total > 0) {
                float pick = Random::Range(0.0f, total);
                int axis = 0;
                while (axis < 2 && pick > areas[axis]) pick -= areas[axis++];
                position[axis] = Random::Value() < 0.5f ? -half[axis] : half[axis];
            }
        }
        direction = Vector3(0, 0, 1);
        return;
    }
    }
}

bool ParticleSystem::Advance(Particle& p, float seconds, const Vector3& gravity) const {
    p.RemainingLifetime -= seconds;
    if (p.RemainingLifetime <= 0) return false;
    // Exact for a constant acceleration, so the result does not depend on the step length.
    p.Position += p.Velocity * seconds + gravity * (0.5f * seconds * seconds);
    // Velocity changes after the position, which needs the speed from the start of the step. From
    // rest under -10, one step of 1 s and two of 0.5 s both end at -5.
    p.Velocity += gravity * seconds;
    ApplyOverLifetime(p);
    return true;
}

// Works from the start values, not the current ones, so repeated calls do not compound.
void ParticleSystem::ApplyOverLifetime(Particle& p) const {
    const float age = p.NormalizedAge();
    p.CurrentColor = ColorOverLifetime.Enabled
                         ? Multiply(p.StartColor, Blend(ColorOverLifetime.Start, ColorOverLifetime.End, age))
                         : p.StartColor;
    p.Size = SizeOverLifetime.Enabled ? p.StartSize * SizeOverLifetime.Factor(age) : p.StartSize;
}

Vector3 ParticleSystem::SimulationGravity() const {
    const Vector3 world(0, -GRAVITY * GravityModifier, 0);
    if (Space == SimulationSpace::World || !gameObject() || GravityModifier == 0) return world;
    // The w of 0 leaves out the translation, as gravity is a direction. Under a uniform scale of 2
    // the local value is halved, so the fall looks the same in the world.
    return Vector3(GetTransform().WorldToLocal() * Vector4(world, 0));
}

float ParticleSystem::ScaleFactor() const {
    if (!gameObject()) return 1;
    // Absolute values keep a mirrored transform from giving a negative size: a scale of (-3, 1, 2)
    // yields 3.
    const Vector3 s = glm::abs(GetTransform().LossyScale());
    return std::max({s.x, s.y, s.z});
}

// ---- read side ------------------------------------------------------------------------------------

Matrix4 ParticleSystem::SimulationToWorld() const {
    if (Space == SimulationSpace::World || !gameObject()) return Matrix4(1);
    return GetTransform().LocalToWorld();
}

// Uses the same condition as SimulationToWorld; the two must agree, or positions read one by one
// would differ from those placed by the matrix.
Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (Space == SimulationSpace::World || !gameObject()) return particle.Position;
    return GetTransform().TransformPoint(particle.Position);
}

float ParticleSystem::WorldSize(const Particle& particle) const {
    return Space == SimulationSpace::Local ? particle.Size * ScaleFactor() : particle.Size;
}

} // namespace Engine::Particles
