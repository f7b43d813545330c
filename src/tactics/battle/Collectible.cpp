/*
 * Carries out the taking of a pickup: it shows the effect, pays a randomly chosen reward unless a
 * computer-controlled unit took it, and then removes the pickup from the manager, its tile and the
 * scene.
 */
#include "tactics/battle/Collectible.h"

#include "core/MainControl.h"
#include "core/RscControl.h"
#include "presentation/ObjectPoolManager.h"
#include "presentation/TextOverlay.h"
#include "tactics/battle/CollectibleManager.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include <string>
#include <vector>

namespace Korvane {

namespace {

struct Reward {
    // Reads the size of the reward; gain then credits it, so the two pointers of a row must belong
    // to the same resource.
    std::int32_t (*amount)();
    std::int32_t (*gain)(std::int32_t);
    const char* word;
    glm::vec4 color;
};

// By the weighted pick over 0.45, 0.45 and 0.1.
const Reward kRewards[] = {
    {&RscControl::GetBattleCollectibleGain_Credits,
     &RscControl::GainCredits,
     "credits",
     {0.4f, 1.0f, 0.4f, 1.0f}},
    {&RscControl::GetBattleCollectibleGain_Parts,
     &RscControl::GainParts,
     "parts",
     {0.4f, 0.4f, 1.0f, 1.0f}},
    {&RscControl::GetBattleCollectibleGain_Supplies,
     &RscControl::GainSupplies,
     "supplies",
     {0.4f, 0.4f, 1.0f, 1.0f}},
};

}  // namespace

void Collectible::Trigger(Unit* unit) {
    const glm::vec3 pos = GetTransform().Position();
    ObjectPoolManager::Spawn(triggerEffectObj, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                             destroyTriggerEffect ? triggerEffectDuration : 0.0f);

    // The company gains only from its own units (or from the end-of-battle collection).
    if (!unit || !unit->isAIUnit) {
        const std::int32_t pick = MainControl::GetOption(std::vector<float>{0.45f, 0.45f, 0.1f});
        if (pick >= 0 && pick < 3) {
            const Reward& r = kRewards[pick];
            // Fetched once and kept, so that the amount credited and the amount shown are the same
            // number.
            const std::int32_t amount = r.amount();
            r.gain(amount);
            Korvane_UI::TextOverlay(pos + glm::vec3(0.75f, 1.0f, 1.0f),
                                    "+" + std::to_string(amount) + r.word, r.color, 1.0f);
        }
    }

    CollectibleManager::TriggerCollectible(this);
    // The tile is cleared only if it still refers to this pickup, so another one placed there is
    // left alone.
    if (Tile* t = GridManager::GetTile(tileIndex); t && t->collectible.Get() == this)
        t->collectible = nullptr;
    // Must stay last: the component goes with its object, so no member may be used after this.
    engine::Object::DestroyNow(&GetObject());
}

}  // namespace Korvane
