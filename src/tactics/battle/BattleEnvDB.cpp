/*
 * Picks the environment a battle is fought in and keeps that choice in static state which the grid
 * getters read afterwards. A new battle goes through GetEnvTemplate, which chooses by the current
 * map object and writes the index and two list flags to the settings. A loaded battle goes through
 * GetEnvTemplateLoad, which reads the same three keys and replaces unusable values. Both need a
 * registry object whose OnCreate has run, and both hand back a template object, not a placed copy.
 */
#include "tactics/battle/BattleEnvDB.h"

#include "starmap/SMControl.h"
#include "starmap/SMObject.h"
#include "tactics/battle/KVBattleEnvInfo.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"

#include <optional>
#include <string>

namespace Korvane {

engine::Ref<KVBattleEnvInfo> BattleEnvDB::currentEnv;
std::int32_t BattleEnvDB::currentEnvIdx = 0;
bool BattleEnvDB::currentEnvB = false;
bool BattleEnvDB::inSpace = false;
engine::Ref<BattleEnvDB> BattleEnvDB::instance;

// The choice and the registry are static and would otherwise outlive the objects they refer to, so
// a reset returns them all to their starting values.
KORVANE_REGISTER_RESET(BattleEnvDB) {
    BattleEnvDB::currentEnv = nullptr;
    BattleEnvDB::currentEnvIdx = 0;
    BattleEnvDB::currentEnvB = false;
    BattleEnvDB::inSpace = false;
    BattleEnvDB::instance = nullptr;
}

namespace {

using EnvList = std::vector<engine::Ref<KVBattleEnvInfo>>;

constexpr const char* kEnvID = "KVB_EnvID";
constexpr const char* kEnvIDSpace = "KVB_EnvID_S";
constexpr const char* kEnvIDBuildings = "KVB_EnvID_B";

engine::Object* TemplateOf(const engine::Ref<KVBattleEnvInfo>& env) {
    return env ? &env->GetObject() : nullptr;
}

// A stored integer, or none (logged) when the key is missing or holds another type.
std::optional<std::int32_t> StoredInt(const char* key) {
    if (!engine::Settings::HasKey(key)) {
        engine::Log::Error(std::string("saved battle environment: ") + key + " is missing");
        return std::nullopt;
    }
    // A text or a real reads as the fallback, whichever fallback is asked for.
    const std::int32_t a = engine::Settings::GetInt(key, 0);
    // A real number comes back the same both times, for example 7 and 7. An unreadable value comes
    // back as 0 and then 1, and the difference gives it away.
    const std::int32_t b = engine::Settings::GetInt(key, 1);
    if (a != b) {
        engine::Log::Error(std::string("saved battle environment: ") + key + " is not a number");
        return std::nullopt;
    }
    return a;
}

}  // namespace

void BattleEnvDB::OnCreate() {
    instance = this;
}

engine::Object* BattleEnvDB::GetEnvTemplate(std::int32_t /*unused*/) {
    BattleEnvDB* db = instance.Get();
    if (!db) return nullptr;
    const SMObject* site = SMControl::GetCurrentSMObject();
    // Space is also the fallback when there is no current map object or no ground environment is
    // registered. The other branch can therefore count on envGroundList having an entry.
    if (!site || site->IsFloatingObject() || db->envGroundList.empty()) {
        const auto count = static_cast<std::int32_t>(db->envSpaceList.size());
        if (count == 0) {
            engine::Log::Error("no space environment to fight in");
            return nullptr;
        }
        // Never the last battle's environment twice in a row while there is another.
        std::int32_t index = engine::Random::Range(0, count);
        while (count >= 2 && index == currentEnvIdx) index = engine::Random::Range(0, count);
        currentEnvIdx = index;
        inSpace = true;
        currentEnv = db->envSpaceList[static_cast<std::size_t>(index)];
    } else {
        // The list with buildings is used only if it has entries, so the chosen list is never
        // empty and falling back to index 0 below is valid.
        const EnvList& list =
            currentEnvB && !db->envGroundList_B.empty() ? db->envGroundList_B : db->envGroundList;
        std::int32_t index = site->envIndex;
        if (index < 0 || index >= static_cast<std::int32_t>(list.size())) {
            engine::Log::Error("location environment " + std::to_string(index) +
                               " is outside its list; the first is used");
            index = 0;
        }
        currentEnvIdx = index;
        inSpace = false;
        currentEnv = list[static_cast<std::size_t>(index)];
    }
    // The index means nothing without the flags that name its list, so the three values are
    // written together.
    engine::Settings::SetInt(kEnvID, currentEnvIdx);
    engine::Settings::SetInt(kEnvIDSpace, inSpace ? 1 : 0);
    engine::Settings::SetInt(kEnvIDBuildings, currentEnvB ? 1 : 0);
    return TemplateOf(currentEnv);
}

engine::Object* BattleEnvDB::GetEnvTemplateLoad(std::int32_t /*unused*/) {
    BattleEnvDB* db = instance.Get();
    if (!db) return nullptr;
    const std::optional<std::int32_t> idx = StoredInt(kEnvID);
    const std::optional<std::int32_t> b = StoredInt(kEnvIDBuildings);
    const std::optional<std::int32_t> s = StoredInt(kEnvIDSpace);
    // Missing values become index 0 with both flags off, which selects the first ground
    // environment without buildings.
    currentEnvIdx = idx.value_or(0);
    currentEnvB = b.value_or(0) > 0;
    inSpace = s.value_or(0) > 0;
    // The space flag is tested first, so the buildings flag has no influence on a space battle.
    const EnvList* list = inSpace       ? &db->envSpaceList
                          : currentEnvB ? &db->envGroundList_B
                                        : &db->envGroundList;
    if (list->empty()) {
        // Any environment is better than none: the first list that has one.
        engine::Log::Error("saved battle environment: its list is empty; another is used");
        for (const EnvList* other : {&db->envSpaceList, &db->envGroundList, &db->envGroundList_B})
            if (!other->empty()) {
                list = other;
                // The flag has to follow the list that was substituted, since it tells others
                // whether the current environment is a space one.
                inSpace = other == &db->envSpaceList;
                break;
            }
        if (list->empty()) {
            currentEnv = nullptr;
            return nullptr;
        }
    }
    // Checked after any change of list, because the stored index may not fit the substitute: index
    // 3 in a list of 2 becomes 0. The settings themselves are left as they were.
    if (currentEnvIdx < 0 || currentEnvIdx >= static_cast<std::int32_t>(list->size())) {
        engine::Log::Error("saved battle environment " + std::to_string(currentEnvIdx) +
                           " is outside its list; the first is used");
        currentEnvIdx = 0;
    }
    currentEnv = (*list)[static_cast<std::size_t>(currentEnvIdx)];
    return TemplateOf(currentEnv);
}

void BattleEnvDB::SetCurrentEnvB(bool flag) {
    // The flag only takes effect at the next GetEnvTemplate call, so it must be set before that.
    // Choosing an environment does not clear it, while loading a battle overwrites it.
    currentEnvB = flag;
}

std::int32_t BattleEnvDB::GetEncSpaceCount() {
    return instance ? static_cast<std::int32_t>(instance->envSpaceList.size()) : 0;
}

std::int32_t BattleEnvDB::GetEncGroundCount() {
    return instance ? static_cast<std::int32_t>(instance->envGroundList.size()) : 0;
}

engine::Blueprint BattleEnvDB::GetGridObstacle() {
    if (!instance || !currentEnv) return {};
    return currentEnv->GetObstacleTemplate(0);
}

float BattleEnvDB::GetObstacleRotationSpacing() {
    if (!instance || !currentEnv) return 0.0f;
    return currentEnv->GetObstacleRotationSpacing();
}

glm::vec4 BattleEnvDB::GetGridColor() {
    if (!instance || !currentEnv) return glm::vec4(1.0f);
    return currentEnv->GetGridColor();
}

}  // namespace Korvane
