#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Korvane {

// One workshop job: research of a schematic or production of an item. Durations count
// five-minute ticks, 12 to a game hour. The saved form is the two durations, kind, tier and
// index; name and icon come back from the template after a load.
class WorkItem {
public:
    // Item kinds of workshop jobs.
    static constexpr std::int32_t kindMech = 1;
    static constexpr std::int32_t kindModule = 2;
    static constexpr std::int32_t kindWeapon = 3;

    // An empty job of 24 ticks for the loader to fill.
    WorkItem() = default;
    // A job of dur game hours.
    WorkItem(std::int32_t type, std::int32_t index, std::string name,
             std::shared_ptr<engine::Sprite> icon, std::int32_t dur, std::int32_t tier);

    // One tick at the crew's build speed; true once the job is finished.
    bool Iterate();
    bool IsFinished() const { return duration <= 0.0f; }
    // 0 at the start, 1 or more when done (a job of no length reads as done).
    float GetProgress() const;
    // Name and icon from the template of the job's kind and index.
    void SetupNameNIcon();

    float durationT = 24.0f;
    float duration = 24.0f;
    std::int32_t type = kindMech;
    std::int32_t tier = 0;
    std::int32_t index = 0;
    std::string name;
    std::shared_ptr<engine::Sprite> icon;
    // A finished mech that found no free roster slot yet; not saved (the next tick tries again
    // after a load too).
    bool awaitingSlot = false;
};

}  // namespace Korvane
