/*
 * Counts a workshop job down from its full length and works out its progress from what is left.
 * The constructor sets both durations to the same number of ticks, Iterate lowers only duration,
 * and SetupNameNIcon fills name and icon again from the template.
 */
#include "core/WorkItem.h"

#include "core/KVCrewManager.h"
#include "core/KVItem.h"
#include "core/KVWorkshop.h"

#include "platform/Log.h"

#include <utility>

namespace Korvane {

WorkItem::WorkItem(std::int32_t type, std::int32_t index, std::string name,
                   std::shared_ptr<engine::Sprite> icon, std::int32_t dur, std::int32_t tier)
    : durationT(static_cast<float>(dur) * 12.0f),
      duration(static_cast<float>(dur) * 12.0f),
      type(type),
      tier(tier),
      index(index),
      name(std::move(name)),
      icon(std::move(icon)) {}

bool WorkItem::Iterate() {
    // The last step may take duration below zero, so IsFinished tests for 0 or less.
    duration -= KVCrewManager::GetBuildSpeedMultiplier(type);
    return IsFinished();
}

float WorkItem::GetProgress() const {
    if (durationT <= 0.0f) return 1.0f;
    // A 2-hour job starts at 24 ticks; with 6 left it reads 1 - 6/24 = 0.75.
    return 1.0f - duration / durationT;
}

void WorkItem::SetupNameNIcon() {
    const std::shared_ptr<KVItem> item = KVWorkshop::GetKVItem(type, index);
    if (!item) {
        engine::Log::Warning("WorkItem - no template of kind " + std::to_string(type) +
                             " at index " + std::to_string(index));
        // Name and icon keep the values they had.
        return;
    }
    name = item->GetName();
    icon = item->GetIcon();
}

}  // namespace Korvane
