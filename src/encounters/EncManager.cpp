/*
 * Keeps the registry of encounters and decides which one opens and when. Init fills the registry
 * and sorts the ids into pools by kind flag. A pick turns a pool into a list of encounters, weighs
 * them by launch count and availability, and returns an id or -1. Launching records the encounter
 * type and id in shared static state before a node is shown, and the battle callback later reads
 * that state to find the encounter to continue. Init must therefore run before any pick or launch,
 * and whoever launches must leave that state correct.
 */
#include "encounters/EncManager.h"

#include "core/KVCrewManager.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "encounters/ENC_Civillian.h"
#include "encounters/ENC_Distress_Gain_Credits.h"
#include "encounters/ENC_Distress_Gain_Module.h"
#include "encounters/ENC_Distress_Gain_Parts.h"
#include "encounters/ENC_Distress_Gain_Supply.h"
#include "encounters/ENC_Distress_Hostage.h"
#include "encounters/ENC_Distress_RogueAIDrone.h"
#include "encounters/ENC_Distress_Station.h"
#include "encounters/ENC_Distress_StrandedShip.h"
#include "encounters/ENC_Distress_Trap.h"
#include "encounters/ENC_Distress_Trap_Ransom.h"
#include "encounters/ENC_Flavour_Distress1.h"
#include "encounters/ENC_Flavour_Distress2.h"
#include "encounters/ENC_Flavour_Distress3.h"
#include "encounters/ENC_Flavour_POI1.h"
#include "encounters/ENC_Flavour_POI2.h"
#include "encounters/ENC_Flavour_POI3.h"
#include "encounters/ENC_Flavour_POI4.h"
#include "encounters/ENC_Hostile_Attacked.h"
#include "encounters/ENC_Hostile_Counter.h"
#include "encounters/ENC_Hostile_Engaged.h"
#include "encounters/ENC_Hostile_Investigate.h"
#include "encounters/ENC_Hunted.h"
#include "encounters/ENC_Job.h"
#include "encounters/ENC_Location.h"
#include "encounters/ENC_Offer_Crew.h"
#include "encounters/ENC_Offer_Item.h"
#include "encounters/ENC_Offer_ItemSchematic.h"
#include "encounters/ENC_Offer_Mech.h"
#include "encounters/ENC_Offer_MechSchematic.h"
#include "encounters/ENC_Offer_Parts.h"
#include "encounters/ENC_Offer_Supplies.h"
#include "encounters/ENC_POI.h"
#include "encounters/ENC_POI_AbandonedBase.h"
#include "encounters/ENC_POI_BlackMarket.h"
#include "encounters/ENC_POI_Bounty.h"
#include "encounters/ENC_POI_Gain_Credits.h"
#include "encounters/ENC_POI_Gain_Module.h"
#include "encounters/ENC_POI_Gain_Parts.h"
#include "encounters/ENC_POI_Gain_Supply.h"
#include "encounters/ENC_POI_Refugee.h"
#include "encounters/ENC_POI_RestrictedArea.h"
#include "encounters/ENC_POI_WreckageSalvage.h"
#include "encounters/ENC_Rand_CrewModified.h"
#include "encounters/ENC_Rand_Crew_AddNew.h"
#include "encounters/ENC_Rand_Crew_Release.h"
#include "encounters/ENC_Rand_Crew_Request.h"
#include "encounters/ENC_Rand_LostCredits.h"
#include "encounters/ENC_Rand_LostPart.h"
#include "encounters/ENC_Rand_LostSupply.h"
#include "encounters/ENC_Rand_MechDamaged.h"
#include "encounters/ENC_Rand_MechModified.h"
#include "encounters/ENC_Rand_SponsorOffer_Crew.h"
#include "encounters/ENC_Rand_SponsorOffer_Mech.h"
#include "encounters/ENC_Rand_SponsorOffer_MechSchematic.h"
#include "encounters/ENC_Shop.h"
#include "encounters/ENC_TestReward.h"
#include "encounters/ENode.h"
#include "encounters/Encounter.h"
#include "quests/contracts/Quest_POISweep.h"
#include "quests/framework/QuestManager.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>

namespace Korvane {

std::vector<EncManager::EncPtr> EncManager::randEncList;
std::vector<EncManager::EncPtr> EncManager::locEncList;
std::vector<EncManager::EncPtr> EncManager::encList;
std::vector<std::int32_t> EncManager::randEncIDList;
std::vector<std::int32_t> EncManager::jobEncIDList;
std::vector<std::int32_t> EncManager::locEncIDList;
std::vector<std::int32_t> EncManager::poiEncIDList;
std::vector<std::int32_t> EncManager::civEncIDList;
std::vector<std::int32_t> EncManager::hosEncIDList;
std::vector<std::int32_t> EncManager::distressEncIDList;
// Guards the pools separately from init, because filling them twice would enter each id twice and
// so double its share of the draws.
bool EncManager::idListPopulated = false;
std::int32_t EncManager::currentCivilianSMObjIdx = 0;
std::int32_t EncManager::currentHostileSMObjIdx = 0;
// Starts at 3 when the program loads, whereas NewGame sets it to 0.
std::int32_t EncManager::lastRaidCounter = 3;
std::int32_t EncManager::civilianRaid = 0;
std::int32_t EncManager::pirateDestroyed = 0;
std::int32_t EncManager::spyAmbush = 0;
std::int32_t EncManager::spyCount = 0;
bool EncManager::init = false;
std::int32_t EncManager::hourSinceLastEnc = 0;
std::int32_t EncManager::encType = 0;
// -1 means that no registry encounter has been opened yet, and BattleCallback rejects it as out of
// range.
std::int32_t EncManager::currentEncID = -1;

namespace {
// The class name of each registry entry, for the start-up log.
std::vector<std::string> classNames;
}  // namespace

engine::Event<> EncManager::onBattleE;
engine::Event<> EncManager::onClearAllScreenE;
engine::Event<std::shared_ptr<KVShop>> EncManager::onShopE;
engine::Event<std::int32_t> EncManager::onCutsceneE;

// Returns the static state to its start values, which repeat the initialisers above and must be
// kept equal to them. A new static field needs a line here too, or its value survives the reset.
KORVANE_REGISTER_RESET(EncManager) {
    EncManager::onBattleE.Clear();
    EncManager::onClearAllScreenE.Clear();
    EncManager::onShopE.Clear();
    EncManager::onCutsceneE.Clear();
    EncManager::randEncList.clear();
    EncManager::locEncList.clear();
    EncManager::encList.clear();
    for (auto* pool :
         {&EncManager::randEncIDList, &EncManager::jobEncIDList, &EncManager::locEncIDList,
          &EncManager::poiEncIDList, &EncManager::civEncIDList, &EncManager::hosEncIDList,
          &EncManager::distressEncIDList})
        pool->clear();
    // This flag and init are cleared together. If only init were cleared, the next Init would
    // rebuild the registry but skip the pools, which were just emptied, and pool draws would find
    // nothing.
    EncManager::idListPopulated = false;
    EncManager::currentCivilianSMObjIdx = 0;
    EncManager::currentHostileSMObjIdx = 0;
    EncManager::lastRaidCounter = 3;
    EncManager::civilianRaid = 0;
    EncManager::pirateDestroyed = 0;
    EncManager::spyAmbush = 0;
    EncManager::spyCount = 0;
    EncManager::init = false;
    EncManager::hourSinceLastEnc = 0;
    EncManager::encType = 0;
    EncManager::currentEncID = -1;
    classNames.clear();
}

// ---- Registry and pools ---------------------------------------------------------------------

void EncManager::Register(EncPtr enc, const std::string& className) {
    // The size before the push is the index this encounter is about to get. A mismatch is only
    // logged and the encounter is still added. The two numbers have to agree because the pools
    // store list positions while GetEncounterID returns the encounter's own id, and
    // OnNormalEncounter uses that id as a position again.
    if (enc->GetID() != static_cast<std::int32_t>(encList.size()))
        engine::Log::Error("encounter registry: " + className + " has id " +
                           std::to_string(enc->GetID()) + " but is registered at " +
                           std::to_string(encList.size()));
    encList.push_back(std::move(enc));
    // Pushed in step with encList, so the same index gives an encounter and its class name.
    classNames.push_back(className);
}

// The registry is built on the first call only, so later calls keep the same encounter objects and
// their launch counts unless newGame is set.
void EncManager::Init(bool newGame) {
    if (!init) {
        init = true;
        encList.clear();
        classNames.clear();
        // The list index is the encounter id, which saves and the star map use; each class
        // states its own and must be registered at it.
        for (std::int32_t id = 0; id < 15; ++id)
            Register(std::make_shared<ENC_Job>(id, id), "ENC_Job");
        // The fifteen jobs above take ids 0 to 14, so this one lands on 15. From here on the order
        // of the lines decides the ids: moving, inserting or removing a line shifts those after
        // it.
        Register(std::make_shared<ENC_POI>(), "ENC_POI");
        Register(std::make_shared<ENC_Location>(), "ENC_Location");
        Register(std::make_shared<ENC_Civillian>(), "ENC_Civillian");
        Register(std::make_shared<ENC_Hunted>(), "ENC_Hunted");
        Register(std::make_shared<ENC_Hostile_Investigate>(), "ENC_Hostile_Investigate");
        Register(std::make_shared<ENC_Hostile_Counter>(), "ENC_Hostile_Counter");
        Register(std::make_shared<ENC_Hostile_Attacked>(), "ENC_Hostile_Attacked");
        Register(std::make_shared<ENC_Hostile_Engaged>(), "ENC_Hostile_Engaged");
        Register(std::make_shared<ENC_Flavour_POI1>(), "ENC_Flavour_POI1");
        Register(std::make_shared<ENC_Flavour_POI2>(), "ENC_Flavour_POI2");
        Register(std::make_shared<ENC_Flavour_POI3>(), "ENC_Flavour_POI3");
        Register(std::make_shared<ENC_Flavour_POI4>(), "ENC_Flavour_POI4");
        Register(std::make_shared<ENC_Flavour_Distress1>(), "ENC_Flavour_Distress1");
        Register(std::make_shared<ENC_Flavour_Distress2>(), "ENC_Flavour_Distress2");
        Register(std::make_shared<ENC_Flavour_Distress3>(), "ENC_Flavour_Distress3");
        Register(std::make_shared<ENC_Offer_Parts>(), "ENC_Offer_Parts");
        Register(std::make_shared<ENC_Offer_Supplies>(), "ENC_Offer_Supplies");
        Register(std::make_shared<ENC_Offer_Item>(), "ENC_Offer_Item");
        Register(std::make_shared<ENC_Offer_ItemSchematic>(), "ENC_Offer_ItemSchematic");
        Register(std::make_shared<ENC_Offer_Mech>(), "ENC_Offer_Mech");
        Register(std::make_shared<ENC_Offer_MechSchematic>(), "ENC_Offer_MechSchematic");
        Register(std::make_shared<ENC_Offer_Crew>(), "ENC_Offer_Crew");
        // Position 37, the number ENC_Shop states in its ContentClass argument.
        Register(std::make_shared<ENC_Shop>(), "ENC_Shop");
        Register(std::make_shared<ENC_Distress_Gain_Credits>(), "ENC_Distress_Gain_Credits");
        Register(std::make_shared<ENC_Distress_Gain_Parts>(), "ENC_Distress_Gain_Parts");
        Register(std::make_shared<ENC_Distress_Gain_Supply>(), "ENC_Distress_Gain_Supply");
        Register(std::make_shared<ENC_Distress_Gain_Module>(), "ENC_Distress_Gain_Module");
        Register(std::make_shared<ENC_Distress_Trap>(), "ENC_Distress_Trap");
        Register(std::make_shared<ENC_Distress_Trap_Ransom>(), "ENC_Distress_Trap_Ransom");
        Register(std::make_shared<ENC_Distress_StrandedShip>(), "ENC_Distress_StrandedShip");
        Register(std::make_shared<ENC_Distress_Station>(), "ENC_Distress_Station");
        Register(std::make_shared<ENC_Distress_Hostage>(), "ENC_Distress_Hostage");
        Register(std::make_shared<ENC_Distress_RogueAIDrone>(), "ENC_Distress_RogueAIDrone");
        Register(std::make_shared<ENC_POI_Gain_Credits>(), "ENC_POI_Gain_Credits");
        Register(std::make_shared<ENC_POI_Gain_Parts>(), "ENC_POI_Gain_Parts");
        Register(std::make_shared<ENC_POI_Gain_Supply>(), "ENC_POI_Gain_Supply");
        Register(std::make_shared<ENC_POI_Gain_Module>(), "ENC_POI_Gain_Module");
        Register(std::make_shared<ENC_POI_Bounty>(), "ENC_POI_Bounty");
        Register(std::make_shared<ENC_POI_Refugee>(), "ENC_POI_Refugee");
        Register(std::make_shared<ENC_POI_WreckageSalvage>(), "ENC_POI_WreckageSalvage");
        Register(std::make_shared<ENC_POI_RestrictedArea>(), "ENC_POI_RestrictedArea");
        Register(std::make_shared<ENC_POI_AbandonedBase>(), "ENC_POI_AbandonedBase");
        Register(std::make_shared<ENC_POI_BlackMarket>(), "ENC_POI_BlackMarket");
        Register(std::make_shared<ENC_Rand_LostPart>(), "ENC_Rand_LostPart");
        Register(std::make_shared<ENC_Rand_LostSupply>(), "ENC_Rand_LostSupply");
        Register(std::make_shared<ENC_Rand_LostCredits>(), "ENC_Rand_LostCredits");
        Register(std::make_shared<ENC_Rand_MechDamaged>(), "ENC_Rand_MechDamaged");
        Register(std::make_shared<ENC_Rand_MechModified>(), "ENC_Rand_MechModified");
        Register(std::make_shared<ENC_Rand_SponsorOffer_Mech>(), "ENC_Rand_SponsorOffer_Mech");
        // Position 64, again equal to the number in the class's own declaration. The priority
        // schematic offer looks the encounter up by this ID.
        Register(std::make_shared<ENC_Rand_SponsorOffer_MechSchematic>(),
                 "ENC_Rand_SponsorOffer_MechSchematic");
        Register(std::make_shared<ENC_Rand_SponsorOffer_Crew>(), "ENC_Rand_SponsorOffer_Crew");
        Register(std::make_shared<ENC_Rand_CrewModified>(), "ENC_Rand_CrewModified");
        Register(std::make_shared<ENC_Rand_Crew_AddNew>(), "ENC_Rand_Crew_AddNew");
        Register(std::make_shared<ENC_Rand_Crew_Request>(), "ENC_Rand_Crew_Request");
        Register(std::make_shared<ENC_Rand_Crew_Release>(), "ENC_Rand_Crew_Release");
        // The last position is 70. A new encounter goes after this line with the next number,
        // which leaves the existing ids as they are.
        Register(std::make_shared<ENC_TestReward>(), "ENC_TestReward");
        // Must follow the last registration, because the pools are filled once and an encounter
        // added later would be in none of them.
        PopulateEncIDList();
    }
    // Stands outside the first-call block so that a second new game in the same run also clears
    // the counts. Without newGame the counts are left alone.
    if (newGame) ResetEncCount();
}

// Files each id under the kinds its encounter's flags name. The tests are independent, so an
// encounter with two flags enters two pools and one without flags enters none.
void EncManager::PopulateEncIDList() {
    if (idListPopulated) return;
    idListPopulated = true;
    for (std::size_t i = 0; i < encList.size(); ++i) {
        const Encounter& enc = *encList[i];
        const auto id = static_cast<std::int32_t>(i);
        if (enc.eRandom) randEncIDList.push_back(id);
        if (enc.eJob) jobEncIDList.push_back(id);
        if (enc.eLocation) locEncIDList.push_back(id);
        if (enc.eInterest) poiEncIDList.push_back(id);
        if (enc.eCivilian) civEncIDList.push_back(id);
        if (enc.eHostile) hosEncIDList.push_back(id);
        if (enc.eDistress) distressEncIDList.push_back(id);
        const bool flagged = enc.eRandom || enc.eJob || enc.eLocation || enc.eInterest ||
                             enc.eCivilian || enc.eHostile || enc.eDistress;
        // An encounter without flags can still be opened by its id, so this is a log note and not
        // an error. Ids 0 to 3 are left out of the note.
        if (!flagged && id >= 4)
            engine::Log::Info("enc available type not specified " + std::to_string(id) + "   " +
                              (i < classNames.size() ? classNames[i] : std::string()));
    }
}

void EncManager::NewGame() {
    // A negative start makes a quiet period, since the hourly chance is not above zero until the
    // counter is. From -25, for example, 25 hours bring it to 0 and the 26th gives the first
    // chance of 0.025.
    hourSinceLastEnc = engine::Random::Range(-30, -20);
    ResetEncCount();
    lastRaidCounter = 0;
    civilianRaid = 0;
    pirateDestroyed = 0;
}

// Equal counts give equal weights to the available encounters, so the picks start out even again.
// It acts on the registered encounters, so it does nothing before Init.
void EncManager::ResetEncCount() {
    for (const EncPtr& enc : encList) enc->SetCount(0);
}

// ---- Hourly step and picks ------------------------------------------------------------------

void EncManager::NewHour() {
    // Counted before the check below, so hours also build up while random encounters are switched
    // off and the chance is already higher when they are switched on again.
    hourSinceLastEnc += 1;
    if (!MainControl::enableRandEnc) return;
    // At a counter of 10 the chance is 0.25, and at 40 the threshold reaches 1. At zero or below
    // the comparison fails for any draw from 0 up.
    if (!(engine::Random::Value() < static_cast<float>(hourSinceLastEnc) * 0.025f)) return;
    engine::Log::Info("Random encounter after " + std::to_string(hourSinceLastEnc) + " hours");
    // Returns before the counter is set back, so the next hour rolls again with a slightly higher
    // chance.
    if (QuestManager::LaunchFloatingEnc()) return;
    // Set back before the pick, so a new quiet period starts even if no encounter turns out to be
    // available.
    hourSinceLastEnc = engine::Random::Range(-35, -20);
    std::int32_t idx = PriorityRandEncounter();
    // A negative result means either that no priority offer was drawn or that the drawn offer has
    // no available encounter. Both cases fall back to the general random pool.
    if (idx < 0) idx = GetRandomRandEncIdx();
    if (idx < 0) return;
    OnNormalEncounter(idx);
}

std::int32_t EncManager::PriorityRandEncounter() {
    // Each draw is compared with its threshold before the next is drawn.
    const bool crew = engine::Random::Value() > KVCrewManager::NeedMoreCrew();
    const bool mech = engine::Random::Value() > KVUnitManager::NeedMoreMech();
    const bool schematic = engine::Random::Value() > KVUnitManager::NeedMoreMechSchematic();
    // A cleared flag gives weight 0 and drops that offer. With all three set the weights are 2, 3
    // and 1 out of 6, so the mech offer comes up half of the time. The order of the entries must
    // match the cases below.
    const std::vector<float> odds{crew ? 2.0f : 0.0f, mech ? 3.0f : 0.0f, schematic ? 1.0f : 0.0f};
    switch (MainControl::GetOption(odds)) {
        case 0:
            return GetAddCrewEncIdx();
        case 1:
            return GetAddMechEncIdx();
        case 2:
            return GetAddMechSEncIdx();
        default:
            return -1;
    }
}

// The weighted draw gives a position within this list, not an encounter id, so the result is
// translated through the chosen entry. A list drawn from a pool rarely has the same positions as
// the registry.
std::int32_t EncManager::GetEncounterID(const std::vector<EncPtr>& list) {
    const std::int32_t idx = MainControl::GetOption(GetEncounterWeights(list));
    if (idx < 0) return -1;
    return list[static_cast<std::size_t>(idx)]->GetID();
}

std::vector<float> EncManager::GetEncounterWeights(const std::vector<EncPtr>& list) {
    // Starting at 1 keeps the weights above zero when nothing has been launched yet: with all
    // counts 0, each available encounter weighs 1.25. Unavailable encounters also count towards
    // this maximum.
    float a = 1.0f;
    for (const EncPtr& enc : list) {
        const auto count = static_cast<float>(enc->GetCount());
        a = std::max(a, count * count);
    }
    std::vector<float> weights;
    weights.reserve(list.size());
    for (const EncPtr& enc : list) {
        const auto count = static_cast<float>(enc->GetCount());
        // For counts 0, 1 and 3 the maximum is 9 and the base 11.25, giving weights 11.25, 10.25
        // and 2.25. Since no squared count exceeds the maximum, an available encounter keeps at
        // least a quarter of it and never drops out just for being launched often. Squaring makes
        // the weight fall faster the more often an encounter has been launched.
        weights.push_back(enc->CheckAvailability() ? a * 1.25f - count * count : 0.0f);
    }
    return weights;
}

// Keeps the order of the ids and silently drops those outside the registry. A repeated id would
// appear twice and be weighed twice.
std::vector<EncManager::EncPtr> EncManager::GetEncListBasedOnIDList(
    const std::vector<std::int32_t>& ids) {
    std::vector<EncPtr> out;
    for (const std::int32_t id : ids)
        if (id >= 0 && id < static_cast<std::int32_t>(encList.size()))
            out.push_back(encList[static_cast<std::size_t>(id)]);
    return out;
}

std::int32_t EncManager::GetRandomRandEncIdx() {
    return GetEncounterID(GetEncListBasedOnIDList(randEncIDList));
}

std::int32_t EncManager::GetRandomJobEncIdx() {
    return GetEncounterID(GetEncListBasedOnIDList(jobEncIDList));
}

std::int32_t EncManager::GetRandomLocEncIdx() {
    // This draw comes before the weighted pick, which can itself give -1 when no location
    // encounter is available, so -1 overall comes up at least as often as this draw gives it.
    if (engine::Random::Value() < 0.5f) return -1;
    return GetEncounterID(GetEncListBasedOnIDList(locEncIDList));
}

std::int32_t EncManager::GetRandomCivEncIdx() {
    // The same even chance of no pick as for locations, followed by the weighted pick from the
    // civilian pool.
    if (engine::Random::Value() < 0.5f) return -1;
    return GetEncounterID(GetEncListBasedOnIDList(civEncIDList));
}

std::int32_t EncManager::GetRandomPOIEncIdx() {
    return GetEncounterID(GetEncListBasedOnIDList(poiEncIDList));
}

std::int32_t EncManager::GetRandomDistressEncIdx() {
    return GetEncounterID(GetEncListBasedOnIDList(distressEncIDList));
}

// Gives -1 without reading the hostile pool or using a random draw, so flagging an encounter as
// hostile is not enough to have it picked here.
std::int32_t EncManager::GetRandomHosEncIdx() {
    return -1;
}

// Takes its two candidates by class ID instead of from a pool. Their availability and launch
// counts still apply, so the one launched less often is favoured and the result is -1 if neither
// is available.
std::int32_t EncManager::GetAddCrewEncIdx() {
    return GetEncounterID(
        GetEncListBasedOnIDList({ENC_Rand_SponsorOffer_Crew::ID, ENC_Rand_Crew_AddNew::ID}));
}

// With a single candidate the weight only decides between this offer and -1, whatever its launch
// count.
std::int32_t EncManager::GetAddMechEncIdx() {
    return GetEncounterID(GetEncListBasedOnIDList({ENC_Rand_SponsorOffer_Mech::ID}));
}

// Depends on the schematic offer's own availability check, so once no unowned schematic is left
// for the current stage this gives -1 and NewHour turns to the general pool.
std::int32_t EncManager::GetAddMechSEncIdx() {
    return GetEncounterID(GetEncListBasedOnIDList({ENC_Rand_SponsorOffer_MechSchematic::ID}));
}

// ---- Launches, battle hand-back and end -----------------------------------------------------

void EncManager::OnNormalEncounter(std::int32_t idx) {
    // A rejected id returns before encType and currentEncID are touched, so the encounter in
    // progress stays recorded.
    if (idx < 0 || idx >= static_cast<std::int32_t>(encList.size())) {
        engine::Log::Warning("OnNormalEncounter: no registered encounter has id " +
                             std::to_string(idx) + "; nothing opens");
        return;
    }
    // Both values are stored before the first node is built, so whatever that call sets off,
    // including a battle, already finds this encounter as the one in progress.
    encType = 0;
    currentEncID = idx;
    OnEncounter(encList[static_cast<std::size_t>(idx)]->GetFirstNode("1"));
}

void EncManager::OnQuestEncounter(NodePtr node) {
    // Only the type is set here. The quest encounter's index must already be in currentEncID when
    // this is called, or the battle callback would look up the wrong one.
    encType = 2;
    OnEncounter(std::move(node));
}

void EncManager::OnEncounter(NodePtr node) {
    // The clock stops before the node is handed over, so no game hours pass and no further hourly
    // roll happens while the page is being opened.
    TimeControl::PauseGame();
    MainControl::LaunchEncounter(std::move(node));
}

// Returns false when there is nothing to show, whether the type is unknown, the encounter is not
// found or it has no follow-up for this result. The caller can tell from this that no page was
// opened.
bool EncManager::BattleCallback(std::int32_t callbackID) {
    Encounter* enc = nullptr;
    if (encType == 0) {
        if (currentEncID >= 0 && currentEncID < static_cast<std::int32_t>(encList.size()))
            enc = encList[static_cast<std::size_t>(currentEncID)].get();
    } else if (encType == 2) {
        // For a quest encounter currentEncID is an index among the quest's encounters, so it must
        // not be looked up in encList. A null result is caught below.
        enc = QuestManager::GetEncFromQuest(currentEncID);
    } else {
        return false;
    }
    if (!enc) {
        engine::Log::Warning("BattleCallback: no encounter " + std::to_string(currentEncID) +
                             " of type " + std::to_string(encType) + " to continue");
        return false;
    }
    NodePtr node = enc->BattleCallback(callbackID);
    if (!node) return false;
    // Goes through OnEncounter and not OnNormalEncounter, which would reset the type and start
    // over from the first node. Type and id stay as they are, so the follow-up page can start
    // another battle and return here again.
    OnEncounter(std::move(node));
    return true;
}

void EncManager::EndEncounter() {
    // Progress is recorded first, so the sweep contract is checked against the state after this
    // encounter.
    MainControl::EncounterComplete();
    Quest_POISweep::CheckCompletion();
}

bool EncManager::CanSpawnSpy() {
    if (KVCrewManager::HasSpy()) return false;
    // With no spies counted the chance is 0.2, and with one it is 0.05. From two on the threshold
    // is negative, -0.1 for two, so no further spy can appear until the count is lowered. The
    // method only answers; the caller has to raise the count through SpyCount.
    return engine::Random::Value() < 0.2f - 0.15f * static_cast<float>(spyCount);
}

}  // namespace Korvane
