/*
 * Swaps the campaign's lighting for the environment's own and undoes the swap when the environment
 * is destroyed. OnStart saves the ambient colour in a class-wide cache, and OnDestroy reads it
 * back, guarded by a per-object flag. GetObstacleTemplate is independent of this and just draws
 * from the lists.
 */
#include "tactics/battle/KVBattleEnvInfo.h"

#include "core/MainControl.h"
#include "tactics/view/CameraControl.h"

#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/render/BloomEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace Korvane {

bool KVBattleEnvInfo::set = false;
glm::vec4 KVBattleEnvInfo::cachedAmbientLightColor{0.0f};

engine::Event<engine::Light*> KVBattleEnvInfo::onLightAddedE;
engine::Event<engine::Light*> KVBattleEnvInfo::onLightRemovedE;

KORVANE_REGISTER_RESET(KVBattleEnvInfo) {
    KVBattleEnvInfo::onLightAddedE.Clear();
    KVBattleEnvInfo::onLightRemovedE.Clear();
    KVBattleEnvInfo::set = false;
    KVBattleEnvInfo::cachedAmbientLightColor = glm::vec4(0.0f);
}

engine::Blueprint KVBattleEnvInfo::GetObstacleTemplate(std::int32_t type) const {
    const std::vector<engine::Blueprint>& list = type == 0 ? obstacle1List : obstacle2List;
    if (list.empty()) return {};
    // Relies on Range leaving out its upper bound: three templates give an index from 0 to 2.
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

void KVBattleEnvInfo::OnStart() {
    if (useDefaultLighting) return;
    set = true;
    // The class-wide flag stays true for later environments; this one tells whether this very
    // object made the swap.
    applied_ = true;
    // Must be read before the next line overwrites it, or OnDestroy would put the battle's colour
    // back.
    cachedAmbientLightColor = engine::RenderSettings::AmbientColor();
    engine::RenderSettings::SetAmbientColor(ambientLightColor);
    onLightAddedE.Raise(dirLightSrc.Get());
    MainControl::SetMainDirLight(false);
    if (engine::Camera* camera = CameraControl::GetCamera()) {
        engine::Object& cam = camera->GetObject();
        auto* bloom = cam.GetComponent<engine::BloomEffect>();
        // Reuses a bloom effect already on the camera, so a second one is not stacked on it.
        if (!bloom) bloom = &cam.AddComponent<engine::BloomEffect>();
        bloom->threshold = bloomThreshold;
        bloom->intensity = bloomIntensity;
    }
}

void KVBattleEnvInfo::OnDestroy() {
    // Only an environment that put its own lighting in gives the campaign's back.
    if (useDefaultLighting || !set || !applied_) return;
    onLightRemovedE.Raise(dirLightSrc.Get());
    engine::RenderSettings::SetAmbientColor(cachedAmbientLightColor);
    MainControl::SetMainDirLight(true);
}

}  // namespace Korvane
