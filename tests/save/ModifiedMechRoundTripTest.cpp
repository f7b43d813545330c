// A mech changed by an augmentation company's prototype test keeps the change over a save of
// the running campaign and a load in the next program, and a slot edited to hold values no
// mech can have is read with the fitted values.
#include "assets/GameSceneBuilder.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "encounters/ENC_Rand_MechModified.h"
#include "encounters/EncManager.h"
#include "save/KVSave.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"

#include "platform/Log.h"

#include "support/ArrangedDraws.h"
#include "support/DialogueWalker.h"
#include "support/FreshProgram.h"
#include "support/KorvaneTest.h"
#include "support/RoundTrip.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using M = KVUnitManager;

constexpr float kFrame = 0.02f;

// The defaulted comparison goes through all four fields, so two whole rosters held in vectors can
// be checked with a single EXPECT_EQ.
struct Stats {
    std::int32_t hull, attack, defend, power;
    bool operator==(const Stats&) const = default;
};

Stats Of(const KVUnit& m) {
    return {m.hull, m.attack, m.defend, m.power};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Stats. Without it a failed comparison would print raw bytes instead of the four values.
std::ostream& operator<<(std::ostream& os, const Stats& s) {
    return os << "hull " << s.hull << " attack " << s.attack << " defend " << s.defend << " power "
              << s.power;
}

class ModifiedMechRoundTripTest : public KorvaneTest {
protected:
    // A fatal assertion in here returns from this helper only, which is why each test checks
    // HasFatalFailure() straight after calling it.
    void OpenGame(bool newGame, std::uint32_t seed) {
        FreshProgram(seed, kFrame);
        engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            // The restore's refusals of a roster mech.
            if (level >= engine::LogLevel::Warning && text.rfind("save data: roster", 0) == 0)
                warnings.push_back(text);
        });
        MainControl::startNewGame = newGame;
        MainControl::loadSlotIdx = 0;
        GameSceneBuilder::Build();
        Step(kFrame);
        // The roster may still change while a restore source is set, so nothing is read from it
        // until that is null. The wait gives up after 10.0f, about 500 frames of kFrame.
        ASSERT_TRUE(RunUntil([] { return SaveLoad::RestoreSource() == nullptr; }, 10.0f, kFrame));
        RunFor(1.0f, kFrame);  // the sector is generated
    }

    // The roster's mechs in slot order.
    static std::vector<std::shared_ptr<KVUnit>> Roster() {
        // Empty slots are skipped, so an index into the result is not a slot number once there is
        // a gap: with slots 0 and 2 filled, index 1 is the mech of slot 2.
        std::vector<std::shared_ptr<KVUnit>> out;
        for (const auto& m : M::GetPlayerUnitList())
            if (m) out.push_back(m);
        return out;
    }

    std::vector<std::string> warnings;
};

TEST_F(ModifiedMechRoundTripTest, APrototypeTestsChangeOutlivesASaveAndALoad) {
    OpenGame(true, 31);
    if (HasFatalFailure()) return;
    ASSERT_GE(Roster().size(), 3u) << "a new campaign has three mechs";
    // Three tests through the encounter window, on three mechs: the hull raised, the defence
    // lowered, the power raised.
    struct Test {
        // The mech is an index into Roster(). As the checks further down show, attribute 0 is the
        // hull, 2 the defence and 3 the power.
        int mech, attribute;
        bool success;
    };
    const std::array<Test, 3> tests = {{{0, 0, true}, {1, 2, false}, {2, 3, true}}};
    DialogueWalker walker([this](float s) { RunFor(s, kFrame); });
    // Taken before the tests run, so the expected values are differences from the chassis as
    // fitted and don't depend on its actual numbers.
    std::vector<Stats> fitted;
    for (const auto& m : Roster()) fitted.push_back(Of(*m));
    for (const Test& t : tests) {
        EncManager::SetEncType(0);
        EncManager::SetCurrentEncID(ENC_Rand_MechModified::ID);
        walker.Open(EncManager::encList.at(ENC_Rand_MechModified::ID)->GetFirstNode(""));
        walker.ReadPages();
        // Picking "Yes" draws the mech, then the attribute, then the outcome, and the arranged
        // values must keep that order and those ranges. The second test gets mech 1, attribute 2
        // and a value from 0.55 up, which lowers the defence. The gap between 0.45 and 0.55 keeps
        // outcomes clear of the dividing point.
        ArrangeDraws({IntIs(0, static_cast<std::int32_t>(Roster().size()), t.mech),
                      IntIs(0, 4, t.attribute),
                      t.success ? ValueIn(0.0f, 0.45f) : ValueIn(0.55f, 1.0f)});
        ASSERT_TRUE(walker.Pick("Yes"));
        walker.ReadPages();
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
    }
    std::vector<Stats> modified;
    for (const auto& m : Roster()) modified.push_back(Of(*m));
    // A success adds 1 to the hull or 3 to the power, and the failure takes 3 from the defence.
    EXPECT_EQ(modified[0].hull, fitted[0].hull + 1);
    EXPECT_EQ(modified[1].defend, fitted[1].defend - 3);
    EXPECT_EQ(modified[2].power, fitted[2].power + 3);

    // The running campaign saved into the automatic slot, as the hourly save does.
    KVSave::Save();
    // The slot must be written out before the next program opens it.
    SaveLoad::Flush();
    const KVSaveData written(true);

    // The next program loads the slot.
    OpenGame(false, 32);
    if (HasFatalFailure()) return;
    std::vector<Stats> loaded;
    for (const auto& m : Roster()) loaded.push_back(Of(*m));
    EXPECT_EQ(loaded, modified);
    const std::vector<std::string> diff = Differences(written, KVSaveData(true));
    // The streamed text is evaluated only when the check fails, so diff[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(diff.empty()) << diff.size() << " fields differ, first " << diff[0];
    for (const std::string& w : warnings) ADD_FAILURE() << "logged on the load: " << w;

    // A refit still rebuilds the mech from its chassis and equipment alone.
    KVUnit& mech = *Roster()[1];
    // The second mech came back from the load with its defence 3 below the fitted value, and this
    // call has to bring it up again.
    mech.OnEquipModule();
    EXPECT_EQ(Of(mech), fitted[1]);
}

TEST_F(ModifiedMechRoundTripTest, SavedValuesNoMechCanHaveAreReadAsFitted) {
    OpenGame(true, 33);
    if (HasFatalFailure()) return;
    const KVSaveData written(true);
    ASSERT_FALSE(written.UM_PUnitList.empty());
    // An ID of -1 marks an empty slot. With slot 0 filled, Roster()[0], UM_PUnitList[0] and
    // GetPlayerUnit(0) all mean the same mech.
    ASSERT_NE(written.UM_PUnitList[0].ID, -1);
    const Stats fitted = Of(*Roster()[0]);
    struct Case {
        const char* what;
        Stats saved;
        Stats loaded;
        bool refused;
    };
    const Stats f = fitted;
    // One value out of reach makes the mech fall back to all its fitted values, not just that one.
    // A hull 20 above the fitted one is kept and 21 above is refused, while the attack may not
    // differ even by 1. INT32_MIN is there because subtracting a positive fitted value from it
    // overflows 32 bits.
    const std::vector<Case> cases = {
        {"a little changed",
         {f.hull - 1, f.attack, f.defend + 5, f.power - 2},
         {f.hull - 1, f.attack, f.defend + 5, f.power - 2},
         false},
        {"no hull", {0, f.attack, f.defend, f.power}, f, true},
        {"twenty tests' worth",
         {f.hull + 20, f.attack, f.defend + 100, f.power + 60},
         {f.hull + 20, f.attack, f.defend + 100, f.power + 60},
         false},
        {"a negative attack", {f.hull, -4, f.defend, f.power}, f, true},
        {"an attack no test gives", {f.hull, f.attack + 1, f.defend, f.power}, f, true},
        {"a hull beyond reach", {f.hull + 21, f.attack, f.defend, f.power}, f, true},
        {"a defence beyond reach", {f.hull, f.attack, f.defend + 5000, f.power}, f, true},
        {"the lowest number", {f.hull, f.attack, f.defend, INT32_MIN}, f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its own copy, so one case's values don't carry over into the next.
        KVSaveData edited = written;
        KVSaveData::KVUnitContainer& u = edited.UM_PUnitList[0];
        u.hull = c.saved.hull;
        u.attack = c.saved.attack;
        u.defend = c.saved.defend;
        u.power = c.saved.power;
        warnings.clear();
        // The record goes straight to the managers, with no file or restart between. The mech is
        // then looked up again, so the check sees what this load left in slot 0.
        edited.LoadUnitManager();
        ASSERT_TRUE(M::GetPlayerUnit(0));
        EXPECT_EQ(Of(*M::GetPlayerUnit(0)), c.loaded);
        EXPECT_EQ(!warnings.empty(), c.refused);
    }
}

}  // namespace
}  // namespace Korvane
