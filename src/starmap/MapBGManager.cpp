#include "starmap/MapBGManager.h"

#include "starmap/MapBGScrolling.h"

#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/render/ParticleSystem.h"

namespace Korvane {

std::int32_t MapBGManager::bgIndex = 5;
engine::Ref<MapBGManager> MapBGManager::instance;
bool MapBGManager::enableParticleSystem = true;

KORVANE_REGISTER_RESET(MapBGManager) {
    MapBGManager::bgIndex = 5;
    MapBGManager::instance = nullptr;
    MapBGManager::enableParticleSystem = true;
}

void MapBGManager::OnCreate() {
    instance = this;
    bgScrollList.clear();
    for (const auto& bg : bgList)
        bgScrollList.emplace_back(bg ? bg->GetObject().GetComponent<MapBGScrolling>() : nullptr);
    for (const auto& deco : decoObjList)
        if (engine::Object* d = deco.Get()) d->GetTransform().SetPosition(glm::vec3(0.0f));
}

void MapBGManager::OnStart() {
    _UpdateParticleSystem();
}

void MapBGManager::New() {
    if (MapBGManager* self = instance.Get()) self->_New(-1);
}

void MapBGManager::UpdateParticleSystem() {
    if (MapBGManager* self = instance.Get()) self->_UpdateParticleSystem();
}

void MapBGManager::_New(std::int32_t index) {
    // Draw order: the backdrop, its x, then the decoration's two mirror signs (x, z).
    bgIndex =
        index == -1 ? engine::Random::Range(1, static_cast<std::int32_t>(bgList.size())) : index;
    for (std::size_t i = 0; i < bgList.size(); ++i) {
        engine::Transform* bg = bgList[i].Get();
        MapBGScrolling* scroll = i < bgScrollList.size() ? bgScrollList[i].Get() : nullptr;
        engine::Object* deco = i < decoObjList.size() ? decoObjList[i].Get() : nullptr;
        if (!bg) continue;
        if (static_cast<std::int32_t>(i) == bgIndex) {
            bg->SetLocalPosition({engine::Random::Range(-5.0f, 85.0f), -1.0f, 0.0f});
            bg->GetObject().SetActive(true);
            if (scroll) {
                scroll->Reset();
                scroll->SetEnabled(true);
            }
            if (deco) {
                deco->SetActive(true);
                const float sx = engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
                const float sz = engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
                deco->GetTransform().SetLocalScale({sx, 1.0f, sz});
            }
        } else {
            bg->SetLocalPosition({0.0f, -1.0f, -500.0f});
            bg->GetObject().SetActive(false);
            if (scroll) scroll->SetEnabled(false);
            if (deco) deco->SetActive(false);
        }
    }
}

void MapBGManager::_UpdateParticleSystem() {
    if (decoObjList.empty()) return;
    for (engine::ParticleSystem* ps :
         GetObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->GetObject().SetActive(enableParticleSystem);
}

}  // namespace Korvane
