/*
 * Builds the choices of a node. A plain choice starts with ENode's default callback and a check
 * that passes; both Cond factories start from such a choice and tag its label, and the resource
 * one also replaces the check. Neither sets a callback, so a cost is only spent if the caller
 * assigns one that does it.
 */
#include "encounters/EChoice.h"

#include "core/RscControl.h"
#include "encounters/ENode.h"

namespace Korvane {

EChoice::EChoice(const std::string& txt)
    : text(txt), callback(ENode::DefaultCallback()), check(DefaultCheck()) {}

const EChoice::Check& EChoice::DefaultCheck() {
    // Built on the first call, so it is ready even for a choice made during static initialisation.
    static const Check always = [] { return true; };
    return always;
}

EChoice EChoice::Cond(const std::string& txt, std::int32_t rscType, std::int32_t rscReq) {
    EChoice choice(txt);
    if (rscType < 0 || rscReq <= 0) return choice;
    const char* unit = rscType == 0   ? "supplies"
                       : rscType == 1 ? "credits"
                       : rscType == 2 ? "parts"
                                      : "";
    // A requirement of 10 with type 1 puts [10-credits] in bold before the text.
    choice.text = "<B>[" + std::to_string(rscReq) + "-" + unit + "]</B> " + txt;
    switch (rscType) {
        case 0:
            // rscReq is captured by value because the check outlives this call.
            choice.check = [rscReq] { return RscControl::GetSupplies() >= rscReq; };
            break;
        case 1:
            choice.check = [rscReq] { return RscControl::GetCredits() >= rscReq; };
            break;
        case 2:
            choice.check = [rscReq] { return RscControl::GetParts() >= rscReq; };
            break;
        default:
            break;  // an unknown resource gates nothing
    }
    return choice;
}

EChoice EChoice::Cond(const std::string& txt, _CrewAssignment type) {
    EChoice choice(txt);
    switch (type) {
        case _CrewAssignment::Navigation:
        case _CrewAssignment::Logistic:
        case _CrewAssignment::Engineering:
        case _CrewAssignment::Combat:
            choice.text = "<B>[" + CrewAssignmentName(type) + "]</B> " + txt;
            break;
        // None, Mission and Training leave the label untagged.
        default:
            break;
    }
    return choice;
}

}  // namespace Korvane
