#include "ui/hub/UIUnitItem.h"

#include "ui/framework/UI.h"

#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <functional>

namespace Korvane_UI {

UIUnitItem::UIUnitItem(engine::Object* obj) {
    rootObj = obj;
    Init();
}

UIUnitItem UIUnitItem::Clone(const engine::Object& srcObj, const std::string& name,
                             const glm::vec3& posOffset) {
    return UIUnitItem(&UI::Clone(srcObj, name, posOffset));
}

void UIUnitItem::Init() {
    UIObject::Init();
    abButtonList.clear();
    engine::Object* obj = rootObj.Get();
    if (!obj) return;
    std::vector<engine::Object*> ab(3, nullptr);
    const std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
        const std::string& n = o.Name();
        if (n == "TypeIcon") imgTypeIcon = o.GetComponent<engine::Image>();
        if (n == "Name") labelName = o.GetComponent<engine::Text>();
        if (n == "Status") sliderStatus = o.GetComponent<engine::Slider>();
        if (n == "SliderBG") imgSliderBG = o.GetComponent<engine::Image>();
        if (n == "Fill" && sliderStatus) sliderImage = o.GetComponent<engine::Image>();
        if (n == "StatusText") labelStatus = o.GetComponent<engine::Text>();
        if (n == "Restore") labelRestore = &o;
        if (n == "ButtonEdit") editButton = UIButton(&o);
        for (int i = 0; i < 3; ++i)
            if (n == "AB" + std::to_string(i + 1)) ab[i] = &o;
        const engine::Transform& t = o.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i) walk(t.Child(i)->GetObject());
    };
    walk(*obj);
    for (engine::Object* o : ab)
        if (o) abButtonList.emplace_back(o);
}

}  // namespace Korvane_UI
