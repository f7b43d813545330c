#pragma once

#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "encounters/ENode.h"
#include "encounters/Encounter.h"
#include "ui/campaign/UIEncounter.h"

#include "platform/Object.h"
#include "platform/Time.h"

#include "support/DialogueWalker.h"
#include "support/KorvaneTest.h"

#include <memory>
#include <string>

namespace Korvane {

// The game scene as the builder makes it, for a new campaign, with the hub and the encounter
// window, and a dialogue walker over that window.
class EncounterTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Time::SetFixedDeltaTime(0.02f);
        MainControl::startNewGame = true;
        GameSceneBuilder::Build();
        Step(0.02f);
    }

    testing::DialogueWalker walker{[this](float s) { RunFor(s, 0.02f); }};
};

// An encounter of the test's own with a settable count and availability, whose won battle
// continues on a node and whose crew choice is recorded.
class ScriptedEncounter : public Encounter {
public:
    explicit ScriptedEncounter(std::int32_t id = 0, std::int32_t count = 0, bool available = true)
        : id(id), count(count), available(available) {}
    std::int32_t GetID() override { return id; }
    std::int32_t GetCount() override { return count; }
    void SetCount(std::int32_t val) override { count = val; }
    bool CheckAvailability() override { return available; }
    NodePtr GetFirstNode(const std::string&) override { return ENode::QN("First step."); }
    NodePtr BattleWon() override { return ENode::End("The field is yours."); }
    NodePtr CrewChosen() override {
        ++crewChosen;
        return nullptr;
    }
    std::int32_t id;
    std::int32_t count;
    bool available;
    int crewChosen = 0;
};

}  // namespace Korvane
