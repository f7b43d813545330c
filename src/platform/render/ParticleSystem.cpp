/*
 * Simulates particles on the CPU and turns them into camera-facing quads. OnUpdate() passes frame
 * time to Simulate(), which first ages and moves the living particles and then, while playing,
 * spawns new ones from the steady rate and the bursts. Collect() reads the result and fills the
 * draw list without changing the particles. The state of the run sits in run_, apart from the
 * settings, and positions are stored in the chosen simulation space, so each reader converts local
 * ones to world space.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {
constexpr float kPi = 3.14159265f;
constexpr std::uint32_t kFirstSeed = 0x9E3779B9u;
std::uint32_t nextSeed = kFirstSeed;
}  // namespace

// Rewinding the shared seed gives systems created in the same order after a reset the same random
// sequences.
KORVANE_REGISTER_RESET(ParticleSystem) {
    nextSeed = kFirstSeed;
}

// The final "| 1u" keeps the seed from being zero, a state xorshift can never leave: every draw
// would then be 0.
ParticleSystem::Run::Run() : seed((nextSeed += 0x6D2B79F5u) | 1u) {}

ParticleSystem::ParticleSystem() {
    castShadows = false;
    receiveShadows = false;
}

float ParticleSystem::Rand01() {
    // xorshift32: cheap, and private to this system.
    run_.seed ^= run_.seed << 13;
    run_.seed ^= run_.seed >> 17;
    run_.seed ^= run_.seed << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(run_.seed >> 8) / static_cast<float>(1u << 24);
}

float ParticleSystem::Range(const glm::vec2& r) {
    return r.x + (r.y - r.x) * Rand01();
}

void ParticleSystem::Play() {
    // Resuming must not reach the reset below, or the clock would return to 0 and early bursts
    // would fire again. Calling Play() on a running system changes nothing.
    if (run_.paused) {
        run_.paused = false;
        return;
    }
    if (!run_.playing) {
        run_.playing = true;
        run_.time = 0.0f;
        run_.emitCarry = 0.0f;
    }
}

void ParticleSystem::Pause() {
    run_.paused = true;
}

void ParticleSystem::Stop(StopBehavior behavior) {
    // Particles already alive stay unless cleared: Simulate() goes on ageing them after playing
    // has ended.
    run_.playing = false;
    run_.paused = false;
    if (behavior == StopBehavior::StopEmittingAndClear) run_.particles.clear();
}

void ParticleSystem::Clear() {
    run_.particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Works on a stopped system too, and ignores emissionEnabled; only maxParticles limits it.
    // With 980 of 1000 alive, Emit(50) adds 20.
    Spawn(count);
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    run_.particles.clear();
    run_.playing = false;
    run_.paused = false;
    Play();
}

void ParticleSystem::OnUpdate() {
    if (run_.paused) return;
    if (!(stepInterval > 0.0f)) {
        Simulate(Time::DeltaTime());
        return;
    }
    // With stepInterval 0.1 and frames of 0.04 s, the carry reaches 0.04, 0.08, then 0.12, and one
    // step of 0.12 s runs. The step uses all the gathered time, so none is lost by clearing the
    // carry.
    run_.stepCarry += Time::DeltaTime();
    if (run_.stepCarry < stepInterval) return;
    const float step = run_.stepCarry;
    run_.stepCarry = 0.0f;
    Simulate(step);
}

void ParticleSystem::Spawn(int count) {
    // Most frames of a steady stream spawn none: those need not walk up to the world pose.
    if (count <= 0 || static_cast<int>(run_.particles.size()) >= maxParticles) return;
    const glm::mat4 world = GetTransform().WorldMatrix();
    for (int n = 0; n < count && static_cast<int>(run_.particles.size()) < maxParticles; ++n) {
        glm::vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
        // Drawn for every shape, even Box, which does not use it; skipping it there would shift
        // all of that shape's later draws.
        const float a = Rand01() * 2.0f * kPi;
        switch (shape) {
            case Shape::Sphere:
            case Shape::Hemisphere: {
                // An even spread of z gives an even spread over the sphere's surface; the
                // hemisphere keeps z at 0 or above, around the forward axis.
                const float z = shape == Shape::Sphere ? Rand01() * 2.0f - 1.0f : Rand01();
                const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = glm::vec3(r * std::cos(a), r * std::sin(a), z);
                // The cube root spreads points evenly through the volume; a plain random radius
                // would crowd them at the centre.
                pos = dir * shapeRadius * std::cbrt(Rand01());
                break;
            }
            case Shape::Cone: {
                // The clamp stops short of 90 degrees, where the tangent runs off to infinity.
                // Scaled by the disc position, the tilt grows from none at the centre to coneAngle
                // at the rim.
                const float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
                // The square root fills the disc evenly by area.
                const float r = std::sqrt(Rand01());
                const glm::vec2 disc(r * std::cos(a), r * std::sin(a));
                pos = glm::vec3(disc * shapeRadius, 0.0f);
                dir = glm::normalize(glm::vec3(disc * spread, 1.0f));
                break;
            }
            case Shape::Box: {
                // One draw to a statement: the order of a call's arguments is the compiler's
                // choice, and one seed must place the same sparks in every build. (z, y, x:
                // the order the release build has always drawn them in.)
                const float z = Rand01();
                const float y = Rand01();
                const float x = Rand01();
                pos = (glm::vec3(x, y, z) - 0.5f) * boxSize;
                break;
            }
            case Shape::Circle: {
                const float r = std::sqrt(Rand01());
                dir = glm::vec3(std::cos(a), 0.0f, std::sin(a));
                pos = dir * r * shapeRadius;
                break;
            }
        }
        Particle p;
        p.velocity = dir * Range(startSpeed);
        p.position = pos;
        if (simulationSpace == Space::World) {
            p.position = glm::vec3(world * glm::vec4(pos, 1.0f));
            // The 3x3 part leaves out the translation, so a velocity is only turned and scaled.
            p.velocity = glm::mat3(world) * p.velocity;
        }
        p.color = glm::mix(startColor, startColorAlt, Rand01());
        p.size = Range(startSize);
        p.rotation = glm::radians(Range(startRotation));
        // The lower limit keeps the division by lifetime in Collect() away from zero.
        p.lifetime = std::max(0.01f, Range(startLifetime));
        p.age = 0.0f;
        run_.particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Age and move what is there (gravity in local space needs the world pose: only when some
    // particle is alive to fall).
    if (!run_.particles.empty()) {
        glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
        // Gravity is brought into local space, so that particles still fall down the world's axis
        // when the object is tilted.
        if (simulationSpace == Space::Local)
            gravity = glm::inverse(glm::mat3(GetTransform().WorldMatrix())) * gravity;
        // Clamped so that a long step stops a particle instead of reversing it: drag 2 keeps 0.8
        // of the speed over 0.1 s, and 0 over 0.6 s.
        const float keep = std::max(0.0f, 1.0f - drag * dt);
        for (Particle& p : run_.particles) {
            p.age += dt;
            p.velocity = p.velocity * keep + gravity * dt;
            p.position += p.velocity * dt;
        }
        run_.particles.erase(std::remove_if(run_.particles.begin(), run_.particles.end(),
                                            [](const Particle& p) { return p.age >= p.lifetime; }),
                             run_.particles.end());
    }
    if (!run_.playing) return;
    // Emit over the covered stretch of the cycle.
    const float before = run_.time;
    run_.time += dt;
    if (emissionEnabled) {
        // The fraction is carried over so that low rates still emit: at 10 per second and 0.016 s
        // steps, the seventh step reaches 1.12, spawns one and keeps 0.12.
        run_.emitCarry += rateOverTime * dt;
        const int whole = static_cast<int>(run_.emitCarry);
        run_.emitCarry -= static_cast<float>(whole);
        Spawn(whole);
        const float cycle = std::max(0.0001f, duration);
        for (const Burst& b : bursts) {
            // A burst fires each time the playback clock passes its moment in a cycle.
            float k = std::max(0.0f, std::ceil((before - b.time) / cycle));
            // The step covers its start but not its end, so no burst fires twice. With a 5 s
            // cycle, a burst at 0 and a step from 4.9 to 5.1, k starts at 1 and it fires once, at
            // 5.
            for (; b.time + k * cycle < run_.time; k += 1.0f) {
                if (!loop && k > 0.0f) break;
                Spawn(b.count);
            }
        }
    }
    if (!loop && run_.time >= duration) run_.playing = false;
}

glm::vec3 ParticleSystem::ToWorld(const glm::vec3& p) const {
    if (simulationSpace == Space::World) return p;
    return glm::vec3(GetTransform().WorldMatrix() * glm::vec4(p, 1.0f));
}

Bounds ParticleSystem::WorldBounds() const {
    Bounds b;
    const glm::mat4 world = GetTransform().WorldMatrix();
    for (const Particle& p : run_.particles) {
        const glm::vec3 w = simulationSpace == Space::World
                                ? p.position
                                : glm::vec3(world * glm::vec4(p.position, 1.0f));
        // The larger of the start and end size, used whole as the radius, covers the quad's
        // corners at any rotation, since they lie about 0.71 of the size from its centre.
        const float r = p.size * std::max(1.0f, endSize);
        b.Encapsulate(w - glm::vec3(r));
        b.Encapsulate(w + glm::vec3(r));
    }
    return b;
}

void ParticleSystem::Collect(DrawList& list) const {
    const std::shared_ptr<Material> material = SharedMaterial();
    if (!material || run_.particles.empty()) return;
    const glm::mat4 world = GetTransform().WorldMatrix();
    // Sorting indices leaves the particles and their world positions in place, still matched by
    // index.
    std::vector<std::size_t> order(run_.particles.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<glm::vec3> pos(run_.particles.size());
    glm::vec3 center(0.0f);
    for (std::size_t i = 0; i < run_.particles.size(); ++i) {
        pos[i] = simulationSpace == Space::World
                     ? run_.particles[i].position
                     : glm::vec3(world * glm::vec4(run_.particles[i].position, 1.0f));
        center += pos[i];
    }
    center /= static_cast<float>(run_.particles.size());
    // See-through smoke needs far particles first; added light does not care.
    if (material->blend == BlendMode::Alpha)
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            // Depth is measured along the view direction, and the larger depth comes first.
            return glm::dot(pos[a] - list.cameraPosition, list.cameraForward) >
                   glm::dot(pos[b] - list.cameraPosition, list.cameraForward);
        });
    for (std::size_t i : order) {
        const Particle& p = run_.particles[i];
        // Stays below 1, because Simulate() removes particles that reach their lifetime. Halfway,
        // a size of 2 with endSize 0.5 gives a half width of 0.75.
        const float t = p.age / p.lifetime;
        const float half = 0.5f * p.size * glm::mix(1.0f, endSize, t);
        const glm::vec4 col = p.color * glm::mix(glm::vec4(1.0f), endColor, t);
        const float c = std::cos(p.rotation), s = std::sin(p.rotation);
        const glm::vec3 r = (list.cameraRight * c + list.cameraUp * s) * half;
        const glm::vec3 u = (list.cameraUp * c - list.cameraRight * s) * half;
        list.AddQuad({pos[i] - r - u, {0, 0}, col}, {pos[i] + r - u, {1, 0}, col},
                     {pos[i] + r + u, {1, 1}, col}, {pos[i] - r + u, {0, 1}, col});
    }
    list.EndBatch(*this, *material, center);
}

}  // namespace engine
