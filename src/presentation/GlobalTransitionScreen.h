#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Korvane {

// A full-screen picture kept for scene transitions. It has no behaviour: nothing reads or sets
// its fields.
class GlobalTransitionScreen : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteScreen;
    static engine::Ref<GlobalTransitionScreen> instance;
};

}  // namespace Korvane
