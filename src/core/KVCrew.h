#pragma once

#include "core/KVCrewPerk.h"
#include "core/_CrewAssignment.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane {

// One officer of the company: four skills, a department assignment, up to four perks, a training
// level 0 to 10, a sex, a portrait and a name. Members are shared between the crew list, the
// department lists and whoever asked for them, so they are handled as std::shared_ptr<KVCrew>.
//
// Two numberings of the departments meet here. The skill index (0 navigation, 1 combat,
// 2 logistic, 3 engineering) picks skills at creation; the department index (0 navigation,
// 1 logistic, 2 engineering, 3 combat) picks perk pools.
class KVCrew {
public:
    // A member with the defaults below; the loader fills it and then calls VerifyTrainingLevel.
    KVCrew();
    // A generated member with ID i. `type` -1 gives a random profile weak in two or three skills;
    // a skill index 0 to 3 makes that one skill weak. With gainPerk it starts at training
    // level 1 with one perk. Portrait and name come from the crew registry.
    KVCrew(int i, int type, bool gainPerk);

    // Perks. `type` is -1 (any perk) or a department index.
    KVCrewPerk GainRandomPerk(int type);
    static int GetRandomPerkID(int type, const std::vector<int>& examptList);
    // Stores two distinct offers, neither owned, for the player's choice after training.
    void CachedRandomPerk(int type);
    // Takes offer idx (0 or 1) and raises the training level. An index outside the offers is
    // ignored; with four perks only the level moves to 10.
    void GainPerkFromCache(int idx);
    // Orders the perks navigation, logistic, engineering, combat, each group in the order taken;
    // perks of no department are dropped with a log line.
    void SortPerkList();
    // The idx-th owned perk of a department, in list order; nullptr when there is none. The
    // pointer is valid until the perk list changes.
    const KVCrewPerk* GetPerk(_CrewAssignment type, int idx) const;

    // Training level. VerifyTrainingLevel trims the perks to four and raises (never lowers) the
    // level to the one the perks imply (1, 4, 7, 10).
    void VerifyTrainingLevel();
    bool AtMaxTrainingLevel() const { return trainingLevel == 10; }
    // Credits for the next course, after the Trainer perk and the sponsor's discount.
    int GetTrainingCost() const;

    int ID = -1;
    int iconID = 0;
    std::shared_ptr<engine::Sprite> icon;
    std::string name = "Name";
    bool isLeader = false;
    _CrewAssignment assignment = _CrewAssignment::None;
    int navigation = 50;
    int combat = 50;
    int logistic = 50;
    int engineering = 50;
    std::vector<KVCrewPerk> perkList;
    int trainingLevel = 0;
    bool spy = false;
    std::vector<int> cachedPerkList;
    float exp = 0.0f;
    int gainPerkCounter = 0;
    int perkLimit = 5;
    int sex = 0;
    // Strain of the moment. A member above 100 stress, or stressed out at all, cannot be moved
    // between posts. Neither is kept in a save: a loaded crew starts calm.
    float stress = 0.0f;
    float stressedOut = 0.0f;

private:
    std::vector<int> OwnedPerkTypes() const;
};

}  // namespace Korvane
