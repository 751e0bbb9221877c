#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Gradient.h"
#include "platform/render/Particle.h"
#include "platform/render/Renderer.h"

namespace platform {

/// Emits, ages and moves particles, and draws the live ones with its material. Particles live in
/// a fixed pool sized by `maxParticles`: emitting never allocates, and particles beyond the pool
/// are dropped. The back end here only keeps ages, positions and velocities, which is what
/// gameplay and tests can observe (`ParticleCount`, `Particles`).
///
/// It advances in its per-frame step by the scaled frame time (real time with `useUnscaledTime`).
/// Live particles keep moving and ageing whether the system is playing or not; playing only
/// controls the emission over time. There is no shape: particles start at the system's origin,
/// moving along its forward axis at the start speed, unless emit parameters say otherwise.
class ParticleSystem : public Renderer {
public:
    enum class SimulationSpaceEnum {
        Local,  ///< particles move with the system's transform
        World,  ///< particles stay where they were emitted in the world
    };
    enum class StopBehaviorEnum { StopEmitting, StopEmittingAndClear };

    /// The system's main settings; copied when set.
    struct MainSettings {
        Color startColor = Color::White();
        float startSize = 1.0f;        ///< world units
        float startLifetime = 5.0f;    ///< seconds
        float startSpeed = 5.0f;       ///< units per second
        float gravityModifier = 0.0f;  ///< times the standard gravity of 9.81 downwards
        int maxParticles = 1000;
        SimulationSpaceEnum simulationSpace = SimulationSpaceEnum::Local;
        float duration = 5.0f;    ///< seconds of emission per cycle
        bool loop = true;         ///< without looping, playing stops after one duration
        bool playOnAwake = true;  ///< starts playing before the first frame unless told otherwise
        bool useUnscaledTime = false;
    };

    /// A particle's colour over its life: the start colour times the gradient at its age. When
    /// off, particles keep their start colour and fade out as they age (alpha × (1 − age²)).
    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;
    };
    /// A particle's size over its life: the start size times a piecewise-linear curve of up to
    /// four (age, factor) keys, held beyond its ends. When off, the start size.
    struct SizeOverLifetime {
        bool enabled = false;
        std::array<Vector2, 4> keys{Vector2{0.0f, 1.0f}, Vector2{1.0f, 1.0f}, Vector2{1.0f, 1.0f},
                                    Vector2{1.0f, 1.0f}};
        int keyCount = 2;
        float Evaluate(float age) const;
    };

    struct EmissionSettings {
        bool enabled = true;
        float rateOverTime = 10.0f;  ///< particles per second while playing
    };

    /// Overrides for particles emitted by `Emit(params, count)`; what is not set comes from the
    /// main settings. `position` is in the simulation space (world units for a world system).
    struct EmitParams {
        std::optional<Vector3> position;
        std::optional<Vector3> velocity;
        std::optional<float> startSize;
        std::optional<float> startLifetime;
        std::optional<Color> startColor;
        std::optional<float> rotation;  ///< degrees about `axisOfRotation`
        std::optional<Vector3> axisOfRotation;
    };

    ParticleSystem();

    const MainSettings& Main() const { return _main; }
    /// Replaces the main settings; a new `maxParticles` resizes the pool (particles beyond it die).
    void SetMain(const MainSettings& settings);
    void SetStartColor(Color color) { _main.startColor = color; }
    void SetStartSize(float size) { _main.startSize = size; }
    void SetStartLifetime(float seconds) { _main.startLifetime = seconds; }
    void SetStartSpeed(float speed) { _main.startSpeed = speed; }
    void SetGravityModifier(float modifier) { _main.gravityModifier = modifier; }
    void SetSimulationSpace(SimulationSpaceEnum space) { _main.simulationSpace = space; }
    void SetMaxParticles(int count);

    const ColorOverLifetime& GetColorOverLifetime() const { return _colorOverLifetime; }
    void SetColorOverLifetime(const ColorOverLifetime& settings) { _colorOverLifetime = settings; }
    const SizeOverLifetime& GetSizeOverLifetime() const { return _sizeOverLifetime; }
    void SetSizeOverLifetime(const SizeOverLifetime& settings) { _sizeOverLifetime = settings; }
    /// Fraction of its speed a particle loses per second (0: none), so bursts slow down and settle.
    float Damping() const { return _damping; }
    void SetDamping(float perSecond) { _damping = perSecond < 0.0f ? 0.0f : perSecond; }

    const EmissionSettings& Emission() const { return _emission; }
    void SetEmission(const EmissionSettings& settings) { _emission = settings; }
    void SetEmissionEnabled(bool enabled) { _emission.enabled = enabled; }
    void SetEmissionRate(float particlesPerSecond) { _emission.rateOverTime = particlesPerSecond; }

    /// Starts (or resumes) emission over time.
    void Play();
    void Stop(StopBehaviorEnum behavior = StopBehaviorEnum::StopEmitting);
    /// Freezes emission and the live particles until `Play`.
    void Pause();
    /// Removes every live particle.
    void Clear();
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return IsPlaying() || _count > 0; }

    /// Emits `count` particles with the main settings.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    int ParticleCount() const { return _count; }
    /// The live particles in simulation space; valid until the next emit or step.
    std::span<const Particle> Particles() const { return {_pool.data(), static_cast<std::size_t>(_count)}; }

    /// Advances by `seconds`: emission over time while playing, then ageing and motion.
    void Simulate(float seconds);

    /// Simulation space to world: the object's transform for a local system, identity for a world one.
    Matrix4x4 SimulationToWorldMatrix() const;
    Bounds WorldBounds() const override;
    void Draw(RenderBackend& backend, const Camera& camera) const override;
    void WarmUp(RenderBackend& backend) const override;

    void Start() override;
    void Update() override;

private:
    void EmitOne(const EmitParams* params);
    void ApplyOverLifetime(Particle& particle) const;

    MainSettings _main;
    EmissionSettings _emission;
    ColorOverLifetime _colorOverLifetime;
    SizeOverLifetime _sizeOverLifetime;
    float _damping = 0.0f;
    std::vector<Particle> _pool;  // sized to maxParticles; the first _count are alive
    int _count = 0;
    bool _playing = false;
    bool _paused = false;
    bool _toldToPlayOrStop = false;  // set by Play/Stop before the first frame: overrides playOnAwake
    double _playTime = 0.0;          // seconds of the current cycle
    double _emitAccumulator = 0.0;   // fractional particles owed by the rate
};

}  // namespace platform
