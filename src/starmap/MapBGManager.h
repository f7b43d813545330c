#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

namespace Korvane {

class MapBGScrolling;

// The star map's backdrops: one of them is chosen anew for every sector, placed at a random
// x and scrolled; the others wait hidden far away. Each backdrop may carry a particle
// decoration, mirrored at random, which the player can switch off ("SMParticle"). The choice
// draws from the map's random stream right after the sector's state is captured, so a
// reloaded sector gets the same backdrop back. The class-wide operations do nothing without a
// manager.
class MapBGManager : public engine::Component {
public:
    static std::int32_t bgIndex;  // the backdrop shown
    static engine::Ref<MapBGManager> instance;
    static bool enableParticleSystem;

    // Chooses and shows a new backdrop.
    static void New();
    // Shows or hides every particle system under the manager after the setting.
    static void UpdateParticleSystem();

    void OnCreate() override;
    void OnStart() override;

    std::vector<engine::Ref<engine::Transform>> bgList;
    std::vector<engine::Ref<MapBGScrolling>> bgScrollList;
    std::vector<engine::Ref<engine::Object>> decoObjList;  // same index as bgList; may be none

private:
    // index -1 draws one; backdrop 0 is never drawn.
    void _New(std::int32_t index);
    void _UpdateParticleSystem();
};

}  // namespace Korvane
