#pragma once

// A new campaign's first battle in the game scene, on an environment of a chosen kind, with
// the battle's interface as the battle object builds it. Serves the interface tests (over
// KorvaneTest) and the render tests (over RenderTest) alike.

#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "encounters/BattleGenerator.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/units/Unit.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace Korvane {

template <class Base>
class BattleScreensTest : public Base {
public:
    enum class Ground { Space, Plain, Buildings };

protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        Base::SetUp();
        engine::Time::SetFixedDeltaTime(kFrame);
    }

    // The battle started and the player's first turn begun, in frames of `frame` seconds (the
    // render tests wait in long frames, each of which is drawn); false when it never came.
    bool Launch(Ground kind, std::int32_t seed = 7, float frame = kFrame) {
        engine::Random::InitState(seed);
        MainControl::startNewGame = true;
        engine::Object::Create("Hub").AddComponent<Korvane_UI::UIHUB>();
        engine::Object::Create("Encounter").AddComponent<Korvane_UI::UIEncounter>();
        GameSceneBuilder::Build();
        this->Step(kFrame);
        BattleEnvDB* db = BattleEnvDB::instance.Get();
        if (!db) return false;
        // The opening site lies in open space; another kind is put in its place.
        if (kind == Ground::Plain) db->envSpaceList = {db->envGroundList[0]};
        if (kind == Ground::Buildings) db->envSpaceList = {db->envGroundList_B[0]};
        BattleGenerator::GenerateHostile(1, 1.0f, {0.25f, 0.25f, 0.25f, 0.25f});
        MainControl::SetInBattle();
        MainControl::LaunchBattle(false);
        return this->RunUntil(
            [] { return MainControl::IsBattleStarted() && TurnControl::IsPlayerTurn(); }, 10.0f,
            frame);
    }

    // A shot that takes the whole hull.
    static void Kill(Unit& u) { u.ApplyDamage(u.HP + 100.0f, false, false, false, true); }
};

}  // namespace Korvane
