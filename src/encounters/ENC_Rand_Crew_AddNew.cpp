/*
 * Offers three ready-made candidates and hires the one picked. GetFirstNode draws three different
 * types and lets BuildChoice turn each into a choice that carries its own candidate; the callback
 * then adds that candidate to the crew.
 */
#include "encounters/ENC_Rand_Crew_AddNew.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "encounters/ENode.h"
#include "presentation/UIText.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// The size limit comes first, so at 13 members or more no chance is drawn. Below that,
// NeedMoreCrew serves as the chance.
bool ENC_Rand_Crew_AddNew::CheckAvailability() {
    if (KVCrewManager::GetCrewCount() > 12) return false;
    return RandValue(KVCrewManager::NeedMoreCrew());
}

Encounter::NodePtr ENC_Rand_Crew_AddNew::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = std::make_shared<ENode>(
        "An old acquaintance of yours is downsizing his crew, and he has asked you to take one "
        "of them on board your ship.\n\nYou have been given following choice.",
        nullptr, 0, false, false);
    std::vector<CrewType> types{CrewType::Navigation, CrewType::Combat, CrewType::Logistic,
                                CrewType::Engineering};
    // Each drawn type is erased, so the draws run over 4, 3 and 2 entries and one type stays out.
    // Drawing index 1 first takes Combat and leaves Navigation, Logistic and Engineering.
    for (int i = 0; i < 3; ++i) {
        const auto at =
            static_cast<std::size_t>(RandRange(0, static_cast<std::int32_t>(types.size())));
        node->AddChoice(BuildChoice(types[at]));
        types.erase(types.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return node;
}

EChoice ENC_Rand_Crew_AddNew::BuildChoice(CrewType type) {
    // The candidate is made before the choice is picked, because the label needs the name. The
    // callback shares the same object, so the member hired is the one shown.
    auto crew = std::make_shared<KVCrew>(-1, static_cast<std::int32_t>(type), false);
    std::string tag;
    switch (type) {
        case CrewType::Navigation:
            tag = " <I>(Navigation)</I>";
            break;
        case CrewType::Combat:
            tag = " <I>(Combat)</I>";
            break;
        case CrewType::Logistic:
            tag = " <I>(Logistic)</I>";
            break;
        case CrewType::Engineering:
            tag = " <I>(Engineering)</I>";
            break;
    }
    EChoice choice(crew->name + tag);
    choice.callback = [crew] {
        KVCrewManager::AddCrew(crew);
        return ENode::End(Korvane_UI::UIText::WrapTextGain(crew->name) +
                          " has joined your squad and is currently waiting for further "
                          "assignment.");
    };
    return choice;
}

}  // namespace Korvane
