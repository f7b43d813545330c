#pragma once

#include "assets/ChassisTemplates.h"
#include "core/MechDB.h"

#include "support/KorvaneTest.h"

#include "platform/Object.h"

// A scene with the mech registry registered and one battle-unit template per chassis.
class ChassisTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Object& holder = engine::Object::Create("MechDB");
        db = &holder.AddComponent<Korvane::MechDB>();
        Korvane::ChassisTemplates::Populate(*db, &holder.GetTransform());
        db->Init();
    }

    // Every chassis template at one minimum stage.
    void SetTemplateStage(int stage) {
        for (int id = 0; id < 20; ++id)
            if (auto unit = Korvane::MechDB::GetTemplate(id)) unit->minStage = stage;
    }

    Korvane::MechDB* db = nullptr;
};
