/*
 * Builds the swatches from the colour list of ColorManager and turns a press back into an index of
 * that list. Both directions rest on one order: OnFirstFrame puts swatch i in place for colour i,
 * and GetItemIndex finds the place of a pressed object again. OnItem reports the index first and
 * then compares it with the index and time kept from the previous press to decide whether to
 * close.
 */
#include "ui/hub/UIColorSelect.h"

#include "presentation/ColorManager.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <string>
#include <utility>

namespace Korvane_UI {

engine::Ref<UIColorSelect> UIColorSelect::instance;

KORVANE_REGISTER_RESET(UIColorSelect) {
    UIColorSelect::instance = nullptr;
}

void UIColorSelect::OnCreate() {
    UIScreen::OnCreate();
    if (buttonClose.rootObj) {
        buttonClose.Init();
        buttonClose.SetCallback(
            nullptr, nullptr, [this](engine::Object* obj, int id) { OnCloseButton(obj, id); },
            nullptr);
    }
    instance = this;
}

void UIColorSelect::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    const std::vector<glm::vec4>& colors = Korvane::ColorManager::GetColorList();
    if (itemList.empty() || !itemList[0].rootObj) {
        engine::Log::Warning("the colour picker has no swatch to copy");
    } else {
        // Further swatches from the scene are dropped, so the copies added below line up with the
        // colours by index.
        itemList.resize(1);
        for (std::size_t i = 0; i < colors.size(); ++i) {
            if (i > 0)
                itemList.push_back(UIButton::Clone(*itemList[0].rootObj,
                                                   "Item" + std::to_string(i + 1), {0, 0, 0}));
            // Taken after push_back, which may move the elements and would leave an earlier
            // reference dangling.
            UIButton& swatch = itemList.back();
            swatch.Init();
            if (swatch.imgIcon) swatch.imgIcon->SetColor(colors[i]);
            swatch.SetCallback(
                nullptr, nullptr, [this](engine::Object* obj, int id) { OnItem(obj, id); },
                nullptr);
        }
    }
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    thisObj->SetActive(false);
}

void UIColorSelect::Show(Callback cb) {
    if (UIColorSelect* self = instance.Get()) self->_Show(std::move(cb));
}

void UIColorSelect::_Show(Callback cb) {
    callback = std::move(cb);
    thisObj->SetActive(true);
}

void UIColorSelect::Hide() {
    if (UIColorSelect* self = instance.Get()) self->thisObj->SetActive(false);
}

void UIColorSelect::OnItem(engine::Object* butObj, int) {
    const std::int32_t idx = GetItemIndex(butObj);
    if (idx < 0) return;  // not one of the swatches
    if (callback) callback(idx);
    const double now = engine::Time::TimeSinceStart();
    // Presses on one swatch at 10.0 and 10.3 s close the picker; at 10.0 and 10.4 s they do not,
    // and the later one becomes the first of a possible new pair.
    if (idx == lastIndex && now - lastClickTime < kDoublePress) {
        // Forgetting the swatch makes a third quick press start a new pair instead of closing
        // again.
        lastIndex = -1;
        Hide();
        return;
    }
    lastIndex = idx;
    lastClickTime = now;
}

void UIColorSelect::OnCloseButton(engine::Object*, int) {
    Hide();
}

std::int32_t UIColorSelect::GetItemIndex(const engine::Object* butObj) const {
    for (std::size_t i = 0; i < itemList.size(); ++i)
        if (itemList[i].rootObj.Get() == butObj) return static_cast<std::int32_t>(i);
    return -1;
}

}  // namespace Korvane_UI
