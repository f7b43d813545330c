#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane_UI {

// One toast slot of the feed: the toast's object (active while in use) with its background
// image as first child and its label as second child.
class UIMsgItem {
public:
    UIMsgItem() = default;
    explicit UIMsgItem(engine::Object* obj);
    // Finds the alpha group, rectangle, label and image; the toast never takes the pointer.
    void Init();

    engine::Ref<engine::Object> rootObj;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::CanvasGroup> canvasG;
};

// The stacked game-message feed: short texts that pop, stay about two seconds and fade, each
// on a pooled toast (ten made on the first frame, one more whenever all are busy). All its
// timings are real time. While enabled it shows the campaign's and the battle's game messages.
// A colour whose alpha is 0 stands for the feed's default colour (the template's background).
// Every message is also written to the log.
class UIMessage : public UIScreen {
public:
    static engine::Ref<UIMessage> instance;
    static glm::vec4 defaultColor;

    static void DisplayMessage(const std::string& msg);
    static void DisplayMessage(const std::string& msg, const glm::vec4& color);
    // A toast in exactly this colour.
    static void DisplayMessageStack(const std::string& msg, const glm::vec4& color);
    // One toast that every call replaces.
    static void DisplayMessageSingle(const std::string& msg);
    // The latest text, empty before the first message.
    static const std::string& GetMessage();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 scale{1.0f, 1.0f, 1.0f};  // a toast's resting scale
    float scaleZoomed = 1.15f;          // the pop at a toast's start
    std::int32_t stackCount = 10;
    engine::Ref<engine::Object> messageObj;  // the template toast
    UIMsgItem msgItem;                       // the single toast
    std::vector<UIMsgItem> msgList;          // the pool
    std::int32_t singleID = -1;

private:
    UIMsgItem& FreeItem();
    engine::Routine ToastRoutine(UIMsgItem item);
    engine::Routine SingleRoutine(std::int32_t id);
    std::uint64_t campaignHandler_ = 0;
    std::uint64_t battleHandler_ = 0;
    bool listening_ = false;
};

}  // namespace Korvane_UI
