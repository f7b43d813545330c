/*
 * Offers one randomly made candidate for a fee and adds them to the crew on acceptance.
 * GetFirstNode stores the candidate in the static newCrew, because the page's text and the later
 * HireCrew must concern the same person. Either answer empties that static again, so it holds
 * someone only while an offer is open.
 */
#include "encounters/ENC_Offer_Crew.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <algorithm>

namespace Korvane {

std::shared_ptr<KVCrew> ENC_Offer_Crew::newCrew;

KORVANE_REGISTER_RESET(ENC_Offer_Crew) {
    ENC_Offer_Crew::newCrew.reset();
}

bool ENC_Offer_Crew::CheckAvailability() {
    if (KVCrewManager::GetCrewCount() > 14) return false;
    // The answer is drawn by chance, so two calls in the same state can differ.
    return RandValue(KVCrewManager::NeedMoreCrew());
}

std::int32_t ENC_Offer_Crew::GetCost() {
    // The cap applies to the progress part before the base of 40 is added. Progress 100 gives 33 +
    // 40 = 73, and from 240 on the fee stays at 120.
    return std::min(80,
                    KVMath::RoundHalfEven(static_cast<float>(MainControl::GetProgress()) / 3.0f)) +
           40;
}

Encounter::NodePtr ENC_Offer_Crew::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // The last argument is true half the time, whereas ENC_NewCrew_Faction always passes true.
    newCrew = std::make_shared<KVCrew>(-1, -1, RandValue(0.5f));
    const bool female = newCrew->sex == 1;
    const std::string his = female ? "her" : "his";
    const std::string he = female ? "she" : "he";
    if (GetOption(2) == 0)
        text =
            "You have found a potential crew member that works for the local security "
            "forces. However, you will have to pay for " +
            his + " current contract's severance fee to secure " + his + " service.";
    else
        text = "An out of work mecenary has offered you " + his +
               " service. However, you will have to pay a fee for before " + he +
               " can join your squad.  ";
    text += "\n\nHire the new crew? ";
    auto node = ENode::End(text);
    node->AddChoice(EChoice::Cond("Yes", 1, GetCost())).callback = [] { return HireCrew(); };
    node->AddChoice(EChoice("No")).callback = [] {
        newCrew.reset();
        return NodePtr();
    };
    return node;
}

Encounter::NodePtr ENC_Offer_Crew::HireCrew() {
    // Checked before paying, so no credits are spent when there is nobody to hire.
    if (!newCrew) {
        engine::Log::Warning("crew offer: no candidate to hire");
        return nullptr;
    }
    RscControl::SpendCredits(GetCost());
    // The local copy keeps the candidate alive once the static is emptied, for both AddCrew and
    // the welcome page.
    const auto crew = newCrew;
    newCrew.reset();
    KVCrewManager::AddCrew(crew);
    return ENode::End(Korvane_UI::UIText::WrapTextGain(crew->name) +
                      " has joined your squad and is currently waiting for your assignment.");
}

}  // namespace Korvane
