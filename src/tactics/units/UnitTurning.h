#pragma once

// Rotation helpers of the units' turning and aiming: +Z is forward and +Y up, angles in
// degrees, interpolation factors clamped to 0..1 as a frame's step toward a goal.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace Korvane::unit_turning {

// The rotation whose forward runs along dir (identity for a zero direction).
inline glm::quat LookRotation(const glm::vec3& dir) {
    if (glm::length(dir) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 z = glm::normalize(dir);
    glm::vec3 x = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), z);
    if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), z);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// Euler angles in degrees, applied Z, then X, then Y.
inline glm::quat FromEuler(float x, float y, float z) {
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

// The angle between two rotations, 0 to 180 degrees.
inline float Angle(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

inline glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

// Normalised linear interpolation along the shorter way.
inline glm::quat Lerp(const glm::quat& a, glm::quat b, float t) {
    if (glm::dot(a, b) < 0.0f) b = -b;
    const float k = std::clamp(t, 0.0f, 1.0f);
    return glm::normalize(glm::quat(a.w + (b.w - a.w) * k, a.x + (b.x - a.x) * k,
                                    a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k));
}

// The heading of a rotation's forward, 0 to 360 degrees.
inline float Yaw(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0.0f, 0.0f, 1.0f);
    float yaw = glm::degrees(std::atan2(f.x, f.z));
    if (yaw < 0.0f) yaw += 360.0f;
    return yaw;
}

// The smaller difference of two headings, 0 to 180 degrees.
inline float YawDifference(const glm::quat& a, const glm::quat& b) {
    const float d = std::fmod(std::abs(Yaw(a) - Yaw(b)), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

}  // namespace Korvane::unit_turning
