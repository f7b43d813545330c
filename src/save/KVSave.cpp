#include "save/KVSave.h"

#include "core/CrewDB.h"
#include "core/KVCrewManager.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVWorkshop.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "core/WorkItem.h"
#include "encounters/EncManager.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicPlayer.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSaveData.h"
#include "save/LegacyFormat.h"
#include "save/SaveLoad.h"
#include "save/TutorialProgress.h"
#include "starmap/MapBGManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/units/KVEffect.h"
#include "tactics/units/Unit.h"

#include "platform/FileWriter.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/QualitySettings.h"

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace Korvane {

std::int32_t KVSave::currentSlotID = 0;
bool KVSave::loadLegacy = false;
std::function<std::int32_t()> KVSave::currentShadow;

KORVANE_REGISTER_RESET(KVSave) {
    KVSave::currentSlotID = 0;
    KVSave::loadLegacy = false;
    KVSave::currentShadow = nullptr;
}

namespace {

using engine::Settings;

// ---- Battle rebuild settings -----------------------------------------------------------------
//
// A battle is rebuilt from settings its generators stored at launch ("KVB_" keys), not from the
// slot. A save taken in a running battle keeps a copy of them beside its slot, tagged with the
// campaign's battle count, so that loading that slot after other battles were generated
// rebuilds the saved battle.

using StoredValue = std::variant<std::int32_t, float, std::string>;
using StoredKeys = std::vector<std::pair<std::string, StoredValue>>;

constexpr const char* kIntKeys[] = {"KVB_EnvID", "KVB_EnvID_S", "KVB_EnvID_B", "KVB_Gen_Fac",
                                    "KVB_Gen_UnitTypeOdds_Count"};
constexpr const char* kRealKeys[] = {"KVB_Gen_difMul"};
constexpr const char* kTextKeys[] = {"KVB_RandSeedGrid", "KVB_RandSeedUnit"};
constexpr const char* kOddsKey = "KVB_Gen_UnitTypeOdds_";
// The hostile generator keeps one odds value per unit type; an edited count beyond this is
// not followed.
constexpr std::int32_t kMaxOdds = 64;
constexpr std::int32_t kSlotCount = SaveSlot::kCount;

std::string SlotPrefix(std::int32_t slot) {
    return "KVS" + std::to_string(slot) + "_";
}
std::string SlotTagKey(std::int32_t slot) {
    return SlotPrefix(slot) + "BattleTag";
}

// A key with the type it was written with; none when missing.
std::optional<StoredValue> ReadAnyType(const std::string& key) {
    if (!Settings::HasKey(key)) return std::nullopt;
    if (Settings::GetInt(key, 0) == Settings::GetInt(key, 1)) return Settings::GetInt(key, 0);
    if (Settings::GetFloat(key, 0.0f) == Settings::GetFloat(key, 1.0f))
        return Settings::GetFloat(key, 0.0f);
    if (Settings::GetString(key, "a") == Settings::GetString(key, "b"))
        return Settings::GetString(key, "");
    return std::nullopt;
}

void WriteValue(const std::string& key, const StoredValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) Settings::SetInt(key, v);
            if constexpr (std::is_same_v<T, float>) Settings::SetFloat(key, v);
            if constexpr (std::is_same_v<T, std::string>) Settings::SetString(key, v);
        },
        value);
}

// The rebuild keys under a prefix ("" for the live ones), each with the type it was written
// with.
StoredKeys ReadRebuildKeys(const std::string& prefix) {
    StoredKeys keys;
    std::vector<std::string> names;
    for (const char* k : kIntKeys) names.emplace_back(k);
    for (const char* k : kRealKeys) names.emplace_back(k);
    for (const char* k : kTextKeys) names.emplace_back(k);
    const std::int32_t odds =
        std::clamp(Settings::GetInt(prefix + "KVB_Gen_UnitTypeOdds_Count", 0), 0, kMaxOdds);
    for (std::int32_t i = 0; i < odds; ++i) names.push_back(kOddsKey + std::to_string(i));
    for (const std::string& name : names)
        if (auto value = ReadAnyType(prefix + name)) keys.emplace_back(name, std::move(*value));
    return keys;
}

void WriteRebuildKeys(const std::string& prefix, const StoredKeys& keys) {
    for (const auto& [name, value] : keys) WriteValue(prefix + name, value);
}

// Everything the wipes keep: the live rebuild keys and every slot's copy with its tag.
StoredKeys KeptKeys() {
    StoredKeys kept = ReadRebuildKeys("");
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        const std::string prefix = SlotPrefix(slot);
        if (auto tag = ReadAnyType(SlotTagKey(slot))) kept.emplace_back(SlotTagKey(slot), *tag);
        for (auto& [name, value] : ReadRebuildKeys(prefix))
            kept.emplace_back(prefix + name, std::move(value));
    }
    return kept;
}

// ---- The battle file beside a slot ---------------------------------------------------------
//
// A slot saved in a running battle is written only after its battle's rebuild keys are in the
// slot's battle file ("Save3.battle" beside "Save3.save"), so the two are written as one: a
// slot is never on disk without its keys, and keys for a slot that failed to write never
// replace those of the slot that stays. The file holds the keys of the last few battles saved
// into the slot, newest first, each tagged with the campaign's battle count and star-map seed,
// which tell the slot's own battle from any other.

constexpr std::size_t kKeptBattles = 8;
// The file holds a few kB; a larger one is not read.
constexpr std::uintmax_t kMaxBattleFileBytes = 256 * 1024;

struct BattleTag {
    std::int32_t battle = 0;
    std::string campaign;  // the star-map seed, "" when the record has none

    bool operator==(const BattleTag&) const = default;
};

struct KeptBattle {
    BattleTag tag;
    StoredKeys keys;
};

BattleTag TagOf(const KVSaveData& record) {
    return {record.KV_TotalBattle, record.SM_RandSeed.value_or("")};
}

std::filesystem::path BattleFilePath(std::int32_t slot) {
    return engine::Files::DataPath(SaveLoad::GetFileName(slot) + ".battle");
}

bool IsRebuildKey(const std::string& name) {
    for (const char* k : kIntKeys)
        if (name == k) return true;
    for (const char* k : kRealKeys)
        if (name == k) return true;
    for (const char* k : kTextKeys)
        if (name == k) return true;
    const std::string odds(kOddsKey);
    if (name.size() <= odds.size() || name.compare(0, odds.size(), odds) != 0) return false;
    const std::string index = name.substr(odds.size());
    if (index.size() > 2 || index.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (index.size() == 2 && index[0] == '0') return false;
    return std::stoi(index) < kMaxOdds;
}

using Json = nlohmann::json;

Json ValueToJson(const StoredValue& value) {
    Json entry = Json::object();
    if (const auto* i = std::get_if<std::int32_t>(&value)) entry["int"] = *i;
    if (const auto* f = std::get_if<float>(&value)) entry["float"] = *f;
    if (const auto* t = std::get_if<std::string>(&value)) entry["string"] = *t;
    return entry;
}

std::optional<StoredValue> ValueFromJson(const Json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto it = entry.begin();
    const Json& v = it.value();
    if (it.key() == "int" && v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        if (i < std::numeric_limits<std::int32_t>::min() ||
            i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    if (it.key() == "float" && v.is_number()) {
        const auto f = static_cast<float>(v.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }
    if (it.key() == "string" && v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

// The battles kept beside a slot, newest first. A missing file holds none; a damaged one, or a
// damaged entry, is reported and left out.
std::vector<KeptBattle> ReadBattleFile(std::int32_t slot) {
    std::vector<KeptBattle> kept;
    const std::filesystem::path path = BattleFilePath(slot);
    const auto damaged = [&](const std::string& why) {
        engine::Log::Warning("the battle file " + engine::Log::Escape(path.filename().string()) +
                             " " + why);
    };
    // A battle file still being written is read as it will be on disk.
    std::optional<engine::Bytes> bytes = engine::FileWriter::Pending(path);
    if (!bytes) {
        if (!engine::Files::Exists(path)) return kept;
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (error || size > kMaxBattleFileBytes) {
            damaged("is unreadable or too large; it is not used");
            return kept;
        }
        bytes = engine::Files::ReadAll(path);
    }
    const Json json =
        bytes ? Json::parse(bytes->begin(), bytes->end(), nullptr, false) : Json(nullptr);
    if (!json.is_object() || !json.contains("battles") || !json["battles"].is_array()) {
        damaged("is not a battle file; it is not used");
        return kept;
    }
    bool skipped = false;
    for (const Json& entry : json["battles"]) {
        if (kept.size() == kKeptBattles) break;
        if (!entry.is_object() || !entry.contains("battle") || !entry.contains("campaign") ||
            !entry.contains("keys") || !entry["campaign"].is_string() ||
            !entry["keys"].is_object()) {
            skipped = true;
            continue;
        }
        const std::optional<StoredValue> battle = ValueFromJson(Json{{"int", entry["battle"]}});
        if (!battle) {
            skipped = true;
            continue;
        }
        KeptBattle one{{std::get<std::int32_t>(*battle), entry["campaign"].get<std::string>()}, {}};
        bool whole = true;
        for (const auto& [name, value] : entry["keys"].items()) {
            std::optional<StoredValue> v = IsRebuildKey(name) ? ValueFromJson(value) : std::nullopt;
            if (!v) {
                whole = false;
                break;
            }
            one.keys.emplace_back(name, std::move(*v));
        }
        if (!whole) {
            skipped = true;
            continue;
        }
        kept.push_back(std::move(one));
    }
    if (skipped) damaged("has damaged entries; they are not used");
    return kept;
}

std::string BattleFileText(const std::vector<KeptBattle>& kept) {
    Json battles = Json::array();
    for (const KeptBattle& one : kept) {
        Json keys = Json::object();
        for (const auto& [name, value] : one.keys) keys[name] = ValueToJson(value);
        battles.push_back({{"battle", one.tag.battle},
                           {"campaign", one.tag.campaign},
                           {"keys", std::move(keys)}});
    }
    return Json{{"battles", std::move(battles)}}.dump(1, ' ', false,
                                                      Json::error_handler_t::replace) +
           "\n";
}

// Before a slot of a running battle is written: the live rebuild keys into its battle file,
// queued before the slot so that the slot is written only once they are.
bool KeepBattleBesideSlot(std::int32_t slot, const KVSaveData& record,
                          std::vector<engine::FileWriter::File>& before) {
    if (!record.B_InBattle || !record.B_Started) return true;
    const BattleTag tag = TagOf(record);
    std::vector<KeptBattle> kept = ReadBattleFile(slot);
    std::erase_if(kept, [&](const KeptBattle& one) { return one.tag == tag; });
    kept.insert(kept.begin(), KeptBattle{tag, ReadRebuildKeys("")});
    if (kept.size() > kKeptBattles) kept.resize(kKeptBattles);
    const std::string text = BattleFileText(kept);
    const std::filesystem::path path = BattleFilePath(slot);
    // The automatic saves of one battle keep the same keys: nothing to write again.
    std::optional<engine::Bytes> old = engine::FileWriter::Pending(path);
    if (!old) old = engine::Files::ReadAll(path);
    if (old && std::string(old->begin(), old->end()) == text) return true;
    before.push_back({path, engine::Bytes(text.begin(), text.end())});
    return true;
}

// The warning of a battle file that could not be written; the slot was not written either.
void TellBattleFileFailed(std::int32_t slot, const std::filesystem::path& failedFile) {
    if (failedFile == BattleFilePath(slot)) {
        engine::Log::Warning("the battle's rebuild settings could not be written beside slot-" +
                             std::to_string(slot));
    }
}

// The rebuild keys of the battle a slot's record is in: from its battle file, else (slots of
// earlier versions, which kept them in stored settings) from the copy in stored settings when
// it belongs to the record's battle. None when the keys are missing or belong to another
// battle.
std::optional<StoredKeys> BattleBesideSlot(std::int32_t slot, const KVSaveData& record) {
    const BattleTag tag = TagOf(record);
    if (engine::Files::Exists(BattleFilePath(slot))) {
        for (KeptBattle& one : ReadBattleFile(slot))
            if (one.tag == tag) return std::move(one.keys);
        return std::nullopt;
    }
    const std::int32_t s = std::clamp(slot, 0, kSlotCount - 1) == slot ? slot : 0;
    if (Settings::GetInt(SlotTagKey(s), -1) != record.KV_TotalBattle) return std::nullopt;
    return ReadRebuildKeys(SlotPrefix(s));
}

// The live rebuild keys become exactly the kept ones: a key the saved battle did not have is
// removed, not left over from the last battle generated.
void RestoreRebuildKeys(const StoredKeys& keys) {
    const auto kept = [&](const char* name) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](const auto& k) { return k.first == name; });
    };
    for (const char* k : kIntKeys)
        if (!kept(k)) Settings::DeleteKey(k);
    for (const char* k : kRealKeys)
        if (!kept(k)) Settings::DeleteKey(k);
    for (const char* k : kTextKeys)
        if (!kept(k)) Settings::DeleteKey(k);
    WriteRebuildKeys("", keys);
}

// ---- Failed saves ---------------------------------------------------------------------------

// The player hears of a failing automatic save once, not at each of the saves a battle takes,
// and again after a save went through.
bool autoSaveFailing = false;
bool settingsFailing = false;

KORVANE_REGISTER_RESET(KVSaveFailures) {
    autoSaveFailing = false;
    settingsFailing = false;
}

void TellSaveFailed(bool automatic, std::int32_t slot) {
    engine::Log::Warning(std::string(automatic ? "the automatic save" : "the save") +
                         " into slot-" + std::to_string(slot) +
                         " failed; the slot keeps its previous save");
    if (automatic && autoSaveFailing) return;
    autoSaveFailing = autoSaveFailing || automatic;
    MainControl::DisplayMessage(automatic
                                    ? "Auto Save failed: the game could not be written to disk"
                                    : "Save failed: the game could not be written to disk",
                                glm::vec4(1.0f, 0.3f, 0.3f, 1.0f));
}

// After a slot was written: the stored settings (the current slot, options) reach the disk
// too. Their failure costs no part of the save; the player hears of it once.
void SaveSettingsAfterSlot() {
    if (Settings::Save()) {
        settingsFailing = false;
        return;
    }
    engine::Log::Warning("the stored settings could not be written; the save itself is whole");
    if (settingsFailing) return;
    settingsFailing = true;
    MainControl::DisplayMessage("The game settings could not be written to disk",
                                glm::vec4(1.0f, 0.3f, 0.3f, 1.0f));
}

// ---- Options ----------------------------------------------------------------------------------

void BadOption(const std::string& key, const std::string& why) {
    engine::Log::Warning("stored option " + key + " " + why + "; the default is used");
}

float StoredVolume(const std::string& key) {
    constexpr float fallback = 0.5f;
    if (!Settings::HasKey(key)) return fallback;
    const float value = Settings::GetFloat(key, 0.0f);
    if (value != Settings::GetFloat(key, 1.0f)) {
        BadOption(key, "is not a real number");
        return fallback;
    }
    if (!std::isfinite(value) || value < 0.0f || value > 1.0f) {
        BadOption(key, "is outside 0 to 1");
        return fallback;
    }
    return value;
}

std::int32_t StoredInt(const std::string& key, std::int32_t fallback,
                       const std::function<bool(std::int32_t)>& allowed) {
    if (!Settings::HasKey(key)) return fallback;
    const std::int32_t value = Settings::GetInt(key, 0);
    if (value != Settings::GetInt(key, 1)) {
        BadOption(key, "is not a whole number");
        return fallback;
    }
    if (!allowed(value)) {
        BadOption(key, "holds " + std::to_string(value) + ", which is not one of its values");
        return fallback;
    }
    return value;
}

bool AnyInt(std::int32_t) {
    return true;
}
bool ZeroToTwo(std::int32_t v) {
    return v >= 0 && v <= 2;
}

std::string MechKnownKey(std::int32_t id) {
    return "KV_Unit_" + std::to_string(id) + "_Known";
}

}  // namespace

// ---- Slots ----------------------------------------------------------------------------------

void KVSave::NewCurrentSlotID(std::int32_t idx) {
    currentSlotID = idx;
    Settings::SetInt("KV_CurrentSaveSlot", idx);
}

std::int32_t KVSave::GetCurrentSlotID() {
    // A save still being written makes its slot current once it is.
    SaveLoad::Flush();
    currentSlotID = Settings::GetInt("KV_CurrentSaveSlot", 0);
    return currentSlotID;
}

bool KVSave::IsSaveExist() {
    return SaveLoad::IsSaveExist(GetCurrentSlotID());
}
bool KVSave::IsSaveExist(std::int32_t slot) {
    return SaveLoad::IsSaveExist(slot);
}
bool KVSave::IsIronman(std::int32_t slot) {
    return SaveLoad::IsIronman(slot);
}
std::string KVSave::GetSavebaseInfo(std::int32_t slot) {
    return SaveLoad::GetSavebaseInfo(slot);
}
SaveSlot::Summary KVSave::GetSlotSummary(std::int32_t slot) {
    return SaveLoad::ReadSlotSummary(slot);
}
bool KVSave::IsLegacySaveExist() {
    return Settings::GetInt("KV_GameExist", 0) != 0;
}
bool KVSave::LegacyChosen() {
    return loadLegacy && Settings::GetInt("KV_GameExist", 0) > 0;
}

// ---- Saving ---------------------------------------------------------------------------------

void KVSave::WipeStoredSettings() {
    const StoredKeys kept = KeptKeys();
    Settings::DeleteAll();
    SaveOption();
    SaveMechProgress();
    DisableFirstLaunch();
    for (const auto& [key, value] : kept) WriteValue(key, value);
}

void KVSave::Save() {
    if (Settings::GetInt("KV_GameExist", 0) >= 1) WipeStoredSettings();
    const std::int32_t slot = MainControl::IronMan() ? currentSlotID : 0;
    // The line names the moment of the save, and its draw is taken now, so that the game's
    // random sequence does not depend on when the writer finishes.
    const std::int32_t draw = engine::Random::Range(0, 999999);
    const std::string line =
        "Auto Save...   slot-" + std::to_string(slot) + "   " + std::to_string(draw) +
        "      Day-" + std::to_string(TimeControl::GetDay()) + "  time-" +
        std::to_string(TimeControl::GetHour()) + ":" + std::to_string(TimeControl::GetMin());
    const bool queued = SaveLoad::Save(
        slot,
        [slot](const KVSaveData& record, std::vector<engine::FileWriter::File>& before) {
            return KeepBattleBesideSlot(slot, record, before);
        },
        [slot, line](bool written, const std::filesystem::path& failedFile) {
            if (!written) {
                // The current slot stays the one that holds the campaign's last save.
                TellBattleFileFailed(slot, failedFile);
                TellSaveFailed(true, slot);
                return;
            }
            autoSaveFailing = false;
            NewCurrentSlotID(slot);
            SaveSettingsAfterSlot();
            engine::Log::Warning(line);
        });
    if (!queued) TellSaveFailed(true, slot);
}

void KVSave::SaveBattle() {
    Save();
}

bool KVSave::SaveManual(std::int32_t ID) {
    const char* refusal = nullptr;
    if (MainControl::IronMan())
        refusal = "Manual saves are not available in Iron Man mode";
    else if (MainControl::IsGameOver())
        refusal = "The campaign is over and cannot be saved";
    else if (MainControl::IsInBattle() && !TurnControl::ClearToProceed())
        refusal = "Cannot save while an action is in progress";
    if (refusal) {
        MainControl::DisplayMessage(refusal);
        AudioManager::PlayInvalidAction();
        return false;
    }
    MainControl::DisplayMessage("Saving...", glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // The player waits for the save they asked for: the pause menu closes only on a slot that
    // was written. The write itself still goes through the writer, in order with the
    // automatic saves before it.
    bool saved = false;
    const bool queued = SaveLoad::Save(
        ID,
        [ID](const KVSaveData& record, std::vector<engine::FileWriter::File>& before) {
            return KeepBattleBesideSlot(ID, record, before);
        },
        [ID, &saved](bool written, const std::filesystem::path& failedFile) {
            saved = written;
            if (!written) TellBattleFileFailed(ID, failedFile);
        });
    if (queued) SaveLoad::Flush();
    if (!saved) {
        TellSaveFailed(false, ID);
        return false;
    }
    SaveSettingsAfterSlot();
    return true;
}

bool KVSave::Load(std::int32_t loadSlotIdx) {
    engine::Log::Info("loading slot-" + std::to_string(loadSlotIdx));
    // The saves taken before are on disk, and told, before the slot is read or made current.
    SaveLoad::Flush();
    if (LegacyChosen()) return _Load();
    NewCurrentSlotID(loadSlotIdx);
    // A running battle is rebuilt from its own rebuild keys or not at all: rebuilt from another
    // battle's, its units would stand on the tiles of another map. Checked before anything is
    // applied.
    std::optional<StoredKeys> battleKeys;
    const std::optional<engine::Bytes> bytes =
        engine::Files::ReadAll(SaveLoad::GetFilePath(SaveLoad::GetFileName(loadSlotIdx)));
    std::string why;
    const std::optional<KVSaveData> record = bytes && bytes->size() <= SaveLoad::kMaxFileBytes
                                                 ? SaveLoad::Deserialise(*bytes, why)
                                                 : std::nullopt;
    if (record && record->KV_SaveValid && record->B_InBattle && record->B_Started) {
        battleKeys = BattleBesideSlot(loadSlotIdx, *record);
        if (!battleKeys) {
            engine::Log::Warning(
                "the saved battle's rebuild settings are missing or belong to another battle; "
                "slot-" +
                std::to_string(loadSlotIdx) + " is not loaded");
            return false;
        }
    }
    if (!SaveLoad::Load(loadSlotIdx)) return false;
    if (battleKeys) RestoreRebuildKeys(*battleKeys);
    return true;
}

void KVSave::ClearAllProgress() {
    SaveLoad::ClearAllProgress();
    WipeStoredSettings();
}

// ---- Restore dispatchers --------------------------------------------------------------------

void KVSave::LoadCrew() {
    if (LegacyChosen()) return _LoadCrew();
    SaveLoad::LoadCrew();
}
void KVSave::LoadUnitManager() {
    if (LegacyChosen()) return _LoadUnitManager();
    SaveLoad::LoadUnitManager();
}
void KVSave::LoadWorkshop() {
    if (LegacyChosen()) return _LoadWorkshop();
    SaveLoad::LoadWorkshop();
}
std::optional<engine::Random::State> KVSave::GetSMRandSeed() {
    if (LegacyChosen()) return _GetSMRandSeed();
    return SaveLoad::GetSMRandSeed();
}
void KVSave::LoadSMFObj(engine::Transform* parent) {
    if (LegacyChosen()) return _LoadSMFObj(parent);
    SaveLoad::LoadSMFObj(parent);
}
void KVSave::LoadShop() {
    if (LegacyChosen()) return _LoadShop();
    SaveLoad::LoadShop();
}
void KVSave::LoadSMPlayer() {
    if (LegacyChosen()) return _LoadSMPlayer();
    SaveLoad::LoadSMPlayer();
}
std::vector<engine::Ref<Unit>> KVSave::LoadBattleUnit() {
    if (LegacyChosen()) return _LoadBattleUnit();
    return SaveLoad::LoadBattleUnit();
}
std::int32_t KVSave::LoadTurnCount() {
    if (LegacyChosen()) return _LoadTurnCount();
    return SaveLoad::LoadTurnCount();
}

// ---- The older format -----------------------------------------------------------------------
//
// Each step reads its share of the store into a record of its own and restores it with the
// record's step, which the slot files use too; what the format does not keep is taken from the
// running game first, so that the record's step leaves it as it is.

bool KVSave::_Load() {
    if (!LegacyFormat::HasCampaign()) {
        engine::Log::Warning("the older save holds no campaign; load failed");
        return false;
    }
    engine::Log::Warning("Loading");
    KVSaveData r(false);
    r.damageRoulette = MainControl::DamageRoulette();
    r.redfog = MainControl::RedFog();
    r.highStake = MainControl::HighStake();
    r.brandLoyalty = MainControl::BrandLoyalty();
    r.longVoyage = MainControl::LongVoyage();
    r.massDestruction = MainControl::MassDestruction();
    r.KV_Difficulty = MainControl::GetDifficulty();
    r.KV_Progress = static_cast<std::int32_t>(MainControl::GetProgress());
    LegacyFormat::ReadCampaign(r, QuestManager::questList.size(), EncManager::encList.size());
    r.Load();
    // The ship stands where it was; the star map, made later, places it again from the same
    // keys.
    LegacyFormat::ReadShip(r);
    if (SMControl::GetInstance())
        SMControl::SetPlayerPos({r.SM_PlayerPos_X, r.SM_PlayerPos_Y, r.SM_PlayerPos_Z});
    engine::Log::Info("in battle " + std::to_string(r.B_InBattle ? 1 : 0) + "   started " +
                      std::to_string(r.B_Started ? 1 : 0));
    engine::Log::Info(r.B_InBattle ? "loading - in battle" : "loading - not in battle");
    return true;
}

void KVSave::_LoadCrew() {
    KVSaveData r(false);
    // Not in the format: the member waiting for a perk and the names in use stay.
    r.CM_CrewTrained = KVCrewManager::GetCrewTrainedIdx();
    r.CM_UsedMName = CrewDB::mUsedList;
    r.CM_UsedFName = CrewDB::fUsedList;
    LegacyFormat::ReadCrew(r);
    r.LoadCrew();
}

void KVSave::_LoadUnitManager() {
    KVSaveData r(false);
    LegacyFormat::ReadCompany(r);
    r.LoadUnitManager();
}

void KVSave::_LoadWorkshop() {
    KVSaveData r(false);
    bool hasWork = false, hasResearch = false;
    LegacyFormat::ReadWorkshop(r, hasWork, hasResearch);
    // A queue stored empty stays as the workshop's set-up left it.
    if (!hasWork)
        for (const WorkItem& job : KVWorkshop::GetWorkItemList())
            r.WS_WorkList.push_back(KVSaveData::WorkItemContainer::Of(job));
    if (!hasResearch)
        for (const WorkItem& job : KVWorkshop::GetResearchItemList())
            r.WS_ResearchList.push_back(KVSaveData::WorkItemContainer::Of(job));
    r.LoadWorkshop();
}

std::optional<engine::Random::State> KVSave::_GetSMRandSeed() {
    KVSaveData r(false);
    r.SM_RandSeed = LegacyFormat::ReadMapSeed();
    return r.GetSMRandSeed();
}

SMFloatingObject& KVSave::LoadSMFloatingObject(SMFloatingObject& smObj, const std::string& prefix) {
    LegacyFormat::ReadFloating(prefix).Load(smObj);
    return smObj;
}

void KVSave::_LoadSMFObj(engine::Transform* parent) {
    SMGenerator* gen = SMGenerator::instance.Get();
    if (!gen) return;
    KVSaveData r(false);
    const auto& locations = SMControl::GetLocationList();
    LegacyFormat::ReadLocations(r, locations.size(), EncManager::encList.size());
    // The job first (which rolls a reward for a location without one), then the stored reward
    // over it.
    for (std::size_t i = 0; i < locations.size(); ++i) {
        SMLocation* loc = locations[i].Get();
        if (!loc) continue;
        const KVSaveData::LocationContainer& c = r.SM_LocationList[i];
        loc->SetInvestigated(c.investigated);
        loc->SetJob(c.jobEncID);
        loc->SetQuest(c.questEncID, false);
        loc->jobRewardType = c.jobRewardType;
        loc->jobRewardValue = c.jobRewardValue;
    }

    LegacyFormat::ReadFloatingGroups(r);
    engine::Log::Warning("  - poi count " + std::to_string(r.SM_PoiList.size()));
    engine::Log::Warning("  - distress count " + std::to_string(r.SM_DistressList.size()));
    const auto spawn = [&](const engine::Blueprint& blueprint, const char* group,
                           std::size_t count) {
        SMControl::FloatingList list;
        for (std::size_t i = 0; i < count; ++i) {
            SMFloatingObject* obj =
                gen->SpawnFloatingObject(blueprint, glm::vec3(0.0f), parent, false);
            if (!obj) continue;
            LoadSMFloatingObject(*obj, LegacyFormat::Key(group, static_cast<std::int64_t>(i), ""));
            list.emplace_back(obj);
        }
        return list;
    };
    SMControl::FloatingList civ =
        spawn(gen->civillianTemplate, "KV_SMFCiv_", r.SM_CivilianList.size());
    for (std::size_t i = 0; i < civ.size(); ++i)
        if (SMFloatingObject* obj = civ[i].Get())
            obj->investigated = r.SM_CivilianList[i].investigated;
    SMControl::FloatingList hostile =
        spawn(gen->hostileTemplate, "KV_SMFHostile_", r.SM_HostileList.size());
    SMControl::FloatingList poi = spawn(gen->poiTemplate, "KV_SMFPOI_", r.SM_PoiList.size());
    const std::vector<bool> visible = LegacyFormat::ReadPoiAlwaysVisible(poi.size());
    for (std::size_t i = 0; i < poi.size(); ++i)
        if (SMFloatingObject* obj = poi[i].Get()) obj->alwaysVisible = visible[i];
    SMControl::FloatingList distress =
        spawn(gen->distressTemplate, "KV_SMFDistress_", r.SM_DistressList.size());
    SMControl::SetPoiList(std::move(poi));
    SMControl::SetCivillianList(std::move(civ));
    SMControl::SetHostileList(std::move(hostile));
    SMControl::SetDistressList(std::move(distress));
    // Engagements once both parties' groups are in place; a signal whose partner is not in
    // its group was read as not engaged.
    const auto& points = SMControl::GetDistressList();
    const auto& hostiles = SMControl::GetHostileList();
    const auto& civilians = SMControl::GetCivilianList();
    for (std::size_t i = 0; i < points.size() && i < r.SM_DistressList.size(); ++i) {
        const KVSaveData::SMFContainer& c = r.SM_DistressList[i];
        SMFloatingObject* point = points[i].Get();
        if (!point || !c.engaged) continue;
        const auto h = static_cast<std::size_t>(c.engagedHosIdx);
        const auto v = static_cast<std::size_t>(c.engagedCivIdx);
        SMFloatingObject* fleet = h < hostiles.size() ? hostiles[h].Get() : nullptr;
        SMFloatingObject* ship = v < civilians.size() ? civilians[v].Get() : nullptr;
        if (!fleet || !ship) {
            point->engaged = false;
            continue;
        }
        point->GetObject().SetName("Distress (Engaged)");
        point->EngageRoutine(fleet, ship, true);
    }
    if (r.SM_Hunter) {
        if (SMFloatingObject* hunter =
                gen->SpawnFloatingObject(gen->hunterTemplate, glm::vec3(0.0f), parent, false)) {
            LoadSMFloatingObject(*hunter, "KV_SMFHunter_");
            SMControl::hunterSquadron = hunter;
            SMControl::hunterFac = r.SM_HunterFac;
        }
    }
}

void KVSave::_LoadShop() {
    KVSaveData r(false);
    LegacyFormat::ReadShops(r, SMControl::GetLocationList().size());
    r.LoadShop();
}

void KVSave::_LoadSMPlayer() {
    KVSaveData r(false);
    LegacyFormat::ReadShip(r);
    const glm::vec3 ship(r.SM_PlayerPos_X, r.SM_PlayerPos_Y, r.SM_PlayerPos_Z);
    SMControl::SetPlayerPos(ship);
    if (r.SM_HasCurSmObj) SMControl::SetCurSmo(r.SM_CurSmObjType, r.SM_CurSmObjID);
    SMControl::SetReached(r.SM_DestReached);
    if (r.SM_HasDestObj) {
        SMControl::SetDestT(r.SM_DestObjType, r.SM_DestObjID);
        return;
    }
    SMControl::SetDestPoint(
        r.SM_DestReached ? ship : glm::vec3(r.SM_DestPos_X, r.SM_DestPos_Y, r.SM_DestPos_Z));
}

std::vector<engine::Ref<Unit>> KVSave::_LoadBattleUnit() {
    engine::Log::Warning("LoadBattleUnit");
    KVSaveData r(false);
    const std::vector<Unit*> rebuilt = FactionManager::GetAllUnit();
    LegacyFormat::ReadBattle(r, GridManager::GetTileList().size(), rebuilt.size(),
                             [&](std::int32_t id) -> std::optional<std::size_t> {
                                 for (const Unit* u : rebuilt)
                                     if (u->instanceID == id) return u->GetKVAbilityList().size();
                                 return std::nullopt;
                             });
    std::vector<engine::Ref<Unit>> kept = r.LoadBattleUnit();
    FactionManager::SetSelectedUnitIDX(LegacyFormat::ReadSelectedUnitIdx());
    return kept;
}

std::int32_t KVSave::_LoadTurnCount() {
    KVSaveData r(false);
    LegacyFormat::ReadTurn(r);
    GameControl::raidingCivilian = r.B_RaidingCiv;
    return r.LoadTurnCount();
}

void KVSave::_Save() {
    engine::Log::Warning("saving... " + std::to_string(engine::Random::Range(0, 999999)));
    const KVSaveData r(true);
    std::vector<bool> poiAlwaysVisible;
    for (const auto& obj : SMControl::GetPoiList())
        if (const SMFloatingObject* o = obj.Get()) poiAlwaysVisible.push_back(o->alwaysVisible);
    LegacyFormat::WriteCampaign(r, poiAlwaysVisible, [] { SaveMechProgress(); });
    SaveBattle(false);
    Settings::Save();
}

void KVSave::SaveSMObject(const std::string& prefix, const SMFloatingObject& smfObj) {
    LegacyFormat::WriteFloating(prefix, KVSaveData::SMFContainer::Of(smfObj));
}

void KVSave::SaveBattle(bool debug) {
    if (debug)
        engine::Log::Warning("saving battle " + std::to_string(engine::Random::Range(0, 999999)) +
                             "    " + std::to_string(MainControl::IsInBattle() ? 1 : 0) + "   " +
                             std::to_string(MainControl::IsBattleStarted() ? 1 : 0));
    const KVSaveData r(true);
    LegacyFormat::WriteBattle(r, FactionManager::GetSelectedUnitIDX());
    if (!r.B_Started) return;
    for (Unit* unit : FactionManager::GetAllUnit()) {
        const auto& effects = unit->GetKVEffectList();
        for (std::size_t k = 0; k < effects.size(); ++k)
            effects[k].Save(
                LegacyFormat::EffectPrefix(unit->instanceID, static_cast<std::int32_t>(k)));
    }
}

// ---- Options --------------------------------------------------------------------------------

void KVSave::SaveOption() {
    Settings::SetFloat("MusicVolume", MusicPlayer::GetVolume());
    Settings::SetFloat("UIVolume", AudioManager::GetUIVolume());
    Settings::SetFloat("SFXVolume", engine::AudioListener::Volume());
    Settings::SetInt("TextureDetail", engine::QualitySettings::TextureLimit());
    Settings::SetInt("AAFilter", engine::QualitySettings::AntiAliasing());
    Settings::SetInt("Shadow", currentShadow ? currentShadow() : LoadShadow());
    Settings::SetInt("SMParticle", MapBGManager::enableParticleSystem ? 1 : 0);
    Settings::SetInt("AniSpd", Dravik::animationSpeed);
    Settings::SetInt("ConfirmOrder", Dravik::EnableConfirmOrder() ? 1 : 0);
    Settings::SetInt("RollingTxt", Korvane_UI::UIText::enableRollingText ? 1 : 0);
    Settings::SetInt("Tutorial", TutorialProgress::ShowTutorial() ? 1 : 0);
    TutorialProgress::Save();
}

float KVSave::LoadMusicVolume() {
    return StoredVolume("MusicVolume");
}
float KVSave::LoadUIVolume() {
    return StoredVolume("UIVolume");
}
float KVSave::LoadSFXVolume() {
    return StoredVolume("SFXVolume");
}
std::int32_t KVSave::LoadTextureDetail() {
    return StoredInt("TextureDetail", 3, [](std::int32_t v) { return v >= 0 && v <= 3; });
}
std::int32_t KVSave::LoadAAFilter() {
    return StoredInt("AAFilter", 8,
                     [](std::int32_t v) { return v == 0 || v == 2 || v == 4 || v == 8; });
}
std::int32_t KVSave::LoadShadow() {
    return StoredInt("Shadow", 2, ZeroToTwo);
}
bool KVSave::LoadSMParticleSystem() {
    return StoredInt("SMParticle", 1, AnyInt) > 0;
}
void KVSave::LoadAnimationSpeed() {
    Dravik::animationSpeed = StoredInt("AniSpd", 0, ZeroToTwo);
}
void KVSave::LoadConfirmOrder() {
    Dravik::SetConfirmOrder(StoredInt("ConfirmOrder", 0, AnyInt) > 0);
}
void KVSave::LoadRollingText() {
    Korvane_UI::UIText::enableRollingText = StoredInt("RollingTxt", 0, AnyInt) > 0;
}
bool KVSave::LoadTutorial() {
    TutorialProgress::SetShowTutorial(StoredInt("Tutorial", 1, AnyInt) == 1);
    return TutorialProgress::ShowTutorial();
}
void KVSave::DisableFirstLaunch() {
    Settings::SetInt("KV_FirstLaunch", 1);
}

// ---- Chassis discovery ----------------------------------------------------------------------

void KVSave::SaveMechProgress() {
    for (const auto& mech : KVUnitManager::GetTemplateUnitList())
        Settings::SetInt(MechKnownKey(mech->ID), mech->discovered ? 1 : 0);
}

void KVSave::LoadMechProgress() {
    for (const auto& mech : KVUnitManager::GetTemplateUnitList())
        mech->discovered = Settings::GetInt(MechKnownKey(mech->ID), 0) > 0;
}

}  // namespace Korvane
