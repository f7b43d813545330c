/*
 * Turns directions into angles by arcsine and quadrant, snaps angles to sector centres for the two
 * VectorToAngle calls, and walks transform trees upwards for scale and downwards for layers.
 */
#include "tactics/battle/Utilities.h"

#include "platform/Object.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Korvane {

float Utilities::Vector2ToAngle(const glm::vec2& dir) {
    // The arcsine only spans -90 to 90, so the signs of both components choose the quadrant: (-1,
    // 1) gives 45 and becomes 135, (1, -1) gives -45 and becomes 315. Straight down gives -90,
    // which the last loop lifts to 270.
    const float a = std::asin(dir.y / glm::length(dir)) * 57.29578f;
    float angle = 0.0f;
    if (dir.y > 0.0f)
        angle = dir.x < 0.0f ? 180.0f - a : a;
    else if (dir.x > 0.0f)
        angle = a + 360.0f;
    else if (dir.x < 0.0f)
        angle = 180.0f - a;
    else
        angle = a;
    if (angle == 360.0f) angle = 0.0f;
    while (angle > 360.0f) angle -= 360.0f;
    while (angle < 0.0f) angle += 360.0f;
    return angle;
}

float Utilities::RoundAngleTo60(float angle) {
    if (angle >= 0.0f && angle < 60.0f) return 30.0f;
    if (angle >= 60.0f && angle < 120.0f) return 90.0f;
    if (angle >= 120.0f && angle < 180.0f) return 150.0f;
    if (angle >= 180.0f && angle < 240.0f) return 210.0f;
    if (angle >= 240.0f && angle < 300.0f) return 270.0f;
    return 330.0f;
}

float Utilities::VectorToAngle60(const glm::vec2& dir) {
    return RoundAngleTo60(Vector2ToAngle(dir));
}

float Utilities::RoundAngleTo90(float angle) {
    if (angle >= 45.0f && angle < 135.0f) return 90.0f;
    if (angle >= 135.0f && angle < 225.0f) return 180.0f;
    if (angle >= 225.0f && angle < 315.0f) return 270.0f;
    // What is left is the sector across 0: 350 and 20 both give 0, and so does 315, as the upper
    // bounds are exclusive.
    return 0.0f;
}

float Utilities::VectorToAngle90(const glm::vec2& dir) {
    return RoundAngleTo90(Vector2ToAngle(dir));
}

glm::vec3 Utilities::GetWorldScale(const engine::Transform& transform) {
    glm::vec3 scale = transform.LocalScale();
    for (const engine::Transform* p = transform.Parent(); p; p = p->Parent())
        scale *= p->LocalScale();
    return scale;
}

void Utilities::SetLayerRecursively(engine::Object& root, int layer) {
    root.SetLayer(layer);
    engine::Transform& t = root.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) SetLayerRecursively(t.Child(i)->GetObject(), layer);
}

}  // namespace Korvane
