#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include "platform/Ref.h"

#include <cstdint>
#include <string>

namespace Korvane {

class SMFloatingObject;

// Pirates attacking a civilian convoy, met at the engagement's distress point: intervene or
// leave. Intervening fights the pirates, or takes their bribe, or sees them run when refused;
// each settles the engagement once, for the convoy or for the pirates, and the convoy's thanks
// or the pirates' share is a gain paid when the player moves on from its page.
class ENC_Hostile_Engaged : public ContentClass<ENC_Hostile_Engaged, Encounter, 22> {
public:
    // "Intervene" or "Leave"; only "Leave" when no engagement can be found.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The engagement is settled for the convoy; its thanks, or it fled in the chaos.
    NodePtr BattleWon() override;

    // The engaged distress point the ship stands at (its current floating object, or the point
    // that object is engaged at); when that is none, the engaged point nearest to the ship; none
    // (logged) when the map holds no engagement.
    static SMFloatingObject* FindEngagement();

private:
    // The engagement of this encounter: found at its first page, or found again after a load.
    SMFloatingObject* Engagement();
    // Settles the engagement once: the convoy reappears and the pirates are defeated, or the
    // other way round.
    void Resolve(bool sideWithCivilian, bool civillianRan);

    NodePtr Intervene();
    NodePtr Refused();
    // A page that ends with the pirates turning on the company; leaving it starts the battle.
    NodePtr Attacked(const std::string& text);
    // The convoy's thanks, and the gain page with one of credits, parts or supplies.
    static NodePtr Thanks(const std::string& text);
    static NodePtr Reward(const std::string& text);

    engine::Ref<SMFloatingObject> point_;
    bool looked_ = false;
    std::int32_t fac_ = 0;
};

}  // namespace Korvane
