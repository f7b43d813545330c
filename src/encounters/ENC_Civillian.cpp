/*
 * Runs the meeting with a civilian convoy, from the scan through the raid to its consequences.
 * GetFirstNode rolls one resistance and the callbacks carry it by value to BattleNode, with Raid
 * in between when the crew numbers three or more, so the verdict shown and the battle fought
 * agree. BattleWon and BattleLost both end in Repercussion, which works on raid counters that
 * EncManager keeps from one convoy to the next.
 */
#include "encounters/ENC_Civillian.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/MainControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "presentation/UIText.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "tactics/battle/GameControl.h"

#include <algorithm>
#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_Civillian::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // Convoys arm themselves as the war goes on; early on they are all easy prey.
    const float stage = static_cast<float>(MainControl::GetProgressStage(true));
    // A stage of 4 or less always ends at the floor of 0.2. Stage 10 draws up to 0.5, and from
    // stage 12 the cap of 0.6 comes into reach.
    const float resistance = std::clamp(RandRange(0.0f, stage * 0.05f), 0.2f, 0.6f);

    std::string verdict;
    if (resistance < 0.35f)
        verdict = "Scan indicates that they are ill-equipped for an attack.";
    else if (resistance < 0.5f)
        verdict = "Scan indicates that they are moderately equipped for an attack.";
    else
        verdict = "Scan indicates that they are well-equipped for an attack.";

    auto node = std::make_shared<ENode>("This is just an ordinary civilian convoy.\n\n" + verdict,
                                        nullptr, 0, false, false);
    // Encounters live for the whole program run in the registry.
    node->AddChoice(EChoice("Attack")).callback = [this, resistance] {
        // A small crew has nobody left to object.
        if (KVCrewManager::GetCrewCount() < 3) return BattleNode(resistance);
        return Raid(resistance);
    };
    node->AddChoice(EChoice("Leave it")).callback = ENode::DefaultCallback();
    return node;
}

Encounter::NodePtr ENC_Civillian::Raid(float resistance) {
    auto node = std::make_shared<ENode>(
        std::string("Some of your crew looks a bit hesitant about your decision to attack a "
                    "civilian convoy unprovoked. ") +
            "But they carry out your order none the less.",
        nullptr, 0, false, false);
    // This node has no choices; its own callback leads on to the battle.
    node->callback = [this, resistance] { return BattleNode(resistance); };
    return node;
}

Encounter::NodePtr ENC_Civillian::BattleNode(float resistance) {
    GameControl::raidingCivilian = true;
    // Weak convoys field drones only; better armed ones add mechs and give up less readily.
    const float mech = std::max(0.0f, (resistance - 0.3f) * 2.0f);
    // At resistance 0.2 the mech weight is 0 and the last argument 0.5; at 0.6 they are 0.6 and
    // 0.1.
    return ENode::StartBattle(0, 1, _Fac::Rand, resistance, {mech, 0.0f, 0.0f, 1.0f}, -1,
                              0.7f - resistance);
}

Encounter::NodePtr ENC_Civillian::BattleWon() {
    // The repercussion is judged on the raids won before this one.
    NodePtr node = Repercussion(true, nullptr);
    EncManager::CivilianRaid();
    // Ties round to the even number: a win worth 10 costs 8 (from 7.5), one worth 6 costs 4 (from
    // 4.5).
    const std::int32_t loss = KVMath::RoundHalfEven(0.75f * MainControl::GetBattleWonProgress());
    MainControl::GainProgress(static_cast<float>(-loss));
    // After a resume the stored index may no longer name a convoy; then there is none to remove.
    if (SMFloatingObject* convoy = GetObject()) convoy->Destroyed();
    return node;
}

Encounter::NodePtr ENC_Civillian::BattleLost() {
    // A lost raid is not counted, costs no progress and leaves the convoy in place, but it can
    // still bring a hunter.
    return Repercussion(false, nullptr);
}

Encounter::NodePtr ENC_Civillian::Repercussion(bool targetDestroyed, NodePtr node) {
    // Up to 3 counted raids nothing happens, and lastRaidCounter does not move either.
    if (EncManager::civilianRaid <= 3) return node;
    // The argument grows by 0.15 with each step of the counter: 0 at 0, 0.45 at 3 and above 1 from
    // 7 on.
    if (RandValue(static_cast<float>(EncManager::lastRaidCounter) * 0.15f)) {
        // Losing a crew member needs a won raid and at least three crew. If that does not come
        // about, a hunter is tried instead; while one is already out, the counter simply climbs
        // on.
        if (targetDestroyed && KVCrewManager::GetCrewCount() > 2 && RandValue(0.3f)) {
            node = LostCrew();
            // The increment at the end turns -1 into 0, so the count starts afresh with the next
            // raid.
            EncManager::lastRaidCounter = -1;
        } else if (!SMControl::HasHunter()) {
            node = SpawnHunter();
            EncManager::lastRaidCounter = -1;
        }
    }
    EncManager::lastRaidCounter += 1;
    return node;
}

Encounter::NodePtr ENC_Civillian::LostCrew() {
    const CrewPtr crew = KVCrewManager::GetRandomCrew();
    // With nobody to pick there is no node, yet Repercussion still restarts its counter.
    if (!crew) return nullptr;
    KVCrewManager::RemoveCrew(crew);
    // The crew pointer is held past the removal because the text still needs the member's sex and
    // name.
    return ENode::End(
        std::string("A member of your crew has decided that your habit of raiding civilian is not "
                    "what to ") +
        (crew->sex != 0 ? "her" : "his") + " taste and quit.\n\n" +
        Korvane_UI::UIText::HighlightText(crew->name) + " has resigned from the squad.");
}

Encounter::NodePtr ENC_Civillian::SpawnHunter() {
    // The same pick indexes this table and becomes hunterFac, so the order must follow _Fac;
    // Syndicate, number 3, is left out.
    static const char* const kNames[] = {"Federation", "Alliance", "TradeUnion"};
    const std::int32_t pick = GetOption(3);
    SMControl::hunterFac = pick;  // Federation 0, Alliance 1, TradeUnion 2
    // Comes after hunterFac is set, so that the faction named in the text is already in place when
    // the squadron spawns.
    SMControl::SpawnHunter();
    return ENode::End(
        std::string("Your raids on civilian convoy have prompted a response from the ") +
        kNames[pick] + ". " + "They are sending a hunter squadron to take you down.");
}

SMFloatingObject* ENC_Civillian::GetObject() {
    return SMControl::GetCivilian(EncManager::currentCivilianSMObjIdx);
}

}  // namespace Korvane
