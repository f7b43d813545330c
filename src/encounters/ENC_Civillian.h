#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

class SMFloatingObject;

// A civilian convoy met on the star map: let it pass or raid it. A raid is a battle whose
// strength and surrender odds follow the convoy's resistance, rolled when the first node is built
// (0.2 to 0.6, higher later in the campaign). A won raid costs campaign progress and destroys the
// convoy; past the third won raid each raid outcome may cost a crew member or bring a hunter
// squadron.
class ENC_Civillian : public ContentClass<ENC_Civillian, Encounter, 17> {
public:
    // The scan verdict with "Attack" and "Leave it".
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The crew's hesitation page, then the raid.
    NodePtr Raid(float resistance);
    // Starts the raid battle; returns none.
    NodePtr BattleNode(float resistance);
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The consequence of one raid outcome once more than three raids were won: `node` as it is,
    // or a node that replaces it (a deserter, a hunter squadron).
    NodePtr Repercussion(bool targetDestroyed, NodePtr node);
    NodePtr LostCrew();
    NodePtr SpawnHunter();

    // The convoy being raided; none when the stored index no longer names one.
    static SMFloatingObject* GetObject();
};

}  // namespace Korvane
