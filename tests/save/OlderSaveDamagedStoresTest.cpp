// A thousand older saves damaged or edited at random (values and counts out of range, of the
// wrong type, missing, not finite), each read by every step of the older format's reader in a
// running game scene: each read ends, leaves the managers within their lists, and says in the
// log what it left out. The stores come in twenty batches of fifty, run side by side.
#include "assets/GameSceneBuilder.h"
#include "core/KVCrewManager.h"
#include "core/KVShop.h"
#include "core/KVUnitManager.h"
#include "core/KVWorkshop.h"
#include "core/MainControl.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSave.h"
#include "save/KVSaveData.h"
#include "save/LegacyFormat.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Settings.h"

#include "support/FreshProgram.h"
#include "support/KorvaneTest.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Korvane {
namespace {

using engine::Settings;

constexpr float kFrame = 0.02f;

// The parameter is the batch number. It picks the random seed and the numbers under which the
// stores are reported.
class OlderSaveDamagedStoresTest : public KorvaneTest, public ::testing::WithParamInterface<int> {};

constexpr int kStoresPerBatch = 50;

// The keys of the store as written, each with its type tag ("int", "float", "string").
std::vector<std::pair<std::string, std::string>> StoredKeys() {
    std::vector<std::pair<std::string, std::string>> keys;
    std::ifstream in(engine::Files::SettingsFolder() / "settings.json");
    // With exceptions turned off, a missing or broken file parses to a discarded value, which is
    // not an object. The caller then gets an empty list and stops at its check on the number of
    // keys.
    const nlohmann::json store = nlohmann::json::parse(in, nullptr, false);
    if (!store.is_object()) return keys;
    for (const auto& [key, entry] : store.items())
        if (entry.is_object() && entry.size() == 1) keys.emplace_back(key, entry.begin().key());
    return keys;
}

TEST_P(OlderSaveDamagedStoresTest, FiftyDamagedStoresEachReadToAnEndWithinTheirLists) {
    const int batch = GetParam();
    testing::FreshProgram(21, kFrame);
    Settings::DeleteAll();
    MainControl::startNewGame = true;
    MainControl::loadSlotIdx = 0;
    GameSceneBuilder::Build();
    Step(kFrame);
    RunFor(2.0f, kFrame);
    ASSERT_GT(SMControl::GetLocationCount(), 0);
    KVSave::_Save();
    // StoredKeys() reads settings.json from disk, so the settings must be written out before it is
    // called.
    ASSERT_TRUE(Settings::Save());
    const auto keys = StoredKeys();
    // Guards against a nearly empty store, on which the damage below would prove little.
    ASSERT_GT(keys.size(), 200u);
    std::vector<std::pair<std::string, std::string>> texts;
    // The sound values are copied to memory here because the loop deletes all settings. Every
    // store is then damaged afresh from the same originals, not from the store before it.
    for (const auto& [key, tag] : keys)
        if (tag == "string") texts.emplace_back(key, Settings::GetString(key, ""));
    std::vector<std::pair<std::string, std::int32_t>> ints;
    std::vector<std::pair<std::string, float>> reals;
    for (const auto& [key, tag] : keys) {
        if (tag == "int") ints.emplace_back(key, Settings::GetInt(key, 0));
        if (tag == "float") reals.emplace_back(key, Settings::GetFloat(key, 0.0f));
    }
    int warnings = 0;
    const auto listener =
        engine::Log::AddListener([&](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Warning && text.rfind("older save: ", 0) == 0)
                ++warnings;
        });
    // The listener counts into this test's local: it must not outlive it.
    struct Unlisten {
        // The destructor also runs when a fatal assertion leaves the test early. Being declared
        // after the counter, this object is destroyed before it.
        engine::Log::ListenerId id;
        ~Unlisten() { engine::Log::RemoveListener(id); }
    } unlisten{listener};

    // Small numbers that can pass for a real index or count are mixed with extremes that overflow
    // when added to or multiplied.
    const std::int32_t wild[] = {-1,
                                 -2,
                                 0,
                                 1,
                                 2,
                                 3,
                                 4,
                                 5,
                                 7,
                                 14,
                                 99,
                                 1000,
                                 1001,
                                 65536,
                                 2000000000,
                                 std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    // NaN compares false with everything, so a range check that only rejects values below or above
    // its limits would let it through.
    const float wildReal[] = {0.0f,
                              -1.0f,
                              1e30f,
                              -1e30f,
                              std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
    // A fixed seed per batch makes a failing store repeatable; batch 3 uses 61. Every chance() and
    // pick() takes from this one generator, so adding or moving a call changes all the damage
    // after it.
    std::mt19937 rng(58u + static_cast<unsigned>(batch));
    const auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
    // n must be at least 1, since n - 1 wraps around for zero.
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };

    for (int store = 0; store < kStoresPerBatch; ++store) {
        SCOPED_TRACE("store " + std::to_string(batch * kStoresPerBatch + store));
        // Starting from nothing is what makes a skipped key truly missing; otherwise the previous
        // store's value would still be there.
        Settings::DeleteAll();
        // Counts and positions are damaged more often than the rest.
        for (const auto& [key, value] : ints) {
            const bool listy =
                key.find("Count") != std::string::npos || key.find("ID") != std::string::npos ||
                key.find("Idx") != std::string::npos || key.find("Index") != std::string::npos ||
                key.find("_Type") != std::string::npos || key.find("_type") != std::string::npos;
            // Each branch draws anew, so the shares shrink down the chain. Of the damaged integers
            // 15% go missing, about 13% become text, about 7% become a float, and the remaining
            // 65% or so get a wild value.
            if (!chance(listy ? 0.15 : 0.03)) {
                Settings::SetInt(key, value);
            } else if (chance(0.15)) {
                // missing
            } else if (chance(0.15)) {
                Settings::SetString(key, "x");
            } else if (chance(0.1)) {
                Settings::SetFloat(key, 0.5f);
            } else {
                Settings::SetInt(key, wild[pick(std::size(wild))]);
            }
        }
        for (const auto& [key, value] : reals) {
            if (!chance(0.03))
                Settings::SetFloat(key, value);
            else if (chance(0.2))
                Settings::SetInt(key, 3);
            else
                Settings::SetFloat(key, wildReal[pick(std::size(wildReal))]);
        }
        for (const auto& [key, value] : texts) {
            // Half of the damaged texts stay texts: the KV_RandSeedSM entry becomes a JSON object
            // with a single member, the others become empty. The other half change type to an
            // integer.
            if (!chance(0.05))
                Settings::SetString(key, value);
            else if (chance(0.5))
                Settings::SetString(key, key == "KV_RandSeedSM" ? "{\"s0\":1}" : "");
            else
                Settings::SetInt(key, 7);
        }
        // Stale and stray entries beyond the counts.
        if (chance(0.3)) Settings::SetString("KV_Crew_40_Name", "Stray");
        if (chance(0.3)) Settings::SetInt("KV_Shop_30_ID", 2);
        // Set after the damage, so whatever the loops did to this key is overwritten.
        Settings::SetInt("KV_GameExist", 1);

        // Every step, in the start-up order, through the facade's dispatch.
        KVSave::loadLegacy = true;
        KVSave::Load(0);
        KVSave::LoadCrew();
        KVSave::LoadUnitManager();
        KVSave::LoadWorkshop();
        KVSave::GetSMRandSeed();
        // Clears the objects left by the new game or the previous store, so they don't pile up
        // over the fifty reads. A handle whose object is already gone gives null and is skipped.
        for (const SMControl::FloatingList* list :
             {&SMControl::GetCivilianList(), &SMControl::GetHostileList(), &SMControl::GetPoiList(),
              &SMControl::GetDistressList()})
            for (const auto& obj : *list)
                if (SMFloatingObject* o = obj.Get()) engine::Object::DestroyNow(&o->GetObject());
        if (SMFloatingObject* hunter = SMControl::hunterSquadron.Get())
            engine::Object::DestroyNow(&hunter->GetObject());
        KVSave::LoadSMFObj(SMControl::GetFloatingObjectParent());
        KVSave::LoadShop();
        KVSave::LoadSMPlayer();
        KVSave::LoadTurnCount();
        // The battle state against a battle of 8 units with 3 abilities each, on 200 tiles.
        KVSaveData battle(false);
        // The callback gives the ability count for a unit id: 3 for ids 0 to 7 and nothing for any
        // other, such as a damaged id of 99.
        LegacyFormat::ReadBattle(battle, 200, 8, [](std::int32_t id) -> std::optional<std::size_t> {
            if (id < 0 || id >= 8) return std::nullopt;
            return 3;
        });
        LegacyFormat::ReadSelectedUnitIdx();
        // Now and then the game runs a frame on what was read.
        if (store % 10 == 0) Step(kFrame);

        // The size must match exactly, not just stay under the limit, because empty slots keep
        // their place in the list. These assertions are fatal, so a batch ends at its first bad
        // store, which the trace names.
        ASSERT_EQ(KVUnitManager::GetPlayerUnitList().size(),
                  static_cast<std::size_t>(KVUnitManager::playerUnitLimit));
        ASSERT_LE(KVCrewManager::GetCrewList().size(),
                  static_cast<std::size_t>(LegacyFormat::kMaxCount));
        ASSERT_LE(KVWorkshop::GetWorkItemList().size(),
                  static_cast<std::size_t>(KVWorkshop::productionLimit));
        ASSERT_LE(KVWorkshop::GetResearchItemList().size(),
                  static_cast<std::size_t>(KVWorkshop::researchLimit));
        // Only slots 3 and 4 can be locked, so a damaged slot number has to be dropped, not kept.
        for (const std::int32_t slot : KVUnitManager::GetLockedSlot())
            ASSERT_TRUE(slot == 3 || slot == 4) << slot;
        // Locations that are gone or have no shop are passed over; only existing shops have a
        // stock to check.
        for (const auto& loc : SMControl::GetLocationList()) {
            const SMLocation* l = loc.Get();
            if (!l || !l->GetShop()) continue;
            ASSERT_LE(l->GetShop()->GetItemList().size(),
                      static_cast<std::size_t>(KVShop::stockLimit));
        }
        const auto quests = static_cast<std::int32_t>(QuestManager::questList.size());
        // Each entry is used as an index into questList, so it must lie below that list's size.
        for (const std::int32_t q : QuestManager::GetAvailableQuest())
            ASSERT_TRUE(q >= 0 && q < quests) << q;
        for (const auto& c : battle.B_UnitList) {
            ASSERT_LE(c.effectList.size(), static_cast<std::size_t>(LegacyFormat::kMaxCount));
            // The bound is the 3 abilities reported by the callback above, whatever count the
            // store claims.
            ASSERT_LE(c.abCDList.size(), 3u);
        }
        ASSERT_LE(battle.B_UnitList.size(), 8u);
        for (const std::int32_t tile : battle.B_ColletectaibleTileIdxList)
            ASSERT_TRUE(tile >= 0 && tile < 200) << tile;
    }
    // The count covers the whole batch, not each store. Over 200 keys damaged at 3% or more give
    // about six damaged keys a store, some 300 a batch, so more than 50 warnings leaves room for
    // damage that happens to be valid.
    EXPECT_GT(warnings, kStoresPerBatch) << "the damage was reported";
}

// Range leaves out its end, giving batches 0 to 19. Each is a test of its own and builds its own
// program, so they don't depend on order.
INSTANTIATE_TEST_SUITE_P(TwentyBatches, OlderSaveDamagedStoresTest, ::testing::Range(0, 20));

}  // namespace
}  // namespace Korvane
