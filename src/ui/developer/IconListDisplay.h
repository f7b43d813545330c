#pragma once

#include "ui/framework/UIObject.h"

#include "platform/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane_UI {

// A sheet that lays out every icon of one enumeration with its name, for a look at the whole
// set. The scene gives the first item (an element with an "Image" and a "Text" child) under a
// layout; on the first frame the sheet copies it once for each further value ("Item2" to
// "Item" + n) and writes each value's name; each frame every item shows its value's icon from
// the registry, so an icon that arrives later still shows.
class IconListDisplay : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;

    // The enumeration: how many values, each one's name and its icon now.
    virtual int Count() const = 0;
    virtual std::string Name(int k) const = 0;
    virtual std::shared_ptr<engine::Sprite> Icon(int k) const = 0;

    std::vector<UIObject> itemList;  // scene data: the template item first
};

}  // namespace Korvane_UI
