/*
 * Runs the convoy attack as a small tree of pages. The first page finds the engaged point and
 * keeps its faction; stepping in leads either straight to battle or to a bribe offer, and refusing
 * the bribe leads to battle or to the pirates' retreat. Resolve settles the point that Engagement
 * remembers, and does nothing once that point is no longer engaged. Gains for both sides are built
 * in Reward, which Thanks calls with the convoy's wording.
 */
#include "encounters/ENC_Hostile_Engaged.h"

#include "core/KVAchievement.h"
#include "encounters/BattleGenerator.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENC_Hostile.h"
#include "encounters/ENode.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

#include "platform/Log.h"
#include "platform/Object.h"

#include <glm/geometric.hpp>

#include <memory>

namespace Korvane {

SMFloatingObject* ENC_Hostile_Engaged::FindEngagement() {
    // The ship's own object, or the point it is engaged at; the chain is one step long, the
    // bound keeps a damaged one from looping.
    SMFloatingObject* here = SMControl::GetCurrentSMFObject();
    // If the ship's own object is not engaged but the point it refers to is, step 0 moves to that
    // point and the loop ends there. A missing link also ends it, and the search below takes over.
    for (int step = 0; here && !here->IsEngaged() && step < 4; ++step) here = here->GetEngagedObj();
    if (here && here->IsEngaged()) return here;

    SMFloatingObject* nearest = nullptr;
    const engine::Transform* ship = SMControl::GetPlayerT();
    float best = 0.0f;
    for (const auto& ref : SMControl::GetDistressList()) {
        SMFloatingObject* point = ref.Get();
        // Points a battle hides still count: a won battle settles its engagement.
        if (!point || !point->IsEngaged()) continue;
        // Without a ship transform every distance is 0, so the first engaged point in the list is
        // kept, because 0 < 0 is false. With distances 5, 3 and 3 the second point wins, and the
        // equal third does not replace it.
        const float d = ship ? glm::distance(point->GetPos(), ship->Position()) : 0.0f;
        // The test for no nearest yet has to come first: best starts at 0, so no distance could
        // beat it and no point would ever be taken.
        if (!nearest || d < best) nearest = point, best = d;
    }
    if (!nearest) engine::Log::Info("error!?");
    return nearest;
}

SMFloatingObject* ENC_Hostile_Engaged::Engagement() {
    // The flag records that a search was made, not that it succeeded, so a search without a result
    // is neither repeated nor logged again. An object that never showed its first page still has
    // it false, and BattleWon then searches through Resolve.
    if (!looked_) {
        looked_ = true;
        point_ = FindEngagement();
    }
    return point_.Get();
}

void ENC_Hostile_Engaged::Resolve(bool sideWithCivilian, bool civillianRan) {
    SMFloatingObject* point = Engagement();
    // Settled once: a point that has been settled or timed out meanwhile is left alone.
    if (!point || !point->IsEngaged()) return;
    point->ResolveEngagement(sideWithCivilian, civillianRan);
}

Encounter::NodePtr ENC_Hostile_Engaged::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // Cleared so that opening the same encounter object again looks for the present engagement
    // instead of returning the remembered one.
    looked_ = false;
    SMFloatingObject* point = Engagement();
    // The pirates' own faction, as the point carries it.
    fac_ = point ? point->fac : BattleGenerator::GetFactionIdx(_Fac::Rand);
    auto node = std::make_shared<ENode>(
        std::string("A group of pirates is attacking a civilian convoy. ") +
            (RandValue(0.7f) ? "The civilian convoy is in total disarray and about to be "
                               "overwhelmed."
                             : "The civilian convoy has managed to hold its ground, so far..."),
        nullptr, 0, false, false);
    // Offered only with a point in hand, since every branch behind it ends in settling that point
    // or in fighting its faction.
    if (point) node->AddChoice(EChoice("Intervene")).callback = [this] { return Intervene(); };
    node->AddChoice(EChoice("Leave"));
    return node;
}

Encounter::NodePtr ENC_Hostile_Engaged::Intervene() {
    if (RandValue(0.7f))
        return Attacked(
            "The pirates have seen you coming and know exactly what you are here for. They break "
            "off from the convoy and turn their guns on you.\n\nPrepare for battle!");
    auto node = std::make_shared<ENode>(
        std::string("The pirates detected your presence. ") +
            "They are making you an offer. Stay out of the battle and they will give you some "
            "share of the spoilt." +
            "\n\nAccept the offer?",
        nullptr, 0, false, false);
    node->AddChoice(EChoice("Yes")).callback = [this] {
        // The engagement is settled as soon as the bribe is accepted, while the share is drawn
        // only when the watching page's callback runs.
        Resolve(false, false);
        auto watch = std::make_shared<ENode>(
            "You hold your position and watch the pirates close in on the convoy. Alone and "
            "outgunned, the civilians soon give up the fight.",
            nullptr, 0, false, false);
        watch->callback = [] {
            return Reward(
                "The pirate looted what they can and stayed true to their words, they have shared "
                "some of them with you.");
        };
        return watch;
    };
    node->AddChoice(EChoice("No")).callback = [this] { return Refused(); };
    return node;
}

Encounter::NodePtr ENC_Hostile_Engaged::Refused() {
    if (RandValue(0.5f))
        return Attacked(
            "Having failed to win you over, the pirates leave the convoy be and come straight "
            "for you.\n\nPrepare for battle!");
    // No battle takes place on this branch, so BattleWon will not run and the engagement has to be
    // settled here.
    Resolve(true, false);
    return Thanks(std::string("Sensing that this is not an easy battle, the pirates turn tail and "
                              "run. ") +
                  "The civilians are grateful for you to intervene. ");
}

Encounter::NodePtr ENC_Hostile_Engaged::Attacked(const std::string& text) {
    auto node = std::make_shared<ENode>(text, nullptr, 0, false, false);
    // A local copy lets the callback carry the faction itself, without depending on this object or
    // on a later change of fac_.
    const std::int32_t fac = fac_;
    node->callback = [fac] { return ENC_Hostile::PirateBattle(fac); };
    return node;
}

Encounter::NodePtr ENC_Hostile_Engaged::BattleWon() {
    // The hook is called directly because ENC_Hostile::FleetDefeated acts on the fleet at the
    // current-hostile index, whereas this battle belongs to a distress point.
    KVAchievement::PirateDestroyed();
    // Settled before the roll, so the ending in which the convoy has fled and gives nothing still
    // closes the engagement.
    Resolve(true, false);
    if (RandValue(0.5f))
        return ENode::End(
            "As you turn your attention from the battle, you find that the civilian convoy has "
            "fleed the scene amid the chaos.");
    return Thanks("The rescued civilian convoy are grateful that you show up when you did. ");
}

Encounter::NodePtr ENC_Hostile_Engaged::Thanks(const std::string& text) {
    return Reward(text + "They have given you something as compensation for your effort.");
}

Encounter::NodePtr ENC_Hostile_Engaged::Reward(const std::string& text) {
    // Loot kinds: 0 credits, 1 parts, 2 supplies.
    const std::int32_t kind = GetOption(3);
    // Kind and amount are each drawn once and then used for both the sentence and the gain node,
    // so the page names what is handed over.
    const std::int32_t amount = ENC_Distress_Gain::RewardAmount(kind);
    return ENC_Distress_Gain::GainNode(
        text + "\n\nYou have gained " + ENC_Distress_Gain::GainText(kind, amount) + "!", kind,
        amount);
}

}  // namespace Korvane
