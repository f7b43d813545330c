/*
 * Builds the item list once from its first element, then polls the icons each frame, with the
 * subclass supplying count, names and sprites.
 */
#include "ui/developer/IconListDisplay.h"

#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/vec3.hpp>

namespace Korvane_UI {

void IconListDisplay::OnStart() {
    if (itemList.empty()) return;
    // Keeps only the template; a Count of 3 then adds Item2 and Item3.
    itemList.resize(1);
    UIObject& first = itemList.front();
    first.Init();
    // Points at the scene object, not into itemList, because push_back may reallocate the vector
    // and leave first dangling.
    const engine::Object* source = first.rootObj.Get();
    if (!source) return;
    const int n = Count();
    for (int k = 2; k <= n; ++k)
        itemList.push_back(UIObject::Clone(*source, "Item" + std::to_string(k), glm::vec3(0.0f)));
    for (int k = 0; k < static_cast<int>(itemList.size()) && k < n; ++k)
        if (engine::Text* label = itemList[static_cast<std::size_t>(k)].label.Get())
            label->SetText(Name(k));
}

void IconListDisplay::OnUpdate() {
    const int n = Count();
    for (int k = 0; k < static_cast<int>(itemList.size()) && k < n; ++k)
        if (engine::Image* icon = itemList[static_cast<std::size_t>(k)].imgIcon.Get()) {
            auto sprite = Icon(k);
            if (icon->GetSprite() != sprite) icon->SetSprite(std::move(sprite));
        }
}

}  // namespace Korvane_UI
