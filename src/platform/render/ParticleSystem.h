#pragma once

#include "platform/render/Renderer.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Emits, moves and draws camera-facing particles. It runs on scaled game time (time scale 0
// holds it), plays on enable when playOnAwake is set, emits rateOverTime particles per second
// plus its bursts while it plays and emission is on, and keeps each particle for its lifetime.
// Ranges are (min, max) pairs; each particle draws its own value between them. The particles'
// own scatter comes from a private generator, so that effects never disturb the game's random
// stream.
class ParticleSystem : public Renderer {
public:
    enum class Shape { Sphere, Hemisphere, Cone, Box, Circle };
    enum class Space { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 10;
    };

    // A copy takes the settings, draws from a random sequence of its own and starts with no
    // particles, stopped (it plays on enable when playOnAwake is set).
    ParticleSystem();

    // Main settings.
    float duration = 5.0f;  // one cycle, in seconds
    bool loop = true;
    bool playOnAwake = true;
    glm::vec2 startLifetime{2.0f, 2.0f};
    glm::vec2 startSpeed{2.0f, 2.0f};
    glm::vec2 startSize{0.5f, 0.5f};
    glm::vec2 startRotation{0.0f, 0.0f};  // degrees
    glm::vec4 startColor{1.0f};
    glm::vec4 startColorAlt{1.0f};  // each particle's colour lies between the two
    float gravityModifier = 0.0f;   // 1 pulls down by 9.81 units per second squared
    int maxParticles = 1000;
    Space simulationSpace = Space::Local;
    // 0: the particles move every frame. Above 0, the frames' time is gathered and the
    // particles move in steps of at least this many seconds, so that a slow effect (motes
    // drifting a fraction of a pixel a frame, fading over seconds) changes the picture, and so
    // asks for it to be drawn again, only that often rather than on every frame.
    float stepInterval = 0.0f;

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;

    // Where particles start and which way they fly: a sphere or hemisphere outwards, a cone
    // of coneAngle degrees around the object's forward axis from a disc of shapeRadius, a box
    // (forward), or a flat circle in the X-Z plane (outwards).
    Shape shape = Shape::Cone;
    float shapeRadius = 0.5f;
    float coneAngle = 25.0f;
    glm::vec3 boxSize{1.0f};

    // Over each particle's life the colour blends from its start colour to start x endColor,
    // and the size from start size to start size x endSize.
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float endSize = 1.0f;
    float drag = 0.0f;  // share of speed lost per second

    // Control.
    // Play after Pause goes on where it stood.
    void Play();
    // The particles stand as they are, neither ageing nor emitting, until Play.
    void Pause();
    bool IsPaused() const { return run_.paused; }
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return run_.playing; }
    bool IsEmitting() const { return run_.playing && emissionEnabled; }
    bool IsAlive() const { return run_.playing || !run_.particles.empty(); }
    int ParticleCount() const { return static_cast<int>(run_.particles.size()); }
    float PlaybackTime() const { return run_.time; }
    // Runs the simulation by `seconds` (the per-frame step uses the scaled frame time).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnUpdate() override;
    Bounds WorldBounds() const override;
    void Collect(DrawList& list) const override;

private:
    struct Particle {
        glm::vec3 position;  // in simulation space
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float rotation;
        float age;
        float lifetime;
    };
    float Rand01();
    float Range(const glm::vec2& r);
    void Spawn(int count);
    glm::vec3 ToWorld(const glm::vec3& p) const;

    // What the system is doing now. A copy of the system starts afresh with a seed of its own.
    struct Run {
        Run();
        Run(const Run&) : Run() {}
        Run& operator=(const Run&) = delete;
        std::vector<Particle> particles;
        bool playing = false;
        bool paused = false;
        float time = 0.0f;
        float emitCarry = 0.0f;
        float stepCarry = 0.0f;  // frame time not yet simulated (stepInterval)
        std::uint32_t seed;
    };
    Run run_;
};

}  // namespace engine
