#pragma once

#include "core/KVCrew.h"
#include "core/KVCrewPerk.h"
#include "core/_CPerkType.h"
#include "core/_CrewAssignment.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace engine {
class Object;
}

namespace Korvane {

// The company's crew: the members in hiring order, the four departments whose first member is
// the officer, the starting crew, hiring and removal, the totals encounters test against, the
// bonuses and perk effects the rest of the game asks for, and the training queue.
//
// One manager sits on an object of the game scene and registers itself at creation; every
// operation is class-wide and acts on that instance (an answer without one is the neutral
// value: no crew, no bonus). The perk queries rebuild the active perks on each call, so they
// always reflect the officers of the moment.
class KVCrewManager : public engine::Component {
public:
    using CrewPtr = std::shared_ptr<KVCrew>;
    using CrewList = std::vector<CrewPtr>;

    // Registers the manager and its registries; the first frame builds the starting crew of a
    // new game or restores the saved one.
    void OnCreate() override;
    void OnStart() override;

    // The crew list. Index lookups answer none outside the list (indices may come from saves).
    static CrewList& GetCrewList();
    static void SetCrewList(CrewList list);
    static CrewPtr GetCrew(int idx);
    static CrewPtr GetRandomCrew();
    static int GetCrewCount();
    // Hires a member: stamps the hire time and gives it the next running ID.
    static void AddCrew(CrewPtr crew);
    // Removes a member of the list; a course it was taking ends without refund.
    static void RemoveCrew(const CrewPtr& crew);
    // The four starting members, unassigned, each strong in one skill.
    static void CreateCrew();

    // Departments and officers. AssignCrew places a member at position idx of a department
    // (clamped, so a large idx appends; 0 makes it the officer) or gives it another assignment.
    // playCue false assigns without the crew-assigned sound (a loaded crew taking its posts).
    static void AssignCrew(const CrewPtr& crew, _CrewAssignment type, int idx, bool playCue = true);
    static void RemoveCrewAssignment(const CrewPtr& crew);
    // Position in its department list, -1 when it stands in none.
    static int GetCrewAssignmentIndex(const CrewPtr& crew);
    static void AssignAsNavigationOfficer(const CrewPtr& crew);
    static void AssignAsLogisticOfficer(const CrewPtr& crew);
    static void AssignAsCombatOfficer(const CrewPtr& crew);
    static void AssignAsEngineeringOfficer(const CrewPtr& crew);
    static void AssignCrewAsOfficer(const CrewPtr& crew);
    static CrewPtr GetOfficerNavigation();
    static CrewPtr GetOfficerLogistic();
    static CrewPtr GetOfficerEngineering();
    static CrewPtr GetOfficerCombat();
    static CrewList& GetNavigationCrewList();
    static CrewList& GetLogisticCrewList();
    static CrewList& GetEngineeringCrewList();
    static CrewList& GetCombatCrewList();
    static int GetNavigationCount();
    static int GetLogisticCount();
    static int GetEngineeringCount();
    static int GetCombatCount();
    static CrewPtr GetNavigationCrew(int idx);
    static CrewPtr GetLogisticCrew(int idx);
    static CrewPtr GetEngineeringCrew(int idx);
    static CrewPtr GetCombatCrew(int idx);
    // Members with an assignment, in crew-list order.
    static CrewList GetAssignedCrewList(_CrewAssignment type);
    static CrewList GetUnassignedCrewList();
    static CrewPtr GetAssignedCrew(_CrewAssignment type, int idx);
    static CrewPtr GetUnassignedCrew(int idx);
    static bool GetCrewAssignFlag();
    static void SetCrewAssignFlag();

    // Department totals (the officer counts twice) and what encounters ask of the crew.
    static float GetTotalCrewStats(_CrewAssignment type);
    static int GetNavigationStats();
    static int GetLogisticStats();
    static int GetEngineeringStats();
    static int GetCombatStats();
    // Up to three members for an encounter's crew choice: the logistic, engineering and combat
    // officers, an unassigned member drawn for each post without one.
    static CrewList GetCrewForEvent();
    static CrewList GetLogisticForEvent();
    static CrewList GetEngineeringForEvent();
    static CrewList GetCombatForEvent();
    // How much a recruit is wanted: -1 above 14 members, 0 within three days of a hire, else a
    // value 0 to 1.
    static float NeedMoreCrew();
    static bool HasSpy();
    static CrewPtr GetSpy();

    // Active perks: those each officer holds for its own department.
    static void UpdateActivePerkList();
    static bool IsPerkActive(_CPerkType type);

    // Company-wide bonuses from the department totals.
    static float GetBaseShipSpeedMultiplier();
    static float GetShipSpeedMultiplier();
    static float GetBaseShipRadarMultiplier();
    static float GetBaseUpkeepMultiplier();
    static float GetUpkeepMultiplier();
    static float GetBaseCreditGainMultiplier();  // an extra share of a payout, not a factor
    static float GetCreditGainMultiplier();
    static float GetBaseRepairMultiplier();
    static float GetRepairMultiplier();
    static float GetBaseBuildSpeedMultiplier();
    static float GetBuildSpeedMultiplier(int type);
    static int GetBaseAttackMod();
    static int GetAttackMod();
    static int GetBaseDefendMod();
    static int GetDefendMod();

    // One query per perk effect: the perk's value while it is active, else the neutral value.
    static float GetTacticianBonus();
    static int GetDefensiveDefendBonus();
    static float GetDefensiveCritPenalty();
    static int GetOffensiveAttackBonus();
    static float GetOffensiveCritPenalty();
    static int GetCounterAttackBonus();
    static int GetRetaliationBonus();
    static int GetMechHunterAttackBonus();
    static float GetMechHunterCritBonus();
    static int GetDroneHunterAttackBonus();
    static int GetShieldBreakerAttackBonus();
    static float GetShieldBreakerCritBonus();
    static float GetGreedyMultiplier();
    static float GetBargainHunterMultiplier();
    static float GetTrainerMultiplier();
    static bool HasResourceful();
    static float GetScientificMultiplier();
    static bool HasHoarder();
    static bool HasRestorative();
    static int GetPerseveranceModifier();
    static int GetShieldBoosterBonus();
    static float GetMechBuilderMultiplier();
    static float GetMechModderMultiplier();
    static float GetPatchWorkMultiplier();
    static int GetWeaponAugSHBonus();
    static int GetWeaponAugHPBonus();
    static float GetSpeedyRepairMultiplier();
    static float GetSalvageWithItemChance();
    static bool HasEvasiveManeuver();
    static int GetPreRevealPOICount();
    static int GetTaciticalSupportModifier();
    static bool HasCombatAnalysis();
    static float GetRadarOperatorMultiplier();
    static int GetRetreatCDModifier();
    static float GetPowerSavingMultiplier();
    static int GetTacticalAwarenessBonus();
    static bool HasCloseCombatant();
    static int GetCloseCombatantBonus();
    static bool HasScrounger();
    static bool HasLooter();
    static float GetPenetrativeStrikeBonus();
    static int GetFailSafeBonus();
    static bool HasVictoryRush();
    static int GetSafetyFirstBonus();

    // Training. The training screen sets trainingType, checks CanTrainCrew, pays the member's
    // GetTrainingCost() and then calls TrainCrew. A course is refused while another runs, or
    // when it would end in a perk choice while an earlier choice is still waiting.
    static bool CanTrainCrew(int idx);
    static bool TrainCrew(int idx);
    // Ends the running course; the refund shrinks with the share of the course already done
    // once a tenth of it has passed.
    static void CancelTraining();
    // Every fifth game minute.
    static void NewMinuteQ();
    static void IterateCrewTraining();
    static CrewPtr GetCrewInTraining();
    static int GetCrewInTrainingIdx();
    static void SetCrewInTrainingIdx(int idx);
    static int GetTrainingDurationHour();
    static float GetTrainingDurationRatio();
    // The member waiting to choose one of its two perk offers.
    static CrewPtr GetCrewTrained();
    static int GetCrewTrainedIdx();
    static void SetCrewTrained(int value);
    static void ClearCrewTrained();

    // Class-wide state. Training counts ticks of five game minutes; trainingType is a
    // department index (0 navigation, 1 logistic, 2 engineering, 3 combat).
    static int trainingDuration;
    static int trainingDurationFull;
    static int trainingType;
    static glm::vec4 txtColor;  // colour of the crew's game messages
    static engine::Ref<KVCrewManager> instance;
    static bool crewAssignFlag;
    // The skill total at which a department bonus reaches its full size.
    static constexpr float totalCrewPoints = 500.0f;
    // Officers are held weakly: the department lists own them.
    static std::weak_ptr<KVCrew> officerNavigation;
    static std::weak_ptr<KVCrew> officerCombat;
    static std::weak_ptr<KVCrew> officerLogistic;
    static std::weak_ptr<KVCrew> officerEngineering;
    static std::vector<KVCrewPerk> activePerkList;

    // The registered manager's state.
    engine::Ref<engine::Object> perkIconDBObj;  // carries the perk icons; own object when unset
    CrewList crewList;
    int crewInTraining = -1;
    int crewTrained = -1;
    int totalCrewCounter = 0;
    int lastAddCrewTime = 0;
    CrewList navigationList;
    CrewList logisticList;
    CrewList combatList;
    CrewList engineeringList;

private:
    static KVCrewManager* I() { return instance.Get(); }
    static CrewList* DepartmentList(_CrewAssignment type);
    static std::weak_ptr<KVCrew>* OfficerField(_CrewAssignment type);
    static void AssignAsOfficer(_CrewAssignment type, const CrewPtr& crew);
    static CrewPtr At(const CrewList& list, int idx);
    static CrewList FirstThree(const CrewList& list);
};

}  // namespace Korvane
