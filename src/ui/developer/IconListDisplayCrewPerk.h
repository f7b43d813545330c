#pragma once

#include "ui/developer/IconListDisplay.h"

namespace Korvane_UI {

// The sheet of the 39 crew perk icons (_CPerkType), from the registered registry.
class IconListDisplayCrewPerk : public IconListDisplay {
public:
    int Count() const override;
    std::string Name(int k) const override;
    std::shared_ptr<engine::Sprite> Icon(int k) const override;
};

}  // namespace Korvane_UI
