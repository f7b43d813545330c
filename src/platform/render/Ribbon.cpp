/*
 * Turns a chain of points into quads that share their edges. Each point gets a unit side vector
 * across both the strip and the view, and is widened by half its width to either hand. Each quad
 * reuses the side of the point before it, so neighbours meet without gaps.
 */
#include "platform/render/Ribbon.h"

#include "platform/render/DrawList.h"

namespace engine {
namespace {
glm::vec3 SideAt(const std::vector<Ribbon::Point>& pts, std::size_t i, const DrawList& list) {
    glm::vec3 tangent;
    if (i == 0)
        tangent = pts[1].position - pts[0].position;
    else if (i + 1 == pts.size())
        tangent = pts[i].position - pts[i - 1].position;
    else
        tangent = pts[i + 1].position - pts[i - 1].position;
    // An orthographic view has one direction for all points; in perspective it differs from point
    // to point.
    const glm::vec3 toCamera =
        list.orthographic ? -list.cameraForward : list.cameraPosition - pts[i].position;
    glm::vec3 side = glm::cross(tangent, toCamera);
    float len = glm::length(side);
    if (len < 1e-6f) {
        // Looking straight down the strip: any side across the view will do.
        side = glm::cross(tangent, list.cameraUp);
        len = glm::length(side);
        // Coincident points give a zero tangent, so both cross products vanish; this also avoids
        // dividing by zero.
        if (len < 1e-6f) return list.cameraRight;
    }
    return side / len;
}
}  // namespace

void Ribbon::Build(const std::vector<Point>& pts, DrawList& list) {
    if (pts.size() < 2) return;
    glm::vec3 prevSide = SideAt(pts, 0, list);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const glm::vec3 side = SideAt(pts, i, list);
        const Point& a = pts[i - 1];
        const Point& b = pts[i];
        const glm::vec3 ha = prevSide * (a.width * 0.5f);
        // A width of 2 puts the edges 1 unit either side of the point, with v running from 0 to 1
        // between them.
        const glm::vec3 hb = side * (b.width * 0.5f);
        list.AddQuad(
            {a.position - ha, {a.u, 0.0f}, a.color}, {b.position - hb, {b.u, 0.0f}, b.color},
            {b.position + hb, {b.u, 1.0f}, b.color}, {a.position + ha, {a.u, 1.0f}, a.color});
        prevSide = side;
    }
}

}  // namespace engine
