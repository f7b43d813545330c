#pragma once

#include "save/KVSaveData.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {

class KVEffect;

// The older save format: one whole campaign kept as single values in stored settings, with no
// slots, marked by "KV_GameExist". This class holds its key catalogue (every key pattern, its
// type and the value a missing key reads as) and turns the stored values into the parts of a
// snapshot record and back, so that the readers of the save facade restore them with the
// record's own steps.
//
// The store is outside input: every count is bounded by the list it fills (or by 1,000 where
// no list bounds it; a negative count reads as 0), and every value that names a position in a
// list or catalogue is checked; an entry outside its list is left out. Each of these is logged
// once with the key it came from. A value of another type than the key's reads as the key's
// default, also with a warning.
//
// The format's own rules are kept, for a faithful move into the slot files: flags read as
// "equal to 1" or "above 0" by key, a locked-slot count of 2 or more always means squad slots 3
// and 4, "KV_WeaponBuilt" counts both the weapons and the mechs built, the selected unit comes
// back one lower, the progress keeps its whole part, and a mech's stats are recomputed after
// reading.
class LegacyFormat {
public:
    // Counts that no list bounds are cut to this.
    static constexpr std::int32_t kMaxCount = 1000;

    // Key patterns: prefix + index + suffix, and the prefixes of the record families.
    static std::string Key(const std::string& prefix, std::int64_t i, const std::string& suffix);
    static std::string EffectPrefix(std::int32_t instanceID, std::int32_t k);

    // ---- Reading ------------------------------------------------------------------------------

    // Whether the store holds a campaign of this format at all: "KV_GameExist" above 0 and at
    // least one key of the campaign basics.
    static bool HasCampaign();
    // Campaign basics, clock, resources, job reward, the quest and encounter directors and the
    // battle header, into `r`, which holds the running game's values of what the format does
    // not keep (the campaign options, the difficulty and progress in force). `quests` and
    // `encounters` are the sizes of the two registries.
    static void ReadCampaign(KVSaveData& r, std::size_t quests, std::size_t encounters);
    // The star-map generator state as stored; none (logged) when missing.
    static KVSaveData::String ReadMapSeed();
    // The ship: position, current object, destination and reached flag.
    static void ReadShip(KVSaveData& r);
    // The marks and jobs of the regenerated sector's `locations` locations; job ids are
    // checked against the `encounters` registered encounters.
    static void ReadLocations(KVSaveData& r, std::size_t locations, std::size_t encounters);
    // One moving map object's record under `prefix`.
    static KVSaveData::SMFContainer ReadFloating(const std::string& prefix);
    // The four groups of moving objects and the hunter squadron, with the groups' own extra
    // keys; an engaged distress signal whose partner is not in its reloaded group is read as
    // not engaged.
    static void ReadFloatingGroups(KVSaveData& r);
    // The points of interest's "_AVisible" flags, in group order.
    static std::vector<bool> ReadPoiAlwaysVisible(std::size_t count);
    // Shop statistics and the station shops; a shop at a location the sector does not have
    // (`locations` of them) is left out.
    static void ReadShops(KVSaveData& r, std::size_t locations);
    // The crew, training and portraits in use.
    static void ReadCrew(KVSaveData& r);
    // Catalogue knowledge, locked squad slots, power cores and the 14 roster slots.
    static void ReadCompany(KVSaveData& r);
    // The two workshop queues and its counters. A queue whose count is 0 is not in the record
    // (the caller keeps the queue the workshop's set-up made): `hasWork`, `hasResearch`.
    static void ReadWorkshop(KVSaveData& r, bool& hasWork, bool& hasResearch);
    // The turn counter and raiding flag of a running battle.
    static void ReadTurn(KVSaveData& r);
    // The battle state: pickups (on `tiles` tiles), destroyed company mechs and the units
    // (`units` of them rebuilt; `abilities` gives a rebuilt unit's ability count by instance
    // id, none for an id the battle does not have).
    static void ReadBattle(
        KVSaveData& r, std::size_t tiles, std::size_t units,
        const std::function<std::optional<std::size_t>(std::int32_t)>& abilities);
    // "KVB_SelectedUnitID" less one, as the format restores it.
    static std::int32_t ReadSelectedUnitIdx();

    // ---- Writing ------------------------------------------------------------------------------

    // The whole format but the battle, from a record gathered from the running game, in the
    // format's order. `poiAlwaysVisible` holds the points of interest's flags, in group order;
    // `discovery` writes the chassis discovery flags, at their place in that order.
    static void WriteCampaign(const KVSaveData& r, const std::vector<bool>& poiAlwaysVisible,
                              const std::function<void()>& discovery);
    // One moving map object's record under `prefix`.
    static void WriteFloating(const std::string& prefix, const KVSaveData::SMFContainer& c);
    // The battle header and, once the battle has started, the battle state but the units'
    // effects (written by the effects themselves, under EffectPrefix). `selectedIdx` is the
    // faction manager's selected unit index.
    static void WriteBattle(const KVSaveData& r, std::int32_t selectedIdx);

    // ---- Stored values --------------------------------------------------------------------------

    // A key of its type, or `fallback` when missing; a value of another type reads as the
    // fallback with a warning.
    static std::int32_t Int(const std::string& key, std::int32_t fallback = 0);
    static float Real(const std::string& key, float fallback = 0.0f);
    static std::string Text(const std::string& key, const std::string& fallback = "");
    // A count key bounded to 0 to `limit`, with a warning when cut.
    static std::int32_t Count(const std::string& key, std::int32_t limit,
                              std::int32_t fallback = 0);
    // A value that names a position in a list of `size`; none (with a warning naming the key)
    // when outside it.
    static std::optional<std::int32_t> Index(const std::string& key, std::size_t size,
                                             std::int32_t fallback = 0);
};

}  // namespace Korvane
