#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Korvane {

// Angle helpers of the hex grid (degrees, counter-clockwise from the positive first axis) and
// layer and scale helpers for object trees.
class Utilities {
public:
    // The angle of a direction of non-zero length, from 0 to below 360.
    static float Vector2ToAngle(const glm::vec2& dir);
    // The centre of the 60-degree sector an angle falls in: 30, 90, ..., 330 (330 also for
    // negative angles).
    static float RoundAngleTo60(float angle);
    static float VectorToAngle60(const glm::vec2& dir);
    // The same with 90-degree sectors centred on 0, 90, 180 and 270.
    static float RoundAngleTo90(float angle);
    static float VectorToAngle90(const glm::vec2& dir);
    // The product of the object's scale and those of all its parents.
    static glm::vec3 GetWorldScale(const engine::Transform& transform);
    // The object and everything below it to one layer.
    static void SetLayerRecursively(engine::Object& root, int layer);
};

}  // namespace Korvane
