#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Korvane {

class KVBattleEnvInfo;

// The battle environments of the game scene in three lists (space, ground, ground with
// buildings) and the choice of each battle's environment: a random space environment, never
// the last battle's, in open space or against a moving map object, else the location's own
// environment from the list with or without buildings. The choice is stored in the settings
// "KVB_EnvID", "KVB_EnvID_S" and "KVB_EnvID_B" so that a saved battle is rebuilt in the same
// place.
//
// The lists point at the environments' templates: inactive environment objects kept under
// the registry, each built from its blueprint; a battle places a copy of one.
class BattleEnvDB : public engine::Component {
public:
    static engine::Ref<KVBattleEnvInfo> currentEnv;
    static std::int32_t currentEnvIdx;
    static bool currentEnvB;  // the next ground battle takes the list with buildings
    static bool inSpace;      // the current environment is a space one
    static engine::Ref<BattleEnvDB> instance;

    // Chooses and stores a new battle's environment; its template, or none without a registry
    // or environments. The argument is not used (callers pass -1).
    static engine::Object* GetEnvTemplate(std::int32_t unused);
    // The saved battle's environment from the stored settings. Keys that are missing, not
    // numbers or outside their list are logged and answered with a safe choice.
    static engine::Object* GetEnvTemplateLoad(std::int32_t unused);
    static void SetCurrentEnvB(bool flag);
    static std::int32_t GetEncSpaceCount();
    static std::int32_t GetEncGroundCount();
    static std::int32_t GetCurrentEnvIdx() { return currentEnvIdx; }
    static BattleEnvDB* GetInstance() { return instance.Get(); }

    // What the grid asks of the current environment, with the fallbacks of no registry or no
    // environment: no obstacle, spacing 0, white.
    static engine::Blueprint GetGridObstacle();
    static float GetObstacleRotationSpacing();
    static glm::vec4 GetGridColor();

    void OnCreate() override;

    std::vector<engine::Ref<KVBattleEnvInfo>> envList;
    std::vector<engine::Ref<KVBattleEnvInfo>> envSpaceList;
    std::vector<engine::Ref<KVBattleEnvInfo>> envGroundList;
    std::vector<engine::Ref<KVBattleEnvInfo>> envGroundList_B;
};

}  // namespace Korvane
