#pragma once

#include "ui/developer/IconListDisplay.h"

namespace Korvane_UI {

// The sheet of the 40 ability icons (_AbilityType), from the registered registry.
class IconListDisplayUnitAbility : public IconListDisplay {
public:
    int Count() const override;
    std::string Name(int k) const override;
    std::shared_ptr<engine::Sprite> Icon(int k) const override;
};

}  // namespace Korvane_UI
