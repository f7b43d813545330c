#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane_UI {

// A developer aid for laying out texts: each frame it logs the preferred width of its label's
// current text. Kept out of every scene the player sees.
class UITest : public engine::Component {
public:
    void OnUpdate() override;

    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::Text> label;
};

}  // namespace Korvane_UI
