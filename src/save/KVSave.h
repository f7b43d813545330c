#pragma once

#include "save/SaveSlot.h"

#include "platform/Random.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Korvane {

class SMFloatingObject;
class Unit;

// The save facade, class-wide only: where the automatic save goes (slot 0, or the campaign's
// own slot in an iron-man campaign), manual saves and their refusals, the current slot kept in
// stored settings, starting a load, one restore call per manager, the wipe after the ending,
// and the options and chassis discovery that outlive a campaign in stored settings.
class KVSave {
public:
    // The slot of the running campaign, kept in "KV_CurrentSaveSlot" whenever it is set.
    static std::int32_t currentSlotID;
    // The player chose the save of the older stored-settings format on the main menu.
    static bool loadLegacy;

    // The current slot and the slot questions of the menus. A slot that holds no readable
    // campaign is empty.
    static void NewCurrentSlotID(std::int32_t idx);
    static std::int32_t GetCurrentSlotID();
    static bool IsSaveExist();
    static bool IsSaveExist(std::int32_t slot);
    static bool IsIronman(std::int32_t slot);
    static std::string GetSavebaseInfo(std::int32_t slot);
    // The three answers above from one read of the slot, for a screen that shows them all.
    static SaveSlot::Summary GetSlotSummary(std::int32_t slot);
    static bool IsLegacySaveExist();

    // The automatic save: the whole campaign into slot 0, or into the current slot in an
    // iron-man campaign, then a developer log line. The first one after a save of the older
    // format existed wipes that save from stored settings (the options, discovery, first-launch
    // flag and battle rebuild settings are kept). A save in a running battle first keeps the
    // battle's rebuild settings in the slot's battle file beside it, and the slot is written
    // only when they were, so that loading the slot later rebuilds this battle and not the last
    // one generated. A save that fails leaves the slot and the current slot as they were, is
    // logged with its reason and told to the player through the game messages (once while the
    // automatic saves keep failing); the "Auto Save..." line is written only for a written slot.
    static void Save();
    static void SaveBattle();
    // The player's save into a slot. Refused in an iron-man campaign, after game over and
    // while a battle's action lock is held: the refusal is shown with the invalid-action cue
    // and nothing is written. A save that fails is told to the player after "Saving...". True
    // when the slot was written.
    static bool SaveManual(std::int32_t ID);
    // Makes the slot current, reads it and gives the campaign part to the managers (the others
    // pull theirs during start-up through the restore calls below). False when no campaign was
    // applied: the slot is missing, damaged or empty, it holds a running battle whose own
    // rebuild settings are missing (the battle is rebuilt from no other battle's), or the
    // older format holds nothing readable; then no manager was changed.
    static bool Load(std::int32_t loadSlotIdx);
    // After the ending: the automatic slot holds the empty record; stored settings are erased
    // but for the options, discovery, first-launch flag and battle rebuild settings, which are
    // written back. The manual slots keep their files.
    static void ClearAllProgress();

    // Restore calls of the managers' start-up steps, each answered from the loaded record, or
    // from the older format when the player chose it. Without a loaded campaign they change
    // nothing (and answer none, 0 or an empty list).
    static void LoadCrew();
    static void LoadUnitManager();
    static void LoadWorkshop();
    static std::optional<engine::Random::State> GetSMRandSeed();
    static void LoadSMFObj(engine::Transform* parent);
    static void LoadShop();
    static void LoadSMPlayer();
    static std::vector<engine::Ref<Unit>> LoadBattleUnit();
    static std::int32_t LoadTurnCount();

    // The older stored-settings format (the key catalogue is LegacyFormat's), read step by
    // step through the restore calls above while the player chose it and it exists. _Load is
    // false, with nothing changed, when the store holds no campaign of that format; each step
    // leaves out, with a warning, what names no position of its list.
    static bool _Load();
    static void _LoadCrew();
    static void _LoadUnitManager();
    static void _LoadWorkshop();
    static std::optional<engine::Random::State> _GetSMRandSeed();
    static void _LoadSMFObj(engine::Transform* parent);
    static SMFloatingObject& LoadSMFloatingObject(SMFloatingObject& smObj,
                                                  const std::string& prefix);
    static void _LoadShop();
    static void _LoadSMPlayer();
    static std::vector<engine::Ref<Unit>> _LoadBattleUnit();
    static std::int32_t _LoadTurnCount();
    // Its writer: the whole campaign into stored settings, a battle in progress included. No
    // part of play calls it (every save goes to the slot files); it makes the stores the older
    // save's readers are tested with.
    static void _Save();
    static void SaveSMObject(const std::string& prefix, const SMFloatingObject& smfObj);
    // The battle header and, once the battle has started, its units, effects and pickups;
    // `debug` adds a log line. Not the automatic save in battle, SaveBattle().
    static void SaveBattle(bool debug);

    // Options in stored settings. A missing key reads as the option's default; a value of
    // another type, not finite, or outside the option's values (volumes 0 to 1, texture limit
    // 0 to 3, anti-aliasing 0, 2, 4 or 8, shadow mode and animation speed 0 to 2) reads as the
    // default with one warning.
    static void SaveOption();
    // The shadow mode SaveOption stores: the options screen answers once it is made (it keeps
    // the mode the player picked); without an answer, the stored mode.
    static std::function<std::int32_t()> currentShadow;
    static float LoadMusicVolume();
    static float LoadUIVolume();
    static float LoadSFXVolume();
    static std::int32_t LoadTextureDetail();
    static std::int32_t LoadAAFilter();
    static std::int32_t LoadShadow();
    static bool LoadSMParticleSystem();
    static void LoadAnimationSpeed();
    static void LoadConfirmOrder();
    static void LoadRollingText();
    // Tutorials are on only for a stored 1.
    static bool LoadTutorial();
    // Marks the first launch as past ("KV_FirstLaunch" 1): the first-launch note never shows
    // again.
    static void DisableFirstLaunch();

    // Chassis discovery, kept across campaigns: "KV_Unit_" + id + "_Known", 1 for discovered.
    // A missing or damaged value reads as undiscovered.
    static void SaveMechProgress();
    static void LoadMechProgress();

private:
    // The legacy condition: the player chose the older format and it exists.
    static bool LegacyChosen();
    // Erases every stored setting but the battle rebuild settings (and their copies kept
    // beside the slots), then writes back the options, discovery and first-launch flag.
    static void WipeStoredSettings();
};

}  // namespace Korvane
