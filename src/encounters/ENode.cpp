/*
 * Builds dialogue nodes and starts the battles that their choices lead to. The constructors and
 * factories set the text, flags and a default continuation, after which the caller adds pages and
 * choices. Reading moves a cursor stored in the node, so a node that has been read through does
 * not start again by itself. A battle start generates the hostile force, stores the battle
 * settings and raises the battle event, then returns no node.
 */
#include "encounters/ENode.h"

#include "core/MainControl.h"
#include "encounters/BattleGenerator.h"
#include "encounters/EChoice.h"
#include "encounters/EncManager.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/GameControl.h"

#include "platform/Random.h"

#include <utility>

namespace Korvane {

ENode::ENode() : callback(DefaultCallback()) {}

ENode::ENode(std::shared_ptr<engine::Sprite> i, std::int32_t pos, bool end, bool q)
    : icon(std::move(i)), iconPos(pos), callback(DefaultCallback()), encEndNode(end), isQuest(q) {}

ENode::ENode(const std::string& text, std::shared_ptr<engine::Sprite> i, std::int32_t pos, bool end,
             bool q)
    : ENode(std::move(i), pos, end, q) {
    mainText.push_back(text);
}

// Delegates to the empty constructor, so the end and quest flags stay false and the default
// continuation is set.
ENode::ENode(const std::string& title, const std::string& text) : ENode() {
    titleText = title;
    showTitle = true;
    mainText.push_back(text);
}

// The function-local static is built on first use and lives until the program ends, so the
// returned reference stays valid.
const ENode::Callback& ENode::DefaultCallback() {
    static const Callback none = [] { return Ptr(); };
    return none;
}

ENode::Ptr ENode::End(const std::string& text, std::shared_ptr<engine::Sprite> i,
                      std::int32_t pos) {
    return std::make_shared<ENode>(text, std::move(i), pos, true, false);
}

ENode::Ptr ENode::End(std::shared_ptr<engine::Sprite> i, std::int32_t pos) {
    return std::make_shared<ENode>(std::move(i), pos, true, false);
}

ENode::Ptr ENode::QN(const std::string& text, std::shared_ptr<engine::Sprite> i, std::int32_t pos) {
    return std::make_shared<ENode>(text, std::move(i), pos, false, true);
}

ENode::Ptr ENode::QN(std::shared_ptr<engine::Sprite> i, std::int32_t pos) {
    return std::make_shared<ENode>(std::move(i), pos, false, true);
}

ENode::Ptr ENode::News(const std::string& title, const std::string& text) {
    return std::make_shared<ENode>(title, text);
}

void ENode::AddText(const std::string& text) {
    mainText.push_back(text);
}

// The choice is copied into the vector and the reference points at that copy. Another AddChoice
// may reallocate the vector, so finish with the reference before adding the next choice.
EChoice& ENode::AddChoice(const EChoice& c) {
    choiceList.push_back(c);
    return choiceList.back();
}

// The cursor stops at the page count, so further calls return empty text without moving it.
std::string ENode::GetText() {
    if (textIdx < static_cast<std::int32_t>(mainText.size())) return mainText[textIdx++];
    return "";
}

// A node without pages is done from the start, since 0 equals 0.
bool ENode::DoneDisplay() const {
    return textIdx == static_cast<std::int32_t>(mainText.size());
}

// ---- Battle start ---------------------------------------------------------------------------

std::vector<float> ENode::UnitTypeOddsCorrection(std::vector<float> list) {
    // Content lists mechs first and drones last; the generator indexes by unit type, drones
    // first. Working on a copy lets one list start any number of identical battles.
    if (list.size() < 4) list.resize(4, 0.0f);
    // Only the outer entries trade places. {5, 3, 2, 1} becomes {1, 3, 2, 5}, and the short list
    // {5, 3} is padded to {5, 3, 0, 0} and becomes {0, 3, 0, 5}.
    std::swap(list[0], list[3]);
    return list;
}

ENode::Ptr ENode::StartBattle(std::int32_t wonCBID, std::int32_t lostCBID, _Fac fac, float difMul,
                              const std::vector<float>& unitTypeOdds, std::int32_t envHasBuilding,
                              float surrender) {
    BattleGenerator::GenerateHostile(fac, difMul, UnitTypeOddsCorrection(unitTypeOdds));
    return _StartBattle(wonCBID, lostCBID, envHasBuilding, surrender);
}

ENode::Ptr ENode::StartBattle(std::int32_t wonCBID, std::int32_t lostCBID, std::int32_t fac,
                              float difMul, const std::vector<float>& unitTypeOdds,
                              std::int32_t envHasBuilding, float surrender) {
    BattleGenerator::GenerateHostile(fac, difMul, UnitTypeOddsCorrection(unitTypeOdds));
    return _StartBattle(wonCBID, lostCBID, envHasBuilding, surrender);
}

ENode::Ptr ENode::_StartBattle(std::int32_t wonCBID, std::int32_t lostCBID,
                               std::int32_t envHasBuilding, float surrender) {
    // These settings are stored before the battle event at the end, so its listeners already find
    // the surrender odds, environment and continuation ids in place.
    GameControl::baseSurrenderOdds = surrender;
    // The environment draw comes after the whole force generation.
    const bool withBuildings =
        envHasBuilding < 0 ? engine::Random::Value() > 0.5f : envHasBuilding != 0;
    BattleEnvDB::SetCurrentEnvB(withBuildings);
    MainControl::SetPosBattleCallback(wonCBID, lostCBID);
    EncManager::onBattleE.Raise();
    return nullptr;
}

}  // namespace Korvane
