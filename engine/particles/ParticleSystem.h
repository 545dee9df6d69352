#pragma once
// A particle emitter simulated on the CPU without any drawing; the renderer reads its particles.
//
// Timing: every enabled system in an active object is stepped once per frame in FramePhase::Update,
// after the components' per-frame callbacks and the waits resumed there, by one PhaseHooks hook
// (Runner::Particles in the frame schedule). Its step is the frame's scaled delta (unscaled with UseUnscaledTime) times
// SimulationSpeed. A step first ages and moves the live particles, then emits for the elapsed part of
// the cycle; a particle emitted partway through a step is advanced by the rest of it, so emission is
// independent of the frame rate. Systems step in the order they were enabled, and every random pick
// comes from Engine::Random, so a run is reproducible from the seed. Enabling and disabling a system
// costs constant time (a system knows its slot in the list; freed slots are closed up before the list
// is next read), so prewarming many pooled effects stays linear. The hook is added when a system
// is first enabled or played, and again after PhaseHooks::Clear. Main thread only.
//
// Cycle: Play starts a cycle after StartDelay; rate and bursts emit while the cycle runs. A looping
// system starts the next cycle at the end of Duration; a non-looping one stops emitting there and
// stops playing once its last particle has died.
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleModules.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine::Particles {

class ParticleSystem : public Component {
public:
    /// Downward acceleration in units per second squared that GravityModifier scales.
    static constexpr float GRAVITY = 9.81f;
    /// Shortest cycle a system runs; a shorter Duration is treated as this.
    static constexpr float MIN_DURATION = 0.01f;

    // Main settings.
    /// Length of one emission cycle in seconds.
    float Duration = 5;
    bool Looping = true;
    /// Play when the component is enabled.
    bool PlayOnAwake = true;
    /// Seconds between Play and the start of the first cycle.
    float StartDelay = 0;
    FloatRange StartLifetime{5};
    FloatRange StartSpeed{5};
    FloatRange StartSize{1};
    ColorRange StartColor;
    /// Multiple of GRAVITY pulling the particles towards world -Y.
    float GravityModifier = 0;
    SimulationSpace Space = SimulationSpace::Local;
    /// Most live particles; emission beyond it is dropped.
    int MaxParticles = 1000;
    /// Factor on the frame step.
    float SimulationSpeed = 1;
    /// Step with unscaled time, so a time scale of 0 does not freeze the system.
    bool UseUnscaledTime = false;

    EmissionModule Emission;
    ShapeModule Shape;
    ColorOverLifetimeModule ColorOverLifetime;
    SizeOverLifetimeModule SizeOverLifetime;

    static void Reflect(TypeBuilder<ParticleSystem>& b);

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) = default;
    ~ParticleSystem() override;

    /// Starts a new cycle (a running one goes on; a paused one resumes). withChildren: also every
    /// particle system of the descendants, inactive ones included.
    void Play(bool withChildren = true);
    /// Stops emitting; with StopEmittingAndClear also removes the live particles, else they live out their lives.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    /// Removes the live particles; playing and emission go on.
    void Clear(bool withChildren = true);
    /// Freezes particles and emission until Play.
    void Pause(bool withChildren = true);
    /// Emits `count` particles now, whether playing or not (within MaxParticles).
    void Emit(int count);
    /// Advances this system alone by `seconds` of its own time, as a frame step does.
    void Simulate(float seconds);

    /// Played and neither stopped, paused nor finished (a finished non-looping system has no particles left).
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    /// Within a running cycle (the start delay included).
    bool IsEmitting() const { return _emitting && !_paused; }
    /// Emitting or holding live particles; withChildren: this or any descendant system is.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    void SetEmissionEnabled(bool enabled) { Emission.Enabled = enabled; }
    bool EmissionEnabled() const { return Emission.Enabled; }
    /// Seconds into the current cycle (0 during the start delay).
    float Time() const { return static_cast<float>(_time); }
    /// StartDelay plus Duration, plus the longest start lifetime when not looping: when a played
    /// non-looping system is over.
    float TotalDuration() const;

    // Read side for the renderer.
    /// The live particles in the system's simulation space.
    const std::vector<Particle>& Particles() const { return _particles; }
    /// From simulation space to world: the transform's matrix for local space, identity for world space.
    Matrix4 SimulationToWorld() const;
    Vector3 WorldPosition(const Particle& particle) const;
    /// Size in world units: a local-space particle is scaled by the transform's largest scale factor
    /// now, a world-space one kept the factor it was born with.
    float WorldSize(const Particle& particle) const;
    /// Every enabled system of an active object, in the order they were enabled.
    static const std::vector<ParticleSystem*>& AllActive();
    /// Steps every active system by the frame's step; the Update-phase hook calls it.
    static void SimulateAll();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> Targets(bool withChildren) const;
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void AdvanceCycle(double seconds, const Vector3& gravity);
    void EmitParticles(int count, double age, const Vector3& gravity);
    Particle NewParticle() const;
    void SampleShape(Vector3& position, Vector3& direction) const;
    /// Gravity as an acceleration in simulation space.
    Vector3 SimulationGravity() const;
    float ScaleFactor() const;
    /// Ages and moves one particle; false once it has died.
    bool Advance(Particle& particle, float seconds, const Vector3& gravity) const;
    void ApplyOverLifetime(Particle& particle) const;
    static void EnsureHook();
    void Register();
    void Unregister();
    /// Closes up the slots freed since the list was last read.
    static void CompactRegistry();

    /// Index in the list of active systems, or -1; a copy starts unlisted.
    struct RegistrySlot {
        long Index = -1;
        RegistrySlot() = default;
        RegistrySlot(const RegistrySlot&) {}
        RegistrySlot& operator=(const RegistrySlot&) { return *this; }
    };

    RegistrySlot _slot;
    std::vector<Particle> _particles;
    bool _playing = false;
    bool _paused = false;
    bool _emitting = false;
    double _time = 0;
    double _delayLeft = 0;
    double _rateAccumulator = 0;
    /// Per burst: how many of its repeats have fired in this cycle.
    std::vector<int> _burstsFired;
};

} // namespace Engine::Particles
