#pragma once

// Battle units on a bare 13 x 8 grid: the factions (player 0, hostile 1), a crew manager whose
// perks the test switches on, and helpers that place units on tiles.
#include "core/CrewDB.h"
#include "core/CrewTestSprites.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVCrewPerk.h"
#include "core/MainControl.h"
#include "core/PerkIconDB.h"
#include "presentation/TextOverlay.h"
#include "tactics/grid/GridFixture.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/Unit.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane::units_test {

class UnitFixture : public grid_test::GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        MakeGrid(1.5f);
        engine::Object& crew = engine::Object::Create("CrewManager");
        auto& db = crew.AddComponent<CrewDB>();
        for (int i = 0; i < 10; ++i) {
            db.mIconList.push_back(FakeSprite());
            db.fIconList.push_back(FakeSprite());
        }
        crew.AddComponent<PerkIconDB>();
        crew.AddComponent<KVCrewManager>();
        // The campaign controller only for its counters (won battles): never started.
        engine::Object& campaign = engine::Object::Create("Campaign");
        campaign.SetActive(false);
        MainControl::instance = &campaign.AddComponent<MainControl>();
        Korvane_UI::TextOverlay::onTextOverlayE.Add(
            [this](const Korvane_UI::TextOverlay& t) { texts.push_back(t.msg); });
    }

    // The crew gains an officer holding the perk in the perk's own department.
    void Perk(_CPerkType type) {
        auto member = std::make_shared<KVCrew>();
        member->perkList.emplace_back(static_cast<int>(type));
        member->SortPerkList();
        KVCrewManager::GetCrewList().push_back(member);
        KVCrewManager::AssignCrew(member, KVCrewPerk(static_cast<int>(type)).requirement, 0);
    }

    // A unit of a faction on tile index `tileIdx` with hull, shield and attack/defend values.
    Unit& Place(int tileIdx, int faction, float hull = 20.0f, float shield = 0.0f) {
        engine::Object& o =
            engine::Object::Create("Unit" + std::to_string(tileIdx), &battle->GetTransform());
        Unit& u = o.AddComponent<Unit>();
        u.factionID = faction;
        u.isAIUnit = faction != 0;
        u.HPFull = u.HP = hull;
        u.SHFull = u.SH = shield;
        u.instanceID = static_cast<int>(FactionManager::GetAllUnit().size());
        if (Tile* t = T(tileIdx)) {
            u.tile = t;
            t->SetUnit(&u);
        }
        FactionManager::InsertUnit(&u, faction);
        return u;
    }

    // The tile next to tileIdx in the given direction of its neighbour list.
    static int Neighbour(int tileIdx, int n = 0) {
        const auto list = T(tileIdx)->GetNeighbourList(false);
        return list.empty() ? -1 : Index(list[static_cast<std::size_t>(n)]);
    }
    static int Index(const Tile* t) {
        for (int i = 0; T(i); ++i)
            if (T(i) == t) return i;
        return -1;
    }
    // A tile at exactly distance d from tileIdx.
    static int AtDistance(int tileIdx, int d) {
        for (int i = 0; T(i); ++i)
            if (GridManager::GetDistance(T(tileIdx), T(i), false) == d &&
                T(i)->GetUnit() == nullptr)
                return i;
        return -1;
    }

    std::vector<std::string> texts;
};

}  // namespace Korvane::units_test
