#include "core/KVCrew.h"

#include "core/CrewDB.h"
#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/MainControl.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <array>

namespace Korvane {

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The training level a member with this many perks has at least: perks come at 1, 4, 7 and 10.
int LevelForPerkCount(std::size_t count) {
    static constexpr std::array<int, 5> levels = {0, 1, 4, 7, 10};
    return levels[std::min<std::size_t>(count, 4)];
}

}  // namespace

KVCrew::KVCrew() = default;

KVCrew::KVCrew(int i, int type, bool gainPerk) {
    using engine::Random;
    ID = i;
    sex = Random::Value() < 0.65f ? 0 : 1;
    iconID = CrewDB::GetRandomCrewIcon(sex);
    icon = CrewDB::GetCrewIcon(sex, iconID);
    name = CrewDB::GetRandomName(sex);

    // The weak skills, by skill index. A random profile drops one index, and a second one when a
    // fresh draw of the loop bound allows another pass (the bound is drawn before every pass,
    // the final failing test included, which is part of the draw order).
    std::vector<int> weak;
    if (type == -1) {
        weak = {0, 1, 2, 3};
        for (int pass = 0; pass < Random::Range(1, 3); ++pass)
            weak.erase(weak.begin() + Random::Range(0, static_cast<std::int32_t>(weak.size())));
    } else {
        weak = {type};
    }

    auto drawSkill = [&weak](int skillIdx) {
        return Contains(weak, skillIdx) ? Random::Range(25, 30) : Random::Range(35, 45);
    };
    navigation = drawSkill(0);
    combat = drawSkill(1);
    logistic = drawSkill(2);
    engineering = drawSkill(3);

    if (gainPerk) {
        trainingLevel = 1;
        if (type == -1)
            type = weak[static_cast<std::size_t>(
                Random::Range(0, static_cast<std::int32_t>(weak.size())))];
        // The weak skill index is passed on as it stands and read as a department index, so a
        // recruit weak in combat (skill 1) starts with a logistic perk (department 1).
        GainRandomPerk(type);
    }
    perkLimit = Random::Range(1, 4);
    exp = static_cast<float>(Random::Range(0, 50));
    VerifyTrainingLevel();
}

std::vector<int> KVCrew::OwnedPerkTypes() const {
    std::vector<int> owned;
    for (const KVCrewPerk& perk : perkList) owned.push_back(static_cast<int>(perk.type));
    return owned;
}

int KVCrew::GetRandomPerkID(int type, const std::vector<int>& examptList) {
    // A member holds at most four perks and every pool has nine or more, so these loops end.
    int id = 0;
    do {
        switch (type) {
            case 0:
                id = KVCrewPerk::GetRandNavigationIdx();
                break;
            case 1:
                id = KVCrewPerk::GetRandLogisticIdx();
                break;
            case 2:
                id = KVCrewPerk::GetRandEngineeringIdx();
                break;
            case 3:
                id = KVCrewPerk::GetRandCombatIdx();
                break;
            default:
                id = engine::Random::Range(0, kCPerkTypeCount);
                break;
        }
    } while (Contains(examptList, id));
    return id;
}

KVCrewPerk KVCrew::GainRandomPerk(int type) {
    KVCrewPerk perk(GetRandomPerkID(type, OwnedPerkTypes()));
    perkList.push_back(perk);
    SortPerkList();
    return perk;
}

void KVCrew::CachedRandomPerk(int type) {
    std::vector<int> exempt = OwnedPerkTypes();
    const int a = GetRandomPerkID(type, exempt);
    exempt.push_back(a);
    const int b = GetRandomPerkID(type, exempt);
    cachedPerkList = {a, b};
}

void KVCrew::GainPerkFromCache(int idx) {
    if (perkList.size() >= 4) {
        trainingLevel = 10;
        return;
    }
    // The choice comes from the screen; an index outside the two offers changes nothing.
    if (idx < 0 || idx >= static_cast<int>(cachedPerkList.size())) {
        engine::Log::Warning("GainPerkFromCache - no perk offer at index " + std::to_string(idx));
        return;
    }
    perkList.emplace_back(cachedPerkList[static_cast<std::size_t>(idx)]);
    SortPerkList();
    cachedPerkList = {};
    trainingLevel = std::min(trainingLevel + 1, 10);
}

void KVCrew::SortPerkList() {
    static constexpr std::array<_CrewAssignment, 4> order = {
        _CrewAssignment::Navigation, _CrewAssignment::Logistic, _CrewAssignment::Engineering,
        _CrewAssignment::Combat};
    std::vector<KVCrewPerk> sorted;
    sorted.reserve(perkList.size());
    for (const _CrewAssignment department : order)
        for (const KVCrewPerk& perk : perkList)
            if (perk.requirement == department) sorted.push_back(perk);

    if (sorted.size() != perkList.size()) {
        engine::Log::Info("problem sorting perk list");
        for (const KVCrewPerk& perk : perkList)
            if (std::find(order.begin(), order.end(), perk.requirement) == order.end())
                engine::Log::Info("  - " + perk.name + "    " +
                                  CrewAssignmentName(perk.requirement));
    }
    perkList = std::move(sorted);
}

const KVCrewPerk* KVCrew::GetPerk(_CrewAssignment type, int idx) const {
    int seen = 0;
    for (const KVCrewPerk& perk : perkList) {
        if (perk.requirement != type) continue;
        if (seen == idx) return &perk;
        ++seen;
    }
    return nullptr;
}

void KVCrew::VerifyTrainingLevel() {
    while (perkList.size() > 4) perkList.erase(perkList.begin() + 4);
    trainingLevel = std::max(trainingLevel, LevelForPerkCount(perkList.size()));
}

int KVCrew::GetTrainingCost() const {
    float m = KVCrewManager::GetTrainerMultiplier();
    if (MainControl::GetPlayerFaction() == 0) m += -0.2f;
    const int base = 5 * trainingLevel + 30;
    if (m == 1.0f) return base;
    return KVMath::RoundMul(base, m);
}

}  // namespace Korvane
