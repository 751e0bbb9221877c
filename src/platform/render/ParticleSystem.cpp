/*
 * Emits, ages and draws particles held in a pool allocated up front. The first _count slots are
 * the live ones; emission appends to them and death fills the gap from the end. Update passes the
 * frame time to Simulate, which emits what is due and then moves everything alive. Play, Stop and
 * Pause only change the flags and timers that Simulate reads, except that Stop can also clear.
 * Positions stay in simulation space, and SimulationToWorldMatrix converts them for bounds and
 * drawing.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderBackend.h"

namespace platform {

namespace {
constexpr float kGravity = 9.81f;
// Tolerance for rounding in the sums of step times, used for both the particle count and the end
// of the duration.
constexpr double kCountSlack = 1e-6;
}  // namespace

ParticleSystem::ParticleSystem() { _pool.resize(static_cast<std::size_t>(_main.maxParticles)); }

void ParticleSystem::SetMain(const MainSettings& settings) {
    const int oldMax = _main.maxParticles;
    _main = settings;
    _main.maxParticles = oldMax;
    // The limit goes through its setter so that the pool size and live count follow it.
    SetMaxParticles(settings.maxParticles);
}

void ParticleSystem::SetMaxParticles(int count) {
    count = std::max(count, 0);
    _main.maxParticles = count;
    if (static_cast<int>(_pool.size()) != count) _pool.resize(static_cast<std::size_t>(count));
    // Lowering the limit drops the live particles in the highest slots; a negative limit acts as
    // 0.
    _count = std::min(_count, count);
}

void ParticleSystem::Play() {
    _toldToPlayOrStop = true;
    // Resuming keeps the play time and the fraction of a particle already earned. Only a start
    // from the stopped state resets them, and calling Play while playing changes nothing.
    if (_paused) {
        _paused = false;
        _playing = true;
        return;
    }
    if (!_playing) {
        _playing = true;
        _playTime = 0.0;
        _emitAccumulator = 0.0;
    }
}

void ParticleSystem::Stop(StopBehaviorEnum behavior) {
    _toldToPlayOrStop = true;
    // This ends emission only: Simulate goes on ageing the remaining particles until they die,
    // unless they are cleared below.
    _playing = false;
    _paused = false;
    _emitAccumulator = 0.0;
    if (behavior == StopBehaviorEnum::StopEmittingAndClear) Clear();
}

void ParticleSystem::Pause() {
    // Pausing also works after emission has ended, as long as particles are left to freeze.
    if (_playing || _count > 0) _paused = true;
}

void ParticleSystem::Clear() { _count = 0; }

void ParticleSystem::Emit(int count) {
    // Requests beyond the free slots are dropped, not queued. Emission by hand works whether or
    // not the system is playing.
    for (int i = 0; i < count && _count < _main.maxParticles; ++i) EmitOne(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count && _count < _main.maxParticles; ++i) EmitOne(&params);
}

void ParticleSystem::EmitOne(const EmitParams* params) {
    const bool world = _main.simulationSpace == SimulationSpaceEnum::World;
    const Transform& t = GetTransform();
    // Callers must have checked that a slot is free. The slot may hold a dead particle's data, so
    // every field has to be written below.
    Particle& p = _pool[static_cast<std::size_t>(_count++)];
    if (params && params->position)
        p.position = *params->position;
    else
        p.position = world ? t.Position() : Vector3{};
    if (params && params->velocity)
        p.velocity = *params->velocity;
    else
        p.velocity = (world ? t.Forward() : Vector3::Forward()) * _main.startSpeed;
    p.startSize = params && params->startSize ? *params->startSize : _main.startSize;
    p.startColor = params && params->startColor ? *params->startColor : _main.startColor;
    p.startLifetime = params && params->startLifetime ? *params->startLifetime : _main.startLifetime;
    p.remainingLifetime = p.startLifetime;
    p.rotation = params && params->rotation ? *params->rotation : 0.0f;
    p.axisOfRotation = params && params->axisOfRotation ? *params->axisOfRotation : Vector3{0.0f, 0.0f, 1.0f};
    ApplyOverLifetime(p);
    // A particle without life dies at the next step; it still counts until then, as emitted.
}

float ParticleSystem::SizeOverLifetime::Evaluate(float age) const {
    // At least one key is read even if keyCount is 0. Keys must be in ascending order of x;
    // outside their range the first or last value holds.
    const int n = std::clamp(keyCount, 1, static_cast<int>(keys.size()));
    if (age <= keys[0].x) return keys[0].y;
    for (int i = 1; i < n; ++i)
        if (age <= keys[static_cast<std::size_t>(i)].x) {
            const Vector2 a = keys[static_cast<std::size_t>(i - 1)], b = keys[static_cast<std::size_t>(i)];
            const float span = b.x - a.x;
            // Linear between the two keys: from (0, 1) to (1, 0), an age of 0.25 gives 1 - 0.25 =
            // 0.75.
            return span > 0.0f ? a.y + (b.y - a.y) * (age - a.x) / span : b.y;
        }
    return keys[static_cast<std::size_t>(n - 1)].y;
}

void ParticleSystem::ApplyOverLifetime(Particle& p) const {
    // Colour and size are derived from the start values each time, so repeated steps do not
    // compound.
    const float age = Mathf::Clamp01(p.NormalizedAge());
    if (_colorOverLifetime.enabled) {
        const Color g = _colorOverLifetime.color.Evaluate(age);
        p.color = {p.startColor.r * g.r, p.startColor.g * g.g, p.startColor.b * g.b, p.startColor.a * g.a};
    } else {
        p.color = p.startColor;
        // Without a colour setting the particle fades out slowly at first: at half its life it
        // keeps 1 - 0.25 = 75% of its alpha.
        p.color.a *= 1.0f - age * age;
    }
    p.size = _sizeOverLifetime.enabled ? p.startSize * _sizeOverLifetime.Evaluate(age) : p.startSize;
}

void ParticleSystem::Simulate(float seconds) {
    if (_paused || seconds <= 0.0f) return;

    if (_playing) {
        double emitting = seconds;
        // A step that crosses the end emits only for the time left: with duration 1, play time 0.9
        // and a step of 0.3, emission covers 0.1 seconds.
        if (!_main.loop)
            emitting = std::clamp(static_cast<double>(_main.duration) - _playTime, 0.0, emitting);
        _playTime += seconds;
        if (_main.loop && _main.duration > 0.0f)
            _playTime = std::fmod(_playTime, static_cast<double>(_main.duration));
        if (_emission.enabled && _emission.rateOverTime > 0.0f) {
            _emitAccumulator += static_cast<double>(_emission.rateOverTime) * emitting;
            // The slack keeps frame times that add up to a whole particle from falling just short.
            const int due = static_cast<int>(std::floor(_emitAccumulator + kCountSlack));
            // The fraction carries over to later steps. At 10 particles per second and 60 steps
            // per second, each step adds about 0.1667, so one particle appears every sixth step.
            _emitAccumulator -= due;
            // New particles join the loop below, so they already age and move by this whole step.
            Emit(due);
        }
        if (!_main.loop && _playTime + kCountSlack >= _main.duration) _playing = false;
    }

    // Age and move; the dead are replaced by the last live particle.
    const Vector3 gravity{0.0f, -kGravity * _main.gravityModifier * seconds, 0.0f};
    for (int i = 0; i < _count;) {
        Particle& p = _pool[static_cast<std::size_t>(i)];
        p.remainingLifetime -= seconds;
        if (p.remainingLifetime <= 0.0f) {
            // The index stays put because the particle moved into this slot has not been stepped
            // yet. Slot order is therefore not emission order.
            p = _pool[static_cast<std::size_t>(--_count)];
            continue;
        }
        p.velocity += gravity;
        // The floor of 0 stops strong damping from reversing the motion: damping 5 over 0.3
        // seconds would otherwise give a factor of -0.5.
        if (_damping > 0.0f) p.velocity = p.velocity * std::max(0.0f, 1.0f - _damping * seconds);
        p.position += p.velocity * seconds;
        ApplyOverLifetime(p);
        ++i;
    }
}

void ParticleSystem::Start() {
    // A Play or Stop called before Start takes precedence over playOnAwake.
    if (_main.playOnAwake && !_toldToPlayOrStop) Play();
}

void ParticleSystem::Update() {
    Simulate(_main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

Matrix4x4 ParticleSystem::SimulationToWorldMatrix() const {
    // World-space particles already hold world positions, so moving the emitter does not drag them
    // along.
    if (_main.simulationSpace == SimulationSpaceEnum::World) return Matrix4x4::Identity();
    const Transform& t = GetTransform();
    return Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
}

Bounds ParticleSystem::WorldBounds() const {
    // The emitter itself counts, so that a system with no particles yet is seen where it emits.
    const Matrix4x4 toWorld = SimulationToWorldMatrix();
    const Vector3 origin = GetTransform().Position();
    const float half = _main.startSize * 0.5f;
    Bounds b = Bounds::FromMinMax(origin - Vector3{half, half, half}, origin + Vector3{half, half, half});
    for (int i = 0; i < _count; ++i) {
        const Particle& p = _pool[static_cast<std::size_t>(i)];
        // The bottom row of this matrix is 0 0 0 1, so the affine form suffices.
        const Vector3 at = toWorld.MultiplyPoint3x4(p.position);
        const float r = p.startSize * 0.5f;
        b.Encapsulate(at - Vector3{r, r, r});
        b.Encapsulate(at + Vector3{r, r, r});
    }
    return b;
}

void ParticleSystem::Draw(RenderBackend& backend, const Camera& camera) const {
    if (_count > 0)
        backend.DrawParticles(camera, Particles(), ActiveMaterial(), SimulationToWorldMatrix(),
                              SortingOrder());
}

void ParticleSystem::WarmUp(RenderBackend& backend) const { backend.WarmUpParticles(ActiveMaterial()); }

}  // namespace platform
