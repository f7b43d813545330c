/*
 * Builds a two-page offer: for 30 credits a random crew member gains 5 points in each of two
 * skills. GetFirstNode shows the price and hands "Yes" to Accept, which picks the member, pays,
 * draws the skills and reports them. The member is unknown until then, so the offer page names
 * nobody.
 */
#include "encounters/ENC_Rand_CrewModified.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"

#include "platform/Log.h"

namespace Korvane {

namespace {

using Skill = ENC_Rand_CrewModified::Skill;

// Draws 0 to 2 give a company with its description; any other draw falls back to the sponsor's
// name. The result is the start of the offer sentence.
std::string Company() {
    switch (Encounter::GetOption(5)) {
        case 0:
            return "Psi Cybernetics, a reknown company in human augmentation, ";
        case 1:
            return "Taka Genetics, a reknown company in human augmentation,";
        case 2:
            return "Wu-Xian Biotics, a reknown company in human augmentation,";
        default:
            return MainControl::GetSponsorName();
    }
}

// Changes the member in place. A new skill needs a case here and in SkillWord, and a wider draw in
// Accept.
void Raise(KVCrew& crew, Skill skill) {
    switch (skill) {
        case Skill::Navigation:
            crew.navigation += 5;
            break;
        case Skill::Logistic:
            crew.logistic += 5;
            break;
        case Skill::Engineering:
            crew.engineering += 5;
            break;
        case Skill::Combat:
            crew.combat += 5;
            break;
    }
}

}  // namespace

std::string ENC_Rand_CrewModified::SkillWord(Skill skill) {
    switch (skill) {
        case Skill::Navigation:
            return "navigation";
        case Skill::Logistic:
            return "logistic";
        case Skill::Engineering:
            return "engineering";
        case Skill::Combat:
            return "combat";
    }
    // Reached only by a value outside the enum.
    return "";
}

bool ENC_Rand_CrewModified::CheckAvailability() {
    return KVCrewManager::GetCrewCount() > 0;
}

Encounter::NodePtr ENC_Rand_CrewModified::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node =
        ENode::End(Company() + " is offering to install an enchancement mod on one of your crew. " +
                   "The mod would improve the performance of your crew, but it does not come for "
                   "free.\n\nAgree to the deal?");
    // The 30 here and the 30 spent in Accept are separate literals and must change together.
    node->AddChoice(EChoice::Cond("Yes", 1, 30)).callback = [] { return Accept(); };
    node->AddChoice(EChoice("No")).callback = ENode::DefaultCallback();
    return node;
}

Encounter::NodePtr ENC_Rand_CrewModified::Accept() {
    const auto crew = KVCrewManager::GetRandomCrew();
    // Leaving before the payment means that no credits go when nobody can be enhanced.
    if (!crew) {
        engine::Log::Warning("crew enhancement: no crew member to work on");
        return nullptr;
    }
    RscControl::SpendCredits(30);
    // Equal draws move the first skill on by one, wrapping at the end: 3 and 3 become 0 and 3, so
    // navigation and combat rise.
    std::int32_t a = GetOption(4);
    const std::int32_t b = GetOption(4);
    // Never the same skill twice.
    if (a == b) a = (a + 1) % 4;
    const auto skillA = static_cast<Skill>(a);
    const auto skillB = static_cast<Skill>(b);
    Raise(*crew, skillA);
    Raise(*crew, skillB);
    using Korvane_UI::UIText;
    return ENode::End("The enchancement mod has been installed on " +
                      UIText::WrapTextGain(crew->name) + " and is working great.\n\n" + "Both " +
                      crew->name + "'s " + UIText::WrapTextGain(SkillWord(skillA)) + " and " +
                      UIText::WrapTextGain(SkillWord(skillB)) + " have been increased by 5.");
}

}  // namespace Korvane
