#pragma once

#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The dead-drop jobs: headquarters suspects that the drop a contact claims to have left nearby
// is a trap and wants the company to pick it up. This base holds the briefing, the decline and
// the sentence that describes the site; what the pick-up turns out to be is the subclass's
// second page. No registry builds any of them.
class ENC_DeadDrop : public Encounter {
public:
    ENC_DeadDrop() = default;

    // The briefing; no launch is counted here.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The pick-up, after the job is taken; none here.
    virtual NodePtr GetSecondNode();

    // The sentence that describes the pick-up site, from two draws of 0 to 2, or an empty text.
    static std::string GetLocationText();
    // Puts the job back on the map object the ship is at and says it stays open.
    NodePtr GetDeclineNode();

protected:
    // The pick-up page's first text: the site sentence and the quiet around it.
    static std::string ArrivalText();
};

}  // namespace Korvane
