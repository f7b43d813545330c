#pragma once

#include "platform/Component.h"

namespace Korvane {

// Fits the interface's reference resolution to the screen on its first frame: 1600 units wide
// up to 16:9, 900 units high on wider screens. The canvas scaler on its object, when there is
// one, takes the reference. Screens read the reference height to place their pop-outs (a
// tooltip opens below the pointer in the upper half, above it in the lower half).
class ResolutionControl : public engine::Component {
public:
    // The interface's height in reference units; 900 until a control has fitted it.
    static float refHeight;

    // The reference width and height for a screen of w x h pixels.
    static float ReferenceWidth(float w, float h);
    static float ReferenceHeight(float w, float h);

    void OnStart() override;
};

}  // namespace Korvane
