#pragma once

#include "core/WorkItem.h"

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Korvane {

class KVItem;

// The company's workshop: a research queue that turns an owned schematic into a buildable
// design (paid in credits) and a production queue that builds mechs, modules and weapons from
// buildable designs (paid in parts). Every queued job advances on the campaign's five-minute
// tick; a finished job is delivered through the roster, pauses the clock and plays a cue.
//
// One workshop sits in the game scene; the roster registers it and runs Init on its first
// frame. The class-wide operations act on that workshop and do nothing without one. Jobs name
// their item by kind (1 mech, 2 module, 3 weapon) and template position.
class KVWorkshop : public engine::Component {
public:
    using ResearchCompleteHandler = engine::Event<std::int32_t>::Handler;

    static constexpr std::int32_t productionLimit = 4;
    static constexpr std::int32_t researchLimit = 2;

    // Class-wide state: the completion event (with the job's kind), the campaign statistics
    // (saved) and the colour of the completion messages.
    static engine::Event<std::int32_t> onResearchCompleteE;
    static std::int32_t researchDone;
    static std::int32_t mechBuilt;
    static std::int32_t moduleBuilt;
    static std::int32_t weaponBuilt;
    static glm::vec4 txtColor;
    static engine::Ref<KVWorkshop> instance;

    // The queues, for the screen, the save and the loader.
    static std::vector<WorkItem>& GetWorkItemList();
    static void SetWorkItemList(std::vector<WorkItem> list);
    static std::vector<WorkItem>& GetResearchItemList();
    static void SetResearchItemList(std::vector<WorkItem> list);
    // One job, or none outside the queue.
    static WorkItem* GetWorkItem(std::int32_t idx);
    static WorkItem* GetResearchItem(std::int32_t idx);
    // The template of a kind at a position; none for other kinds and positions.
    static std::shared_ptr<KVItem> GetKVItem(std::int32_t type, std::int32_t idx);

    // Queue a job, paid in full at once. A refusal (full queue, research already running, mech
    // bay full, resources short) plays the invalid-action cue, says why and costs nothing;
    // the answer is whether the job was queued.
    static bool ResearchItem(std::int32_t type, std::int32_t index);
    static bool BuildItem(std::int32_t type, std::int32_t index);
    // Remove a queued job. The refund is the item's current price: all of it up to a tenth of
    // progress, then the share still to do, rounded toward zero.
    static void CancelResearch(std::int32_t idx);
    static void CancelBuilding(std::int32_t idx);

    // Every fifth game minute: every queued job advances; finished ones are delivered.
    static void NewMinuteQ();
    // The starting designs of the campaign; for a loaded campaign the saved queues follow.
    static void Init();

    // Makes this the workshop of the scene, with empty queues.
    void Register();
    void OnCreate() override;

    std::vector<WorkItem> workItemList;
    std::vector<WorkItem> researchItemList;

private:
    static KVWorkshop* I() { return instance.Get(); }
    static void Refuse(const char* message);
    static std::int32_t Refund(const WorkItem& job, bool research);
    static void Cancel(std::vector<WorkItem>& queue, std::int32_t idx, bool research);
    static bool DeliverProduction(WorkItem& job);
    static void DeliverResearch(const WorkItem& job);
};

}  // namespace Korvane
