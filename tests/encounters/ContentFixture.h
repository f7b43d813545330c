#pragma once

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "encounters/EncManager.h"
#include "encounters/Encounter.h"
#include "tactics/battle/GameControl.h"

#include "platform/Settings.h"

#include "encounters/EncounterFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// Encounter content played through the window: an encounter of the registry is opened as the
// encounter in progress, and the battle it starts is read back from what the force generator
// stored.
class ContentTest : public EncounterTest {
protected:
    struct Battle {
        int fac;
        float difMul;
        std::vector<float> odds;  // drones, vehicles, turrets, mechs: as the generator keeps them
        float surrender;
        bool operator==(const Battle&) const = default;
    };

    Encounter& Enc(int id) { return *EncManager::encList.at(static_cast<std::size_t>(id)); }

    // The registry's object of an encounter class.
    template <class T>
    T& Enc() {
        return static_cast<T&>(Enc(T::ID));
    }

    // The first node, built now (after any arranged draws) and shown; the encounter is the one
    // in progress, so a battle result comes back to it. By class, or by id for a table of them.
    void Open(int id) {
        EncManager::SetEncType(0);
        EncManager::SetCurrentEncID(id);
        walker.Open(Enc(id).GetFirstNode(""));
    }
    template <class T>
    void Open() {
        Open(T::ID);
    }

    static Battle Started() {
        using engine::Settings;
        Battle b{Settings::GetInt("KVB_Gen_Fac"),
                 Settings::GetFloat("KVB_Gen_difMul"),
                 {},
                 GameControl::baseSurrenderOdds};
        for (int i = 0; i < Settings::GetInt("KVB_Gen_UnitTypeOdds_Count"); ++i)
            b.odds.push_back(Settings::GetFloat("KVB_Gen_UnitTypeOdds_" + std::to_string(i)));
        return b;
    }
    // Leaves the battle that a choice started, as its end would.
    static void LeaveBattle() { MainControl::ClearInBattle(); }

    // A crew of n generated members.
    static void CrewOf(int n) {
        KVCrewManager::SetCrewList({});
        for (int i = 0; i < n; ++i) KVCrewManager::AddCrew(std::make_shared<KVCrew>(i, -1, false));
    }
};

}  // namespace Korvane
