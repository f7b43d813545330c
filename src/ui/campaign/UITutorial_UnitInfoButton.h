#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Image;
}

namespace Korvane_UI {

// The picture on the Battle tutorial page that shows the first unit of the turn order.
class UITutorial_UnitInfoButton : public engine::Component {
public:
    void OnStart() override;

    engine::Ref<engine::Image> img;
};

}  // namespace Korvane_UI
