#include "save/KVSave.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicPlayer.h"
#include "presentation/UIText.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "save/TutorialProgress.h"
#include "starmap/MapBGManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/TurnControl.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/QualitySettings.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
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

// After a save in a running battle: the rebuild keys beside the slot.
void KeepBattleBesideSlot(std::int32_t slot, const KVSaveData& record) {
    if (!record.B_InBattle || !record.B_Started) return;
    const std::int32_t s = std::clamp(slot, 0, kSlotCount - 1) == slot ? slot : 0;
    WriteRebuildKeys(SlotPrefix(s), ReadRebuildKeys(""));
    Settings::SetInt(SlotTagKey(s), record.KV_TotalBattle);
    Settings::Save();
}

// Before a loaded battle is rebuilt: the slot's copy back into the live keys, when it belongs
// to the record's battle.
void RestoreBattleBesideSlot(std::int32_t slot, const KVSaveData& record) {
    if (!record.B_InBattle || !record.B_Started) return;
    const std::int32_t s = std::clamp(slot, 0, kSlotCount - 1) == slot ? slot : 0;
    if (Settings::GetInt(SlotTagKey(s), -1) != record.KV_TotalBattle) {
        engine::Log::Warning(
            "the saved battle's rebuild settings are missing; it is rebuilt from the last "
            "battle's");
        return;
    }
    WriteRebuildKeys("", ReadRebuildKeys(SlotPrefix(s)));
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
    NewCurrentSlotID(slot);
    SaveLoad::Save(slot);
    if (SaveLoad::data) KeepBattleBesideSlot(slot, *SaveLoad::data);
    const std::int32_t draw = engine::Random::Range(0, 999999);
    engine::Log::Warning(
        "Auto Save...   slot-" + std::to_string(slot) + "   " + std::to_string(draw) +
        "      Day-" + std::to_string(TimeControl::GetDay()) + "  time-" +
        std::to_string(TimeControl::GetHour()) + ":" + std::to_string(TimeControl::GetMin()));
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
    const bool saved = SaveLoad::Save(ID);
    if (saved && SaveLoad::data) KeepBattleBesideSlot(ID, *SaveLoad::data);
    return saved;
}

bool KVSave::Load(std::int32_t loadSlotIdx) {
    engine::Log::Info("loading slot-" + std::to_string(loadSlotIdx));
    if (LegacyChosen()) return _Load();
    NewCurrentSlotID(loadSlotIdx);
    if (!SaveLoad::Load(loadSlotIdx)) return false;
    if (const KVSaveData* record = SaveLoad::RestoreSource())
        RestoreBattleBesideSlot(loadSlotIdx, *record);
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

bool KVSave::_Load() {
    engine::Log::Info("load failed");
    return false;
}
void KVSave::_LoadCrew() {}
void KVSave::_LoadUnitManager() {}
void KVSave::_LoadWorkshop() {}
std::optional<engine::Random::State> KVSave::_GetSMRandSeed() {
    return std::nullopt;
}
void KVSave::_LoadSMFObj(engine::Transform*) {}
void KVSave::_LoadShop() {}
void KVSave::_LoadSMPlayer() {}
std::vector<engine::Ref<Unit>> KVSave::_LoadBattleUnit() {
    return {};
}
std::int32_t KVSave::_LoadTurnCount() {
    return 0;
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
