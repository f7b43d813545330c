#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Korvane_UI {

// The hub screen. The class-wide operations act on the hub of the scene and do nothing
// without one.
class UIHUB : public engine::Component {
public:
    static engine::Ref<UIHUB> instance;

    static void Show();

    void OnCreate() override;

    bool showing = false;
};

}  // namespace Korvane_UI
