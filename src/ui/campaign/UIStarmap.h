#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace engine {
class Object;
}

namespace Korvane_UI {

// The star-map action bar. The class-wide operations do nothing without one.
class UIStarmap : public UIScreen {
public:
    static engine::Ref<UIStarmap> instance;

    static void Show();
    static void Hide();
    // The star-map object the bar now acts on.
    static void OnNewSMObj(engine::Object* obj);

    void OnCreate() override;
    void OnFirstFrame() override;

    engine::Ref<engine::Object> currentObj;
};

}  // namespace Korvane_UI
