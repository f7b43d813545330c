#pragma once

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/KorvaneTest.h"

#include <string>
#include <vector>

// A canvas over a 1280 x 720 headless screen whose pointer input the test sets frame by frame.
// Elements are placed by their lower left corner in canvas units.
class UiTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        engine::UiSystem::SetHeadlessScreenSize({1280.0f, 720.0f});
        engine::EventSystem::SetSource([this] { return input; });
        canvasObject = &engine::Object::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        input.mouse.present = true;
    }

    engine::RectTransform& Element(const std::string& name, engine::Transform* parent,
                                   glm::vec2 pos, glm::vec2 size) {
        engine::Object& o =
            engine::Object::Create(name, parent ? parent : &canvasObject->GetTransform());
        auto& r = o.AddComponent<engine::RectTransform>();
        r.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        r.SetPivot({0.0f, 0.0f});
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
        return r;
    }
    // An element with an image, so that it takes pointer hits.
    engine::RectTransform& Panel(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                                 glm::vec2 size) {
        engine::RectTransform& r = Element(name, parent, pos, size);
        r.GetObject().AddComponent<engine::Image>();
        return r;
    }

    // One frame with the mouse at a point, the primary button held or not.
    void Mouse(glm::vec2 pos, bool held) {
        input.mouse.position = pos;
        input.mouse.held[0] = held;
        Step();
    }

    engine::PointerInput input;
    engine::Object* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
