#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <memory>

namespace Korvane {
class KVShop;
}

namespace Korvane_UI {

// The shop screen, opened on one shop; the shop belongs to the screen while it is open.
// Show does nothing while the scene has no shop screen.
class UIShop : public UIScreen {
public:
    static engine::Ref<UIShop> instance;

    static void Show(std::shared_ptr<Korvane::KVShop> shop);

    void OnCreate() override;

    std::shared_ptr<Korvane::KVShop> shop;
};

}  // namespace Korvane_UI
