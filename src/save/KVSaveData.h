#pragma once

#include "platform/Random.h"
#include "platform/Ref.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

namespace Korvane {

class KVCrew;
class KVEffect;
class KVShop;
class KVUnit;
class SMFloatingObject;
class SMLocation;
class Unit;
class WorkItem;

// The snapshot of a whole campaign, a battle in progress included: the entire content of one
// slot file. A save builds a fresh record, whose constructor gathers every manager's state,
// writes it and drops it; a load reads one and keeps it while the managers take their parts
// back. The field names, their order and the class names are the file format: the codec lists
// them through Members() in declared order and they must never be renamed or reordered.
class KVSaveData {
public:
    static constexpr std::string_view kNrbfName = "Korvane.KVSaveData";
    // A text that may be null.
    using String = std::optional<std::string>;

    // One active status effect of a battle unit.
    struct EffectContainer {
        static constexpr std::string_view kNrbfName = "Korvane.KVSaveData+EffectContainer";
        // Copies a live effect; Load makes a new effect of it with its icon and callbacks
        // rebuilt (an ability's effect gets that ability's name back).
        static EffectContainer Of(const KVEffect& effect);
        KVEffect Load() const;
        String desp;
        std::int32_t iconType = 0;  // 0 an ability type's icon, 1 a generic effect icon, -1 none
        std::int32_t iconID = 0;
        std::int32_t duration = 0;
        std::int32_t turnCounter = 0;
        bool dispelable = false;
        bool disableShield = false;
        bool immuneToCrit = false;
        bool stun = false;
        float HPGain = 0.0f;
        float SHGain = 0.0f;
        float dmgMul = 0.0f;
        float dmgMod = 0.0f;
        float dmgSHMul = 0.0f;
        float dmgSHMod = 0.0f;
        float attackMod = 0.0f;
        float defendMod = 0.0f;
        float critMod = 0.0f;
        float critAMod = 0.0f;
        float initiativeMod = 0.0f;
        std::int32_t moveRMod = 0;
        std::int32_t attackRMod = 0;
        bool tagged = false;
        bool hacked = false;
        bool aid = false;
        bool hackDefend = false;
        bool hackAttack = false;
        bool systemShocked = false;
        bool rechargeShield = false;
        bool signalLink = false;
        bool counterAttack = false;
        bool crippled = false;
        bool bulwark = false;
        bool drawFire = false;
        bool suppression = false;
        bool overdrive = false;
        bool forceEngage = false;
        bool chargeShot = false;
        bool damageBoost = false;
        bool longShot = false;
        bool cripplingShot = false;
        bool ionizedShot = false;
        bool emRound = false;
        bool rapidFire = false;
        bool chainShot = false;
        bool focusFire = false;
        bool aimShot = false;
        bool scatterShot = false;
        bool incendiaryRound = false;
        bool systemShock = false;
        std::int32_t forceEngageID = 0;
        bool tacticalAwareness = false;
        bool failSafe = false;

        template <class Self, class V>
        static void Members(Self& s, V& v);
    };
    // One battle unit, matched on load by its instance id.
    struct UnitContainer {
        static constexpr std::string_view kNrbfName = "Korvane.KVSaveData+UnitContainer";
        static UnitContainer Of(Unit& unit);
        std::int32_t instanceID = 0;
        std::int32_t squadIdx = 0;
        std::int32_t tileIdx = 0;
        float HP = 0.0f;
        float SH = 0.0f;
        std::int32_t ammo = 0;
        std::int32_t actionRemain = 0;
        bool moved = false;
        bool attacked = false;
        bool abilitied = false;
        std::int32_t attackWithABIdx = 0;
        bool overwatch = false;
        float dmgTaken = 0.0f;
        std::int32_t reactiveDefCD = 0;
        std::vector<std::int32_t> abCDList;
        std::vector<float> abRemainList;
        std::vector<EffectContainer> effectList;

        template <class Self, class V>
        static void Members(Self& s, V& v);
    };
    // One star-map location, matched on load by its position in the location list.
    struct LocationContainer {
        static constexpr std::string_view kNrbfName = "Korvane.KVSaveData+LocationContainer";
        static LocationContainer Of(const SMLocation& loc);
        // Lays the saved state onto the regenerated location: the reward first, so that the
        // job keeps it, then the job and quest markers.
        void Load(SMLocation& loc) const;
        bool investigated = false;
        std::int32_t jobEncID = 0;
        std::int32_t questEncID = 0;
        std::int32_t jobRewardType = 0;
        std::int32_t jobRewardValue = 0;

        template <class Self, class V>
        static void Members(Self& s, V& v);
    };
    // One moving star-map object: civilian, hostile, point of interest, distress signal or
    // the hunter squadron.
    struct SMFContainer {
        static constexpr std::string_view kNrbfName = "Korvane.KVSaveData+SMFContainer";
        // The default constructors of the containers are defaulted below the record, so that
        // the record's own members can hold them while the record is still being declared.
        SMFContainer();
        static SMFContainer Of(const SMFloatingObject& obj);
        // Lays the saved state onto a freshly spawned object (its engagement is started by
        // the record, once the hostile and civilian lists are in place).
        void Load(SMFloatingObject& obj) const;
        String name;
        std::int32_t fac = 0;
        float speed = 0.0f;
        bool investigated = false;
        bool visible = false;
        float posX = 0.0f;
        float posY = 0.0f;
        float posZ = 0.0f;
        float destX = 0.0f;
        float destY = 0.0f;
        float destZ = 0.0f;
        std::int32_t envIdx = 0;
        std::int32_t qEncID = 0;
        bool hostileToPlayer = false;
        bool hostileToCivilian = false;
        bool enableReset = false;
        bool destroyed = false;
        bool engaged = false;
        std::int32_t engagedHosIdx = 0;
        std::int32_t engagedCivIdx = 0;

        template <class Self, class V>
        static void Members(Self& s, V& v);
    };
    // One station shop.
    struct ShopContainer {
        static constexpr std::string_view kNrbfName = "Korvane.KVSaveData+ShopContainer";
        static ShopContainer Of(const KVShop& shop, std::int32_t lID);
        std::int32_t locID = 0;
        std::int32_t type = 0;
        float costMul = 0.0f;
        std::int32_t supplies = 0;
        std::int32_t parts = 0;
        std::vector<std::int32_t> itemIDList;

        template <class Self, class V>
        static void Members(Self& s, V& v);
    };
    // One crew member.
    struct CrewContainer {
        static constexpr std::string_view kNrbfName = "Korvane.KVSaveData+CrewContainer";
        CrewContainer();
        // Copies a live member, with its position in its department.
        explicit CrewContainer(const std::shared_ptr<KVCrew>& crew);
        std::int32_t ID = 0;
        std::int32_t sex = 0;
        std::int32_t iconID = 0;
        String name;
        std::int32_t nav = 0;
        std::int32_t log = 0;
        std::int32_t eng = 0;
        std::int32_t com = 0;
        std::vector<std::int32_t> perkIDList;
        std::vector<std::int32_t> cachedPerkList;
        float exp = 0.0f;
        std::int32_t perkCounter = 0;
        std::int32_t perkLimit = 0;
        std::int32_t trainLevel = 0;
        bool isLeader = false;
        std::int32_t assignment = 0;
        std::int32_t assignmentIdx = 0;

        template <class Self, class V>
        static void Members(Self& s, V& v);
    };
    // One roster slot; an empty slot has ID -1.
    struct KVUnitContainer {
        static constexpr std::string_view kNrbfName = "Korvane.KVSaveData+KVUnitContainer";
        KVUnitContainer();
        // Copies a roster mech; none gives the empty slot.
        explicit KVUnitContainer(const std::shared_ptr<KVUnit>& unit);
        std::int32_t ID = 0;
        String name;
        float status = 0.0f;
        std::int32_t hull = 0;
        std::int32_t attack = 0;
        std::int32_t defend = 0;
        std::int32_t power = 0;
        std::int32_t pLevel = 0;
        std::int32_t colorT = 0;
        std::int32_t color1 = 0;
        std::int32_t color2 = 0;
        std::int32_t weaponID = 0;
        std::vector<std::int32_t> modIDList;

        template <class Self, class V>
        static void Members(Self& s, V& v);
    };
    // One workshop job.
    struct WorkItemContainer {
        static constexpr std::string_view kNrbfName = "Korvane.KVSaveData+WorkItemContainer";
        // Copies a live job.
        static WorkItemContainer Of(const WorkItem& item);
        float duration = 0.0f;
        float durationT = 0.0f;
        std::int32_t type = 0;  // 1 mech, 2 module, 3 weapon
        std::int32_t tier = 0;
        std::int32_t index = 0;

        template <class Self, class V>
        static void Members(Self& s, V& v);
    };

    // With `valid` false, the empty-slot record: every list empty, both battle continuation
    // ids -1, everything else false, 0 or null. With `valid` true, the same record stamped
    // with the local time and filled from the live managers.
    explicit KVSaveData(bool valid);

    // The slot summary: "<B>Normal</B>, <I>" (or Easy), the save time and "</I>".
    std::string GetSavebaseInfo() const;
    bool IsIronman() const { return KV_IronMan; }
    // "hh:mm, dd/MM/yyyy" on the 12-hour clock without a morning or afternoon mark.
    static std::string FormatSaveTime(const std::tm& local);

    // Gives the campaign part back to the managers: options, counters, clock, resources, then
    // the quest director, the encounter director and the battle flags. The record itself is
    // not changed. The other managers take their parts later, in their own start-up steps.
    void Load() const;
    void LoadQuestManager() const;
    void LoadEncManager() const;
    // The battle flags and continuation ids.
    void LoadBattle() const;
    // The star map, once the sector was regenerated from GetSMRandSeed: the locations' state,
    // the moving objects spawned under parent with the hunter squadron, the shops given to
    // their locations, and the ship with its current object and destination. A saved
    // engagement whose hostile or civilian is not in its list comes back unengaged; a
    // destination whose object is not in its list comes back as its point only.
    std::optional<engine::Random::State> GetSMRandSeed() const;
    void LoadSMFObj(engine::Transform* parent) const;
    void LoadShop() const;
    void LoadSMPlayer() const;
    // The crew list, the training state and the used portraits and names, for the crew
    // manager's first frame.
    void LoadCrew() const;
    // The catalogue flags and counts, the locked squad slots, the power cores and the 14
    // roster slots, for the roster's first frame. Every saved index and count is checked: a
    // damaged or edited entry is logged and left out (an empty slot, an empty module slot, the
    // built-in weapon), never used as an index.
    void LoadUnitManager() const;
    // Both workshop queues and the workshop's statistics, for the workshop's initialisation.
    // A job naming no template is logged and dropped; a queue keeps at most its limit.
    void LoadWorkshop() const;
    // A resumed battle's turn counter (an edited negative one reads as 0), and its saved
    // state given back to the rebuilt battle: pickups, the raid flag, the selected unit, the
    // roster's destroyed mechs and every unit's state, matched by instance id. Units the
    // record does not hold leave the battle; the units kept are answered.
    std::int32_t LoadTurnCount() const;
    std::vector<engine::Ref<Unit>> LoadBattleUnit() const;

    // Header.
    bool KV_SaveValid = false;
    String KV_SaveTime;

    // Battle; meaningful only while a battle is set up.
    bool B_InBattle = false;
    bool B_Started = false;
    std::int32_t B_WinCallback = -1;
    std::int32_t B_LoseCallback = -1;
    std::int32_t B_EncType = 0;
    std::int32_t B_EncID = 0;
    bool B_RaidingCiv = false;
    std::int32_t B_TurnCounter = 0;
    std::int32_t B_SelectedUnitID = 0;
    std::vector<std::int32_t> B_DestroyedUnitIDList;
    std::vector<std::int32_t> B_ColletectaibleIDList;
    std::vector<std::int32_t> B_ColletectaibleTileIdxList;
    std::vector<UnitContainer> B_UnitList;

    // Campaign options, counters, clock and resources.
    bool doubleAmmo = false;
    bool damageRoulette = false;
    bool redfog = false;
    bool highStake = false;
    bool brandLoyalty = false;
    bool longVoyage = false;
    bool massDestruction = false;
    std::int32_t KV_PlayerFac = 0;
    std::int32_t KV_Difficulty = 0;
    bool KV_IronMan = false;
    std::int32_t KV_Progress = 0;
    std::int32_t KV_TotalBattle = 0;
    std::int32_t KV_TotalBattleWon = 0;
    std::int32_t KV_BattleWon = 0;
    std::int32_t TC_TotalMinute = 0;
    std::int32_t TC_Day = 0;
    std::int32_t TC_Hour = 0;
    std::int32_t TC_Minute = 0;
    std::int32_t RSC_Credits = 0;
    std::int32_t RSC_Parts = 0;
    std::int32_t RSC_Supplies = 0;
    std::int32_t ENC_Job_RType = 0;
    std::int32_t ENC_Job_RValue = 0;

    // Quest director.
    bool QM_Generating = false;
    bool QM_EnabledJump = false;
    bool QM_QuestCompleted = false;
    std::int32_t QM_QuestIndex = 0;
    std::int32_t QM_QuestProgress1 = 0;
    std::int32_t QM_QuestProgress2 = 0;
    std::vector<std::int32_t> QM_AvaiQuestList;
    std::vector<std::int32_t> QM_CompletedQuestList;
    std::vector<std::int32_t> QM_QuestCount;
    std::int32_t QM_PlayerSide = 0;
    bool QM_FirstTrad = false;
    bool QM_IntroFed = false;
    bool QM_IntroAlli = false;
    bool QM_ReqJoinFed = false;
    bool QM_ReqJoinAlli = false;
    bool QM_PassReveal = false;
    bool QM_SideRidora = false;
    std::int32_t QM_FedCompleted = 0;
    std::int32_t QM_AlliCompleted = 0;

    // Encounter director.
    std::int32_t ENC_HourSinceLastEnc = 0;
    std::vector<std::int32_t> ENC_EncListCount;
    std::int32_t ENC_LastRaid = 0;
    std::int32_t ENC_CivRaid = 0;
    std::int32_t ENC_PirateDestroyed = 0;
    bool ENC_RaidingCiv = false;
    std::int32_t ENC_CurCivSMFObjIdx = 0;
    std::int32_t ENC_CurHosSMFObjIdx = 0;

    // Star map.
    String SM_RandSeed;
    float SM_PlayerPos_X = 0.0f;
    float SM_PlayerPos_Y = 0.0f;
    float SM_PlayerPos_Z = 0.0f;
    bool SM_HasCurSmObj = false;
    std::int32_t SM_CurSmObjType = 0;
    std::int32_t SM_CurSmObjID = 0;
    bool SM_HasDestObj = false;
    std::int32_t SM_DestObjType = 0;
    std::int32_t SM_DestObjID = 0;
    float SM_DestPos_X = 0.0f;
    float SM_DestPos_Y = 0.0f;
    float SM_DestPos_Z = 0.0f;
    bool SM_DestReached = false;
    std::vector<LocationContainer> SM_LocationList;
    std::vector<SMFContainer> SM_CivilianList;
    std::vector<SMFContainer> SM_HostileList;
    std::vector<SMFContainer> SM_PoiList;
    std::vector<SMFContainer> SM_DistressList;
    std::optional<SMFContainer> SM_Hunter;  // null when there is no hunter squadron
    std::int32_t SM_HunterFac = 0;

    // Shops.
    std::int32_t S_ItemSold = 0;
    std::int32_t S_CreditsSpent = 0;
    std::vector<ShopContainer> S_ShopList;

    // Crew.
    bool CM_CrewAssigned = false;
    std::int32_t CM_CrewInTraining = 0;
    std::int32_t CM_TrainingDur = 0;
    std::int32_t CM_TrainingType = 0;
    std::int32_t CM_CrewTrained = 0;
    std::vector<CrewContainer> CM_CrewList;
    std::vector<std::int32_t> CM_UsedMPortrait;
    std::vector<std::int32_t> CM_UsedFPortrait;
    std::vector<std::int32_t> CM_UsedMName;
    std::vector<std::int32_t> CM_UsedFName;

    // Company: roster, power cores and item catalogue.
    std::vector<std::int32_t> UM_LockedSlot;
    std::int32_t UM_AvailablePCore = 0;
    std::vector<std::vector<bool>> UM_PCoreList;
    std::vector<KVUnitContainer> UM_PUnitList;
    std::vector<bool> UM_TUnit_DiscoveredList;
    std::vector<bool> UM_TUnit_KnownList;
    std::vector<bool> UM_TUnit_SchematicList;
    std::vector<bool> UM_TUnit_BuildableList;
    std::vector<bool> UM_TMod_KnownList;
    std::vector<bool> UM_TMod_SchematicList;
    std::vector<bool> UM_TMod_BuildableList;
    std::vector<std::int32_t> UM_TMod_StockList;
    std::vector<std::int32_t> UM_TMod_TCountList;
    std::vector<bool> UM_TWeap_KnownList;
    std::vector<bool> UM_TWeap_SchematicList;
    std::vector<bool> UM_TWeap_BuildableList;
    std::vector<std::int32_t> UM_TWeap_StockList;
    std::vector<std::int32_t> UM_TWeap_TCountList;

    // Workshop.
    std::vector<WorkItemContainer> WS_WorkList;
    std::vector<WorkItemContainer> WS_ResearchList;
    std::int32_t WS_ResearchDone = 0;
    std::int32_t WS_MechBuilt = 0;
    std::int32_t WS_ModuleBuilt = 0;
    std::int32_t WS_WeaponBuilt = 0;

    template <class Self, class V>
    static void Members(Self& s, V& v);

private:
    // The gatherers, one per manager, run in this order by the constructor. Each reads its
    // manager and writes record fields; none changes a manager. State that no manager holds
    // yet (the star map and the station shops among it) keeps the empty record's values.
    void SyncBasic();
    void SyncQuestManager();
    void SyncEncManager();
    void SyncStarmap();
    void SyncShop();
    void SyncCrew();
    void SyncUnitManager();
    void SyncWorkShop();
    void SyncBattle();

    // One saved roster mech rebuilt on its chassis and fitted, with its saved hull, attack,
    // defend and power; none when the entry names no chassis.
    static std::shared_ptr<KVUnit> RestoreMech(const KVUnitContainer& c, std::int32_t slot);
};

inline KVSaveData::SMFContainer::SMFContainer() = default;
inline KVSaveData::CrewContainer::CrewContainer() = default;
inline KVSaveData::KVUnitContainer::KVUnitContainer() = default;

// The member lists of the file format, in declared order.

template <class Self, class V>
void KVSaveData::Members(Self& s, V& v) {
    v("KV_SaveValid", s.KV_SaveValid);
    v("KV_SaveTime", s.KV_SaveTime);
    v("B_InBattle", s.B_InBattle);
    v("B_Started", s.B_Started);
    v("B_WinCallback", s.B_WinCallback);
    v("B_LoseCallback", s.B_LoseCallback);
    v("B_EncType", s.B_EncType);
    v("B_EncID", s.B_EncID);
    v("B_RaidingCiv", s.B_RaidingCiv);
    v("B_TurnCounter", s.B_TurnCounter);
    v("B_SelectedUnitID", s.B_SelectedUnitID);
    v("B_DestroyedUnitIDList", s.B_DestroyedUnitIDList);
    v("B_ColletectaibleIDList", s.B_ColletectaibleIDList);
    v("B_ColletectaibleTileIdxList", s.B_ColletectaibleTileIdxList);
    v("B_UnitList", s.B_UnitList);
    v("doubleAmmo", s.doubleAmmo);
    v("damageRoulette", s.damageRoulette);
    v("redfog", s.redfog);
    v("highStake", s.highStake);
    v("brandLoyalty", s.brandLoyalty);
    v("longVoyage", s.longVoyage);
    v("massDestruction", s.massDestruction);
    v("KV_PlayerFac", s.KV_PlayerFac);
    v("KV_Difficulty", s.KV_Difficulty);
    v("KV_IronMan", s.KV_IronMan);
    v("KV_Progress", s.KV_Progress);
    v("KV_TotalBattle", s.KV_TotalBattle);
    v("KV_TotalBattleWon", s.KV_TotalBattleWon);
    v("KV_BattleWon", s.KV_BattleWon);
    v("TC_TotalMinute", s.TC_TotalMinute);
    v("TC_Day", s.TC_Day);
    v("TC_Hour", s.TC_Hour);
    v("TC_Minute", s.TC_Minute);
    v("RSC_Credits", s.RSC_Credits);
    v("RSC_Parts", s.RSC_Parts);
    v("RSC_Supplies", s.RSC_Supplies);
    v("ENC_Job_RType", s.ENC_Job_RType);
    v("ENC_Job_RValue", s.ENC_Job_RValue);
    v("QM_Generating", s.QM_Generating);
    v("QM_EnabledJump", s.QM_EnabledJump);
    v("QM_QuestCompleted", s.QM_QuestCompleted);
    v("QM_QuestIndex", s.QM_QuestIndex);
    v("QM_QuestProgress1", s.QM_QuestProgress1);
    v("QM_QuestProgress2", s.QM_QuestProgress2);
    v("QM_AvaiQuestList", s.QM_AvaiQuestList);
    v("QM_CompletedQuestList", s.QM_CompletedQuestList);
    v("QM_QuestCount", s.QM_QuestCount);
    v("QM_PlayerSide", s.QM_PlayerSide);
    v("QM_FirstTrad", s.QM_FirstTrad);
    v("QM_IntroFed", s.QM_IntroFed);
    v("QM_IntroAlli", s.QM_IntroAlli);
    v("QM_ReqJoinFed", s.QM_ReqJoinFed);
    v("QM_ReqJoinAlli", s.QM_ReqJoinAlli);
    v("QM_PassReveal", s.QM_PassReveal);
    v("QM_SideRidora", s.QM_SideRidora);
    v("QM_FedCompleted", s.QM_FedCompleted);
    v("QM_AlliCompleted", s.QM_AlliCompleted);
    v("ENC_HourSinceLastEnc", s.ENC_HourSinceLastEnc);
    v("ENC_EncListCount", s.ENC_EncListCount);
    v("ENC_LastRaid", s.ENC_LastRaid);
    v("ENC_CivRaid", s.ENC_CivRaid);
    v("ENC_PirateDestroyed", s.ENC_PirateDestroyed);
    v("ENC_RaidingCiv", s.ENC_RaidingCiv);
    v("ENC_CurCivSMFObjIdx", s.ENC_CurCivSMFObjIdx);
    v("ENC_CurHosSMFObjIdx", s.ENC_CurHosSMFObjIdx);
    v("SM_RandSeed", s.SM_RandSeed);
    v("SM_PlayerPos_X", s.SM_PlayerPos_X);
    v("SM_PlayerPos_Y", s.SM_PlayerPos_Y);
    v("SM_PlayerPos_Z", s.SM_PlayerPos_Z);
    v("SM_HasCurSmObj", s.SM_HasCurSmObj);
    v("SM_CurSmObjType", s.SM_CurSmObjType);
    v("SM_CurSmObjID", s.SM_CurSmObjID);
    v("SM_HasDestObj", s.SM_HasDestObj);
    v("SM_DestObjType", s.SM_DestObjType);
    v("SM_DestObjID", s.SM_DestObjID);
    v("SM_DestPos_X", s.SM_DestPos_X);
    v("SM_DestPos_Y", s.SM_DestPos_Y);
    v("SM_DestPos_Z", s.SM_DestPos_Z);
    v("SM_DestReached", s.SM_DestReached);
    v("SM_LocationList", s.SM_LocationList);
    v("SM_CivilianList", s.SM_CivilianList);
    v("SM_HostileList", s.SM_HostileList);
    v("SM_PoiList", s.SM_PoiList);
    v("SM_DistressList", s.SM_DistressList);
    v("SM_Hunter", s.SM_Hunter);
    v("SM_HunterFac", s.SM_HunterFac);
    v("S_ItemSold", s.S_ItemSold);
    v("S_CreditsSpent", s.S_CreditsSpent);
    v("S_ShopList", s.S_ShopList);
    v("CM_CrewAssigned", s.CM_CrewAssigned);
    v("CM_CrewInTraining", s.CM_CrewInTraining);
    v("CM_TrainingDur", s.CM_TrainingDur);
    v("CM_TrainingType", s.CM_TrainingType);
    v("CM_CrewTrained", s.CM_CrewTrained);
    v("CM_CrewList", s.CM_CrewList);
    v("CM_UsedMPortrait", s.CM_UsedMPortrait);
    v("CM_UsedFPortrait", s.CM_UsedFPortrait);
    v("CM_UsedMName", s.CM_UsedMName);
    v("CM_UsedFName", s.CM_UsedFName);
    v("UM_LockedSlot", s.UM_LockedSlot);
    v("UM_AvailablePCore", s.UM_AvailablePCore);
    v("UM_PCoreList", s.UM_PCoreList);
    v("UM_PUnitList", s.UM_PUnitList);
    v("UM_TUnit_DiscoveredList", s.UM_TUnit_DiscoveredList);
    v("UM_TUnit_KnownList", s.UM_TUnit_KnownList);
    v("UM_TUnit_SchematicList", s.UM_TUnit_SchematicList);
    v("UM_TUnit_BuildableList", s.UM_TUnit_BuildableList);
    v("UM_TMod_KnownList", s.UM_TMod_KnownList);
    v("UM_TMod_SchematicList", s.UM_TMod_SchematicList);
    v("UM_TMod_BuildableList", s.UM_TMod_BuildableList);
    v("UM_TMod_StockList", s.UM_TMod_StockList);
    v("UM_TMod_TCountList", s.UM_TMod_TCountList);
    v("UM_TWeap_KnownList", s.UM_TWeap_KnownList);
    v("UM_TWeap_SchematicList", s.UM_TWeap_SchematicList);
    v("UM_TWeap_BuildableList", s.UM_TWeap_BuildableList);
    v("UM_TWeap_StockList", s.UM_TWeap_StockList);
    v("UM_TWeap_TCountList", s.UM_TWeap_TCountList);
    v("WS_WorkList", s.WS_WorkList);
    v("WS_ResearchList", s.WS_ResearchList);
    v("WS_ResearchDone", s.WS_ResearchDone);
    v("WS_MechBuilt", s.WS_MechBuilt);
    v("WS_ModuleBuilt", s.WS_ModuleBuilt);
    v("WS_WeaponBuilt", s.WS_WeaponBuilt);
}

template <class Self, class V>
void KVSaveData::EffectContainer::Members(Self& s, V& v) {
    v("desp", s.desp);
    v("iconType", s.iconType);
    v("iconID", s.iconID);
    v("duration", s.duration);
    v("turnCounter", s.turnCounter);
    v("dispelable", s.dispelable);
    v("disableShield", s.disableShield);
    v("immuneToCrit", s.immuneToCrit);
    v("stun", s.stun);
    v("HPGain", s.HPGain);
    v("SHGain", s.SHGain);
    v("dmgMul", s.dmgMul);
    v("dmgMod", s.dmgMod);
    v("dmgSHMul", s.dmgSHMul);
    v("dmgSHMod", s.dmgSHMod);
    v("attackMod", s.attackMod);
    v("defendMod", s.defendMod);
    v("critMod", s.critMod);
    v("critAMod", s.critAMod);
    v("initiativeMod", s.initiativeMod);
    v("moveRMod", s.moveRMod);
    v("attackRMod", s.attackRMod);
    v("tagged", s.tagged);
    v("hacked", s.hacked);
    v("aid", s.aid);
    v("hackDefend", s.hackDefend);
    v("hackAttack", s.hackAttack);
    v("systemShocked", s.systemShocked);
    v("rechargeShield", s.rechargeShield);
    v("signalLink", s.signalLink);
    v("counterAttack", s.counterAttack);
    v("crippled", s.crippled);
    v("bulwark", s.bulwark);
    v("drawFire", s.drawFire);
    v("suppression", s.suppression);
    v("overdrive", s.overdrive);
    v("forceEngage", s.forceEngage);
    v("chargeShot", s.chargeShot);
    v("damageBoost", s.damageBoost);
    v("longShot", s.longShot);
    v("cripplingShot", s.cripplingShot);
    v("ionizedShot", s.ionizedShot);
    v("emRound", s.emRound);
    v("rapidFire", s.rapidFire);
    v("chainShot", s.chainShot);
    v("focusFire", s.focusFire);
    v("aimShot", s.aimShot);
    v("scatterShot", s.scatterShot);
    v("incendiaryRound", s.incendiaryRound);
    v("systemShock", s.systemShock);
    v("forceEngageID", s.forceEngageID);
    v("tacticalAwareness", s.tacticalAwareness);
    v("failSafe", s.failSafe);
}

template <class Self, class V>
void KVSaveData::UnitContainer::Members(Self& s, V& v) {
    v("instanceID", s.instanceID);
    v("squadIdx", s.squadIdx);
    v("tileIdx", s.tileIdx);
    v("HP", s.HP);
    v("SH", s.SH);
    v("ammo", s.ammo);
    v("actionRemain", s.actionRemain);
    v("moved", s.moved);
    v("attacked", s.attacked);
    v("abilitied", s.abilitied);
    v("attackWithABIdx", s.attackWithABIdx);
    v("overwatch", s.overwatch);
    v("dmgTaken", s.dmgTaken);
    v("reactiveDefCD", s.reactiveDefCD);
    v("abCDList", s.abCDList);
    v("abRemainList", s.abRemainList);
    v("effectList", s.effectList);
}

template <class Self, class V>
void KVSaveData::LocationContainer::Members(Self& s, V& v) {
    v("investigated", s.investigated);
    v("jobEncID", s.jobEncID);
    v("questEncID", s.questEncID);
    v("jobRewardType", s.jobRewardType);
    v("jobRewardValue", s.jobRewardValue);
}

template <class Self, class V>
void KVSaveData::SMFContainer::Members(Self& s, V& v) {
    v("name", s.name);
    v("fac", s.fac);
    v("speed", s.speed);
    v("investigated", s.investigated);
    v("visible", s.visible);
    v("posX", s.posX);
    v("posY", s.posY);
    v("posZ", s.posZ);
    v("destX", s.destX);
    v("destY", s.destY);
    v("destZ", s.destZ);
    v("envIdx", s.envIdx);
    v("qEncID", s.qEncID);
    v("hostileToPlayer", s.hostileToPlayer);
    v("hostileToCivilian", s.hostileToCivilian);
    v("enableReset", s.enableReset);
    v("destroyed", s.destroyed);
    v("engaged", s.engaged);
    v("engagedHosIdx", s.engagedHosIdx);
    v("engagedCivIdx", s.engagedCivIdx);
}

template <class Self, class V>
void KVSaveData::ShopContainer::Members(Self& s, V& v) {
    v("locID", s.locID);
    v("type", s.type);
    v("costMul", s.costMul);
    v("supplies", s.supplies);
    v("parts", s.parts);
    v("itemIDList", s.itemIDList);
}

template <class Self, class V>
void KVSaveData::CrewContainer::Members(Self& s, V& v) {
    v("ID", s.ID);
    v("sex", s.sex);
    v("iconID", s.iconID);
    v("name", s.name);
    v("nav", s.nav);
    v("log", s.log);
    v("eng", s.eng);
    v("com", s.com);
    v("perkIDList", s.perkIDList);
    v("cachedPerkList", s.cachedPerkList);
    v("exp", s.exp);
    v("perkCounter", s.perkCounter);
    v("perkLimit", s.perkLimit);
    v("trainLevel", s.trainLevel);
    v("isLeader", s.isLeader);
    v("assignment", s.assignment);
    v("assignmentIdx", s.assignmentIdx);
}

template <class Self, class V>
void KVSaveData::KVUnitContainer::Members(Self& s, V& v) {
    v("ID", s.ID);
    v("name", s.name);
    v("status", s.status);
    v("hull", s.hull);
    v("attack", s.attack);
    v("defend", s.defend);
    v("power", s.power);
    v("pLevel", s.pLevel);
    v("colorT", s.colorT);
    v("color1", s.color1);
    v("color2", s.color2);
    v("weaponID", s.weaponID);
    v("modIDList", s.modIDList);
}

template <class Self, class V>
void KVSaveData::WorkItemContainer::Members(Self& s, V& v) {
    v("duration", s.duration);
    v("durationT", s.durationT);
    v("type", s.type);
    v("tier", s.tier);
    v("index", s.index);
}

}  // namespace Korvane
