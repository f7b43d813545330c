/*
 * Gives a campaign test a company of a chosen size, creating the crew manager if the scene has
 * none yet.
 */
#include "core/CampaignFixture.h"

#include "core/CrewDB.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/PerkIconDB.h"

#include <memory>

namespace Korvane {

void CampaignTest::SetCompany(int mechs, int crew) {
    KVUnitManager::playerUnitCount = mechs;
    if (!KVCrewManager::instance) {
        engine::Object& object = engine::Object::Create("CrewManager");
        object.AddComponent<CrewDB>();
        object.AddComponent<PerkIconDB>();
        object.AddComponent<KVCrewManager>();
        // Its first frame as in a loaded campaign, so no starting crew is made.
        const bool newGame = MainControl::startNewGame;
        MainControl::startNewGame = false;
        Step(0.0f);
        MainControl::startNewGame = newGame;
    }
    // Emptying the list first makes repeated calls replace the crew: asking for 5 and then 2
    // leaves 2 members, not 7.
    KVCrewManager::SetCrewList({});
    for (int i = 0; i < crew; ++i) KVCrewManager::AddCrew(std::make_shared<KVCrew>());
}

}  // namespace Korvane
