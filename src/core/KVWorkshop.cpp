/*
 * Runs the workshop's two job queues, one for research and one for production, on a single
 * registered workshop. ResearchItem and BuildItem check a request, charge for it and append a job;
 * NewMinuteQ later advances the queued jobs, hands finished ones to KVUnitManager and removes
 * them, while Cancel removes a job early and refunds part of its price. The static functions find
 * the queues through the registered instance and fall back to doing nothing without one. Register
 * empties both queues, so it has to run before Init, which may load saved ones. The statistics are
 * class-wide and do not belong to the instance.
 */
#include "core/KVWorkshop.h"

#include "core/KVAchievement.h"
#include "core/KVItem.h"
#include "core/KVMath.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "presentation/AudioManager.h"
#include "save/KVSave.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <algorithm>
#include <array>
#include <string>

namespace Korvane {

engine::Event<std::int32_t> KVWorkshop::onResearchCompleteE;
std::int32_t KVWorkshop::researchDone = 0;
std::int32_t KVWorkshop::mechBuilt = 0;
std::int32_t KVWorkshop::moduleBuilt = 0;
std::int32_t KVWorkshop::weaponBuilt = 0;
glm::vec4 KVWorkshop::txtColor(1.0f, 0.88235295f, 0.5882353f, 1.0f);
engine::Ref<KVWorkshop> KVWorkshop::instance;

// Puts the class-wide state back to the same values as the initialisers above. A new static member
// needs its starting value in both places, or it would keep what the last run left in it.
KORVANE_REGISTER_RESET(KVWorkshop) {
    KVWorkshop::onResearchCompleteE.Clear();
    KVWorkshop::researchDone = 0;
    KVWorkshop::mechBuilt = 0;
    KVWorkshop::moduleBuilt = 0;
    KVWorkshop::weaponBuilt = 0;
    KVWorkshop::txtColor = glm::vec4(1.0f, 0.88235295f, 0.5882353f, 1.0f);
    KVWorkshop::instance = nullptr;
}

namespace {

// The two mech schematics each sponsor starts with (template positions).
constexpr std::array<std::array<std::int32_t, 2>, 3> kSponsorMechSchematics{{
    {0, 5},
    {8, 16},
    {10, 11},
}};

// The getters return references, so they need a real vector to refer to even without a workshop.
std::vector<WorkItem>& NoQueue() {
    // What the queues read as while no workshop exists: always empty.
    static std::vector<WorkItem> none;
    // Drops whatever a caller may have pushed through an earlier reference; without this, the
    // shared vector would slowly stop being empty.
    none.clear();
    return none;
}

// Returns a pointer into the vector, so it is good only until the queue next grows, shrinks or is
// replaced. With two jobs, 0 and 1 are found while -1 and 2 give nullptr. The negative test has to
// come first, since -1 cast to size_t becomes a huge index.
WorkItem* JobAt(std::vector<WorkItem>& list, std::int32_t idx) {
    if (idx < 0 || idx >= static_cast<std::int32_t>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(idx)];
}

}  // namespace

void KVWorkshop::Register() {
    // The last workshop to register wins; the static functions then act on its queues alone.
    instance = this;
    workItemList.clear();
    researchItemList.clear();
}

void KVWorkshop::OnCreate() {
    Register();
}

// ---- Queues ---------------------------------------------------------------------------------

std::vector<WorkItem>& KVWorkshop::GetWorkItemList() {
    KVWorkshop* self = I();
    return self ? self->workItemList : NoQueue();
}

// Replaces the whole queue without checking it against productionLimit, so a longer list stays as
// given and BuildItem refuses until it has shrunk below the limit. Without a workshop the list is
// dropped.
void KVWorkshop::SetWorkItemList(std::vector<WorkItem> list) {
    if (KVWorkshop* self = I()) self->workItemList = std::move(list);
}

std::vector<WorkItem>& KVWorkshop::GetResearchItemList() {
    KVWorkshop* self = I();
    return self ? self->researchItemList : NoQueue();
}

void KVWorkshop::SetResearchItemList(std::vector<WorkItem> list) {
    if (KVWorkshop* self = I()) self->researchItemList = std::move(list);
}

WorkItem* KVWorkshop::GetWorkItem(std::int32_t idx) {
    KVWorkshop* self = I();
    return self ? JobAt(self->workItemList, idx) : nullptr;
}

WorkItem* KVWorkshop::GetResearchItem(std::int32_t idx) {
    KVWorkshop* self = I();
    return self ? JobAt(self->researchItemList, idx) : nullptr;
}

// Ties a job's kind and position to its template. Positions are passed on unchecked, so callers
// have to test the result before using it.
std::shared_ptr<KVItem> KVWorkshop::GetKVItem(std::int32_t type, std::int32_t idx) {
    switch (type) {
        case WorkItem::kindMech:
            return KVUnitManager::GetTemplateUnit(idx);
        case WorkItem::kindModule:
            return KVUnitManager::GetTemplateUnitModule(idx);
        case WorkItem::kindWeapon:
            return KVUnitManager::GetTemplateUnitWeapon(idx);
        default:
            return nullptr;
    }
}

// ---- Queuing and cancelling -----------------------------------------------------------------

void KVWorkshop::Refuse(const char* message) {
    AudioManager::PlayInvalidAction();
    MainControl::DisplayMessage(message);
}

// The checks run from capacity through duplicates to the template, and payment comes last, so a
// request that fails on the way has cost nothing and left the queue as it was.
bool KVWorkshop::ResearchItem(std::int32_t type, std::int32_t index) {
    KVWorkshop* self = I();
    if (!self) return false;
    auto& queue = self->researchItemList;
    // With a limit of 2, one running job still lets another in, and two refuse the next.
    if (static_cast<std::int32_t>(queue.size()) >= researchLimit) {
        Refuse("Invalid action. Research capacity reached.");
        return false;
    }
    // Both kind and position have to match: module 3 and weapon 3 may be researched side by side,
    // but not module 3 twice.
    const bool running = std::any_of(queue.begin(), queue.end(), [&](const WorkItem& job) {
        return job.type == type && job.index == index;
    });
    if (running) {
        Refuse("Invalid action. Research already in progress.");
        return false;
    }
    const std::shared_ptr<KVItem> item = GetKVItem(type, index);
    if (!item) {
        engine::Log::Warning("ResearchItem - no template of kind " + std::to_string(type) +
                             " at index " + std::to_string(index));
        return false;
    }
    WorkItem job(type, index, item->GetName(), item->GetIcon(), item->GetResearchDuration(),
                 item->GetTier());
    // Credits are the first amount and parts the second. The job joins the queue only once this
    // has succeeded, so no unpaid research can run.
    if (!RscControl::SpendRsc(item->GetResearchCost(), 0, true)) return false;
    queue.push_back(std::move(job));
    AudioManager::PlayResearchItem();
    return true;
}

// Follows the same order as ResearchItem, but has no duplicate test: one design may fill all four
// production places.
bool KVWorkshop::BuildItem(std::int32_t type, std::int32_t index) {
    KVWorkshop* self = I();
    if (!self) return false;
    auto& queue = self->workItemList;
    if (static_cast<std::int32_t>(queue.size()) >= productionLimit) {
        Refuse("Build failed. Production capacity reached.");
        return false;
    }
    const std::shared_ptr<KVItem> item = GetKVItem(type, index);
    if (!item) {
        engine::Log::Warning("BuildItem - no template of kind " + std::to_string(type) +
                             " at index " + std::to_string(index));
        return false;
    }
    // A mech is only started while the roster has room for it; mechs already in the queue are
    // not counted, so one may finish into a full roster and wait there for a free slot.
    if (type == WorkItem::kindMech &&
        (KVUnitManager::GetPlayerUnitCount() >= KVUnitManager::GetPlayerUnitLimit() ||
         KVUnitManager::GetFirstEmptyUnitSlot() < 0)) {
        Refuse("Build failed. Mech capacity reached.");
        return false;
    }
    WorkItem job(type, index, item->GetName(), item->GetIcon(), item->GetBuildDuration(),
                 item->GetTier());
    // Parts only, passed as the second amount. This is the last step that can refuse, and nothing
    // has been queued before it.
    if (!RscControl::SpendRsc(0, item->GetBuildCost(), true)) return false;
    queue.push_back(std::move(job));
    AudioManager::PlayBuildItem();
    return true;
}

// Works from the template's price at the time of cancelling, not from a sum stored in the job. If
// the price has changed since queuing, the refund follows the new one.
std::int32_t KVWorkshop::Refund(const WorkItem& job, bool research) {
    const std::shared_ptr<KVItem> item = GetKVItem(job.type, job.index);
    // Without a template there is no price to return; Cancel still removes the job.
    if (!item) return 0;
    const std::int32_t cost = research ? item->GetResearchCost() : item->GetBuildCost();
    // Up to a tenth of the job done, everything comes back. The test is made on the ticks
    // themselves, so a job exactly a tenth done is not tipped over by rounding.
    const float done = job.durationT - job.duration;
    // duration counts down from durationT, so the difference is the work done. With a durationT of
    // 30 and 27 left, 3 * 10 <= 30 holds and the full price comes back; with 26 left, 40 exceeds
    // 30 and the share below applies. Multiplying also avoids a division when durationT is zero.
    if (done * 10.0f <= job.durationT) return cost;
    // A finished job waiting for a free mech slot refunds nothing, never a negative amount.
    const float progress = std::min(job.GetProgress(), 1.0f);
    // At a cost of 50 and a progress of 0.25, the remaining share is 37.5, which becomes 37.
    return KVMath::TruncMul(cost, 1.0f - progress);
}

void KVWorkshop::Cancel(std::vector<WorkItem>& queue, std::int32_t idx, bool research) {
    const WorkItem* found = JobAt(queue, idx);
    if (!found) return;
    // Taken as a copy because found points into the queue, where any change to the vector could
    // leave it dangling.
    const WorkItem job = *found;
    const std::shared_ptr<KVItem> item = GetKVItem(job.type, job.index);
    engine::Log::Info(std::string(research ? "CancelResearch - " : "CancelBuilding - ") + job.name +
                      "   " + (item ? item->GetName() : "") + "   progress-" +
                      std::to_string(job.GetProgress()));
    // Research was paid in credits, production in parts.
    const std::int32_t refund = Refund(job, research);
    if (research) {
        RscControl::GainCredits(refund);
    } else {
        RscControl::GainParts(refund);
    }
    // JobAt has already proved idx to be in range, so the iterator arithmetic is valid. Later jobs
    // move down one place, which makes positions a caller noted earlier out of date.
    queue.erase(queue.begin() + idx);
}

void KVWorkshop::CancelBuilding(std::int32_t idx) {
    if (KVWorkshop* self = I()) Cancel(self->workItemList, idx, false);
}

void KVWorkshop::CancelResearch(std::int32_t idx) {
    if (KVWorkshop* self = I()) Cancel(self->researchItemList, idx, true);
}

// ---- The five-minute tick -------------------------------------------------------------------

bool KVWorkshop::DeliverProduction(WorkItem& job) {
    // The result tells NewMinuteQ whether to remove the job. Only a mech that finds no roster slot
    // answers false and stays queued.
    switch (job.type) {
        case WorkItem::kindWeapon:
            KVUnitManager::GainNewUnitWeapon(job.index);
            ++weaponBuilt;
            break;
        case WorkItem::kindModule:
            KVUnitManager::GainNewUnitModule(job.index);
            ++moduleBuilt;
            break;
        case WorkItem::kindMech: {
            // The job names a template position; there is no chassis 5.
            const std::int32_t id = KVUnitManager::IndexToChassisId(job.index);
            // A refused mech is offered again on each later tick and meanwhile keeps its
            // production place, so it also counts toward productionLimit.
            if (!KVUnitManager::GainNewUnit(id)) {
                if (!job.awaitingSlot)
                    engine::Log::Info("Mech built, waiting for a free roster slot - " + job.name);
                // Limits the log line to the first failed attempt, although delivery is retried.
                job.awaitingSlot = true;
                return false;
            }
            // Counted after the roster has accepted the mech, so the retries do not raise the
            // statistic.
            ++mechBuilt;
            KVAchievement::MechBuilt();
            break;
        }
        default:
            engine::Log::Warning("Workshop - dropping a job of unknown kind " +
                                 std::to_string(job.type));
            // Answering true gets the job removed, without a message, a pause or a count.
            return true;
    }
    // Reached once per delivered item. A waiting mech has returned before this, otherwise it would
    // pause the game on every tick.
    MainControl::DisplayMessage("Item completed - " + job.name, txtColor);
    TimeControl::PauseGame();
    AudioManager::PlayNotification();
    return true;
}

// Research has nothing to wait for, so there is no result: NewMinuteQ removes the job in any case,
// even one of unknown kind, which leaves here before the statistic and the cue.
void KVWorkshop::DeliverResearch(const WorkItem& job) {
    switch (job.type) {
        case WorkItem::kindWeapon:
            KVUnitManager::SetUnitWeaponToBuildable(job.index, true);
            break;
        case WorkItem::kindModule:
            KVUnitManager::SetUnitModuleToBuildable(job.index, true);
            break;
        case WorkItem::kindMech:
            KVUnitManager::SetUnitToBuildable(job.index, true);
            break;
        default:
            engine::Log::Warning("Workshop - dropping research of unknown kind " +
                                 std::to_string(job.type));
            return;
    }
    ++researchDone;
    KVAchievement::ResearchDone();
    TimeControl::PauseGame();
    AudioManager::PlayOnUpgrade();
}

void KVWorkshop::NewMinuteQ() {
    KVWorkshop* self = I();
    if (!self) return;

    // All jobs advance together; a removed job's successor moves into its place and still
    // advances in this tick.
    auto& production = self->workItemList;
    // The index moves on only when nothing was removed. If job 1 of four is delivered, the former
    // job 2 slides to index 1 and is handled next; a plain increment would skip it for this tick.
    for (std::size_t i = 0; i < production.size();) {
        WorkItem& job = production[i];
        // Finished is asked twice on purpose: here it stops a waiting mech from advancing past its
        // end, and below it catches a job that this very step has completed.
        if (!job.IsFinished()) job.Iterate();
        if (job.IsFinished() && DeliverProduction(job)) {
            production.erase(production.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }

    auto& research = self->researchItemList;
    for (std::size_t i = 0; i < research.size();) {
        if (!research[i].Iterate()) {
            ++i;
            continue;
        }
        // The job's kind is still needed after the erase, when a reference into the vector would
        // no longer name this job.
        const WorkItem job = research[i];
        DeliverResearch(job);
        research.erase(research.begin() + static_cast<std::ptrdiff_t>(i));
        // Raised after the removal, so a handler sees the freed research place and may queue at
        // once. The loop reads the size anew each time, so a job added here already advances in
        // this tick.
        onResearchCompleteE.Raise(job.type);
    }
}

// ---- Starting designs -----------------------------------------------------------------------

void KVWorkshop::Init() {
    if (const auto mech = KVUnitManager::GetTemplateUnit(6)) mech->SetToBuildable(false);

    // The sponsor picks both the mech schematics and three weapons starting at 3 * sponsor:
    // sponsor 2 gets mechs 10 and 11 and weapons 6, 7 and 8. A value outside 0 to 2 gets neither,
    // but the module schematics below are given regardless.
    const std::int32_t sponsor = MainControl::GetPlayerFaction();
    const bool knownSponsor =
        sponsor >= 0 && sponsor < static_cast<std::int32_t>(kSponsorMechSchematics.size());
    if (knownSponsor) {
        for (const std::int32_t idx : kSponsorMechSchematics[static_cast<std::size_t>(sponsor)])
            if (const auto mech = KVUnitManager::GetTemplateUnit(idx)) mech->GainSchematic();
    }

    for (const std::int32_t idx : {0, 3, 6, 9})
        if (const auto module = KVUnitManager::GetTemplateUnitModule(idx))
            module->SetOwnedSchematic(true);

    // The sponsor's three tier-1 weapons, with the research of their next tier opened.
    for (std::int32_t k = 0; knownSponsor && k < 3; ++k)
        if (const auto weapon = KVUnitManager::GetTemplateUnitWeapon(3 * sponsor + k))
            weapon->SetToBuildable(true);

    // Zeroed before the load, so that these defaults cannot overwrite what it restores.
    researchDone = 0;
    mechBuilt = 0;
    moduleBuilt = 0;
    weaponBuilt = 0;
    // Depends on the new-game flag still being set for a new campaign; if ClearStartNewGameFlag
    // had run first, a new campaign would try to load here.
    if (!MainControl::IsNewGame()) KVSave::LoadWorkshop();
}

}  // namespace Korvane
