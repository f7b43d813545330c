#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Korvane {

// A slot-machine reel prototype: its direct children, stacked `itemSize` apart, run down the
// reel and wrap to the top. The right mouse button spins it up (at 1 to 1.2 times `speed`);
// the left asks it to stop: the spin slows by a quarter of its speed a second but never below
// `stoppingSpeed`, and at the first wrap after it has fallen under a tenth the reel stops with
// every item on its row.
class SlotMachine : public engine::Component {
public:
    enum class _State { Running = 0, Stopping = 1, Stop = 2 };

    void OnCreate() override;
    void OnUpdate() override;

    // The reel's own frame, without the mouse.
    void Advance(float dt);

    float itemSize = 2.5f;
    std::vector<engine::Ref<engine::Transform>> itemList;
    float speed = 10.0f;
    float stoppingSpeed = 10.0f;
    float speedMultiplier = 1.0f;
    _State state = _State::Stop;
    int currentItem = 0;
};

}  // namespace Korvane
