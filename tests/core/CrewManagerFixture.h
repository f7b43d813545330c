#pragma once

#include "core/CrewDB.h"
#include "core/CrewTestSprites.h"
#include "core/KVCrewManager.h"
#include "core/PerkIconDB.h"
#include "platform/Object.h"
#include "support/KorvaneTest.h"

#include <initializer_list>

namespace Korvane {

// A game-scene crew manager with its registries (ten portraits of each sex, empty perk icons),
// created but not yet past its first frame, so that tests build exactly the crew they need.
class CrewManagerTest : public KorvaneTest {
protected:
    using CrewPtr = KVCrewManager::CrewPtr;
    using A = _CrewAssignment;

    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Object& object = engine::Object::Create("CrewManager");
        db = &object.AddComponent<CrewDB>();
        for (int i = 0; i < 10; ++i) {
            db->mIconList.push_back(FakeSprite());
            db->fIconList.push_back(FakeSprite());
        }
        icons = &object.AddComponent<PerkIconDB>();
        manager = &object.AddComponent<KVCrewManager>();
    }

    // A member with the given skills and perk types, appended to the crew list unassigned.
    CrewPtr Member(int nav, int combat, int logistic, int engineering,
                   std::initializer_list<int> perks = {}) {
        auto crew = std::make_shared<KVCrew>();
        crew->navigation = nav;
        crew->combat = combat;
        crew->logistic = logistic;
        crew->engineering = engineering;
        for (int type : perks) crew->perkList.emplace_back(type);
        crew->SortPerkList();
        crew->VerifyTrainingLevel();
        manager->crewList.push_back(crew);
        return crew;
    }
    CrewPtr Member(std::initializer_list<int> perks = {}) { return Member(30, 30, 30, 30, perks); }

    // The member as the officer of a department.
    CrewPtr Officer(A department, std::initializer_list<int> perks) {
        CrewPtr crew = Member(perks);
        KVCrewManager::AssignCrew(crew, department, 0);
        return crew;
    }

    CrewDB* db = nullptr;
    PerkIconDB* icons = nullptr;
    KVCrewManager* manager = nullptr;
};

}  // namespace Korvane
