#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <vector>

namespace Korvane {

// One backdrop strip that scrolls endlessly along +x. Every child after the first two is a
// tile 40 map units wide; when the strip has moved a tile's width the leading tile jumps back
// four widths and becomes the last. It moves on fixed steps, whatever the campaign clock does;
// a disabled scroller stands still.
class MapBGScrolling : public engine::Component {
public:
    static constexpr float kTileWidth = 40.0f;
    static constexpr float kWrapDistance = 160.0f;  // four tile widths

    // The tiles back in their starting order and places: 20, -20, -60, ...
    void Reset();

    void OnCreate() override;
    void OnFixedStep() override;

    float speed = 0.15f;  // map units per second
    engine::Ref<engine::Transform> thisT;
    std::vector<engine::Ref<engine::Transform>> childList;        // next to wrap first
    std::vector<engine::Ref<engine::Transform>> childListCached;  // starting order
    float lastPosX = 0.0f;  // the strip's local x at the last wrap
};

}  // namespace Korvane
