#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// A sealed site full of stores whose sentries are still active: fight them, have the engineers
// switch them off, or leave. With the sentries out of the way the site is searched for credits,
// parts, supplies or an item.
class ENC_POI_AbandonedBase : public ContentClass<ENC_POI_AbandonedBase, Encounter, 56> {
public:
    ENC_POI_AbandonedBase() {
        eLocation = true;
        eInterest = true;
    }

    // One of three sites, and the three approaches.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The sentries are down: the search.
    NodePtr BattleWon() override;

    // The search: a gain paid when the player moves on, or an item in stock at once.
    static NodePtr Loot();

private:
    static NodePtr SentryBattle();
    static NodePtr Disable();
};

}  // namespace Korvane
