#pragma once

#include "ui/developer/IconListDisplay.h"

namespace Korvane_UI {

// The sheet of the 48 module icons (_UnitModuleType), from the registered registry.
class IconListDisplayModule : public IconListDisplay {
public:
    int Count() const override;
    std::string Name(int k) const override;
    std::shared_ptr<engine::Sprite> Icon(int k) const override;
};

}  // namespace Korvane_UI
