/*
 * Checks the registry that hands out unit templates, mech type icons and unit effects through
 * static getters. A test builds a registry object, fills its slots and calls Init, and from then
 * on the getters answer from that object until it is destroyed. Before and after that span they
 * return empty results.
 */
#include "core/MechDB.h"

#include "core/CrewTestSprites.h"
#include "support/KorvaneTest.h"

#include "platform/Object.h"

#include <vector>

using namespace Korvane;

namespace {

class MechDBTest : public KorvaneTest {
protected:
    // A registry whose template slots hold units named "1" to "20".
    MechDB& MakeRegistry() {
        // Adding the component does not register it. The caller has to run Init before the static
        // getters see this registry.
        MechDB& db = engine::Object::Create("MechDB").AddComponent<MechDB>();
        const std::vector<engine::Ref<Unit>*> slots = {
            &db.template1,  &db.template2,  &db.template3,  &db.template4,  &db.template5,
            &db.template6,  &db.template7,  &db.template8,  &db.template9,  &db.template10,
            &db.template11, &db.template12, &db.template13, &db.template14, &db.template15,
            &db.template16, &db.template17, &db.template18, &db.template19, &db.template20,
        };
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Unit& unit = engine::Object::Create("template").AddComponent<Unit>();
            // Names are one above the list index, so a name tells which slot a lookup used: index
            // 6 holds "7".
            unit.unitName = std::to_string(i + 1);
            *slots[i] = &unit;
        }
        db.iconAssault = FakeSprite();
        db.iconSupport = FakeSprite();
        db.iconTactical = FakeSprite();
        return db;
    }

    // Turns an empty reference into "none", so missing templates can be compared like any other
    // name.
    static std::string TemplateName(int id) {
        const engine::Ref<Unit> unit = MechDB::GetTemplate(id);
        return unit ? unit->unitName : "none";
    }
};

}  // namespace

TEST_F(MechDBTest, ChassisIdsMapToTheirTemplateSlots) {
    MakeRegistry().Init();
    // An id normally gives the slot one above it, so 19 gives template 20. Id 5 is the exception
    // and gives template 1, and ids outside 0 to 19 give nothing.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "1"},   {1, "2"},   {4, "5"},     {5, "1"},     {6, "7"},
        {12, "13"}, {19, "20"}, {20, "none"}, {-1, "none"}, {100, "none"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(TemplateName(id), name) << "id " << id;
    // template6 is never handed out.
    for (int id = -1; id <= 20; ++id) EXPECT_NE(TemplateName(id), "6") << id;
}

TEST_F(MechDBTest, NothingBeforeRegistrationOrAfterTheRegistryIsGone) {
    MechDB& db = MakeRegistry();
    EXPECT_EQ(TemplateName(0), "none");
    EXPECT_EQ(MechDB::GetMechTypeIcon(AssaultMech), nullptr);
    db.Init();
    EXPECT_EQ(TemplateName(0), "1");
    // Destroys at once, so the getters can be checked on the next line without running a step.
    engine::Object::DestroyNow(&db.GetObject());
    EXPECT_EQ(TemplateName(0), "none");
    EXPECT_EQ(MechDB::GetAssaultIcon(), nullptr);
    EXPECT_FALSE(MechDB::GetUnitShield());
}

TEST_F(MechDBTest, MechTypeIconsByClass) {
    MechDB& db = MakeRegistry();
    db.Init();
    EXPECT_EQ(MechDB::GetMechTypeIcon(3), db.iconAssault);
    EXPECT_EQ(MechDB::GetMechTypeIcon(4), db.iconSupport);
    EXPECT_EQ(MechDB::GetMechTypeIcon(5), db.iconTactical);
    // Only 3, 4 and 5 have an icon. The neighbours 2 and 6 check both edges of that range.
    for (int other : {-1, 0, 1, 2, 6}) EXPECT_EQ(MechDB::GetMechTypeIcon(other), nullptr) << other;
    EXPECT_EQ(MechDB::GetTacticalIcon(), db.iconTactical);
}

TEST_F(MechDBTest, UnitEffectsComeFromTheRegistry) {
    MechDB& db = MakeRegistry();
    // The names serve as markers that show which effect comes back. The empty functions are not
    // the point of the test.
    db.unitShield = {"shield", [](engine::Object&) {}};
    db.unitDamageEffect = {"damage", [](engine::Object&) {}};
    db.Init();
    EXPECT_EQ(MechDB::GetUnitShield().name, "shield");
    EXPECT_EQ(MechDB::GetUnitDamageEffect().name, "damage");
}
