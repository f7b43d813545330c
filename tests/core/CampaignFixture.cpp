#include "core/CampaignFixture.h"

namespace Korvane {

// Interim: until the crew manager lands, half a mech stands for each crew member.
void CampaignTest::SetCompany(int mechs, int crew) {
    KVUnitManager::playerUnitCount = mechs + crew / 2;
}

}  // namespace Korvane
