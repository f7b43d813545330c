#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Object;
}

namespace Korvane_UI {

// The paint colour pop-up of the mech editor: one swatch per palette colour. Each press hands
// the swatch's palette index to the caller's callback at once, so the mech changes colour while
// the picker is open; a second press on the same swatch within 0.35 s of scaled time (even
// across a reopening) or the close button closes it. The last colour pressed stays.
class UIColorSelect : public UIScreen {
public:
    using Callback = std::function<void(std::int32_t idx)>;

    static engine::Ref<UIColorSelect> instance;

    // Opens with a callback for the chosen palette index; nothing without a picker.
    static void Show(Callback cb);
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show(Callback cb);

    void OnItem(engine::Object* butObj, int pointerID);
    void OnCloseButton(engine::Object* butObj, int pointerID);
    std::int32_t GetItemIndex(const engine::Object* butObj) const;

    // Presses on the same swatch closer together than this close the picker.
    static constexpr double kDoublePress = 0.35;

    UIButton buttonClose;            // optional
    std::vector<UIButton> itemList;  // index = palette index; the scene gives the first
    std::int32_t lastIndex = -1;
    double lastClickTime = 0.0;  // scaled game time of the last press, seconds
    Callback callback;
};

}  // namespace Korvane_UI
