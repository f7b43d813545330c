#pragma once

#include "platform/Component.h"

namespace engine {

// The screen blur: while enabled on an active object it blurs the 3D view (the interface is
// drawn sharp on top). `size` 0 leaves the view sharp; 2 is a strong blur behind a menu.
// The first enabled one in the world applies.
class BlurEffect : public Component {
public:
    BlurEffect();
    ~BlurEffect() override;

    float size = 0.0f;

    // The blur that applies now, or none.
    static BlurEffect* Current();
};

}  // namespace engine
