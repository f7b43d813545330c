/*
 * Walks a cursor along the polyline in pointList, placing a rock at each stop and moving on by a
 * distance drawn from that rock's own scale. OnStart does it all in one pass, with target naming
 * the point the cursor is heading for.
 */
#include "presentation/AsteroidBelt.h"

#include "presentation/CosmeticRandom.h"

#include "platform/Log.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Korvane {

void AsteroidBelt::OnStart() {
    if (pointList.size() < 2) {
        engine::Log::Warning("AsteroidBelt: a path needs two points or more; no rocks made");
        return;
    }
    if (templateList.empty()) {
        engine::Log::Warning("AsteroidBelt: no rock templates; no rocks made");
        return;
    }
    glm::vec3 cursor = pointList[0];
    std::size_t target = 1;
    int rocks = 0;
    while (true) {
        const float s = CosmeticRandom::Range(2.5f, 3.5f);
        step = s * 2.5f;
        const auto pick = static_cast<std::size_t>(
            CosmeticRandom::Range(0, static_cast<std::int32_t>(templateList.size())));
        engine::Object& rock = engine::Object::Instantiate(
            templateList[pick], cursor, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &GetTransform());
        rock.GetTransform().SetLocalScale(rock.GetTransform().LocalScale() * s);
        ++rocks;

        float remaining = step;
        bool ended = false;
        // Segments shorter than the distance left are used up whole: with 7.5 to go and the next
        // point 5 away, 2.5 carries over past the corner. A point that repeats the one before it
        // is 0 away and is passed.
        while (glm::distance(cursor, pointList[target]) < remaining) {
            remaining -= glm::distance(cursor, pointList[target]);
            cursor = pointList[target];
            if (++target >= pointList.size()) {
                ended = true;
                break;
            }
        }
        if (ended || rocks >= kMaxRocks) break;
        // The target is now at least remaining away, and remaining is above zero, so normalize
        // never gets a zero vector.
        cursor += glm::normalize(pointList[target] - cursor) * remaining;
    }
    engine::Log::Info(std::to_string(target));
}

}  // namespace Korvane
