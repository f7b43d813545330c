/*
 * Turns game messages into toasts. A message goes through the DisplayMessage overloads to
 * DisplayMessageStack, which takes an inactive item from the pool, fills and activates it, and
 * hands it to a ToastRoutine that pops, holds and fades it. The active flag of a toast's object is
 * the pool's only record of what is in use. DisplayMessageSingle works apart from this: it reuses
 * one item, and a changing id cancels the routine of the message before. Both paths keep their
 * text in a string at file level, which does not depend on a feed being there.
 */
#include "ui/campaign/UIMessage.h"

#include "core/MainControl.h"
#include "tactics/battle/Dravik.h"
#include "ui/framework/UI.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Korvane_UI {

engine::Ref<UIMessage> UIMessage::instance;
glm::vec4 UIMessage::defaultColor{1.0f, 1.0f, 1.0f, 1.0f};

namespace {
std::string latest;
constexpr int kPoolSize = 10;
}  // namespace

KORVANE_REGISTER_RESET(UIMessage) {
    UIMessage::instance = nullptr;
    UIMessage::defaultColor = {1.0f, 1.0f, 1.0f, 1.0f};
    latest.clear();
}

// ---- One toast -------------------------------------------------------------------------------

UIMsgItem::UIMsgItem(engine::Object* obj) {
    rootObj = obj;
    Init();
}

// Members stay null when the object lacks the matching child or component, so later code tests
// label and img before use. Only the alpha group is added when missing, because the two calls at
// the end need it.
void UIMsgItem::Init() {
    engine::Object* obj = rootObj.Get();
    if (!obj) return;
    canvasG = obj->GetComponent<engine::CanvasGroup>();
    if (!canvasG) canvasG = &obj->AddComponent<engine::CanvasGroup>();
    rectT = obj->GetComponent<engine::RectTransform>();
    const engine::Transform& t = obj->GetTransform();
    if (t.ChildCount() > 1) label = t.Child(1)->GetObject().GetComponent<engine::Text>();
    if (t.ChildCount() > 0) img = t.Child(0)->GetObject().GetComponent<engine::Image>();
    canvasG->SetInteractable(false);
    canvasG->SetBlocksRaycasts(false);
}

// ---- The feed --------------------------------------------------------------------------------

void UIMessage::OnCreate() {
    UIScreen::OnCreate();
    // The feed itself never fades and never takes the pointer; only its toasts come and go.
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
    canvasGroup->SetAlpha(1.0f);
    instance = this;
    // The instance test makes a feed that has been replaced ignore the event, so one message is
    // not shown again by an older feed.
    UIText::onMessageE.Add(this, [this](const std::string& msg) {
        if (instance.Get() == this) DisplayMessage(msg);
    });
}

// Builds the pool once: a filled list ends later calls before any cloning, which matters because
// DisplayMessageStack calls this itself for an early message. The template serves as the first
// toast, so the clones are named from TextMessage2 on.
void UIMessage::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    if (!messageObj || !msgList.empty()) return;
    msgItem = UIMsgItem(messageObj.Get());
    for (int i = 0; i < kPoolSize; ++i) {
        engine::Object* obj = messageObj.Get();
        if (i > 0)
            obj = &UI::Clone(*messageObj, "TextMessage" + std::to_string(msgList.size() + 1),
                             glm::vec3(0.0f));
        msgList.emplace_back(obj);
        obj->SetActive(false);
    }
    if (msgList[0].img) defaultColor = msgList[0].img->Color();
}

// listening_ keeps the handlers from being added twice. A second Add would overwrite the stored
// ids, and OnDisable could then no longer remove the first pair.
void UIMessage::OnEnable() {
    if (listening_) return;
    listening_ = true;
    campaignHandler_ = Korvane::MainControl::onGameMessageE.Add(
        this, [this](const std::string& msg, const glm::vec4& color) {
            if (instance.Get() == this) DisplayMessage(msg, color);
        });
    battleHandler_ = Korvane::Dravik::onGameMessageE.Add(this, [this](const std::string& msg) {
        if (instance.Get() == this) DisplayMessage(msg);
    });
}

void UIMessage::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    Korvane::MainControl::onGameMessageE.Remove(campaignHandler_);
    Korvane::Dravik::onGameMessageE.Remove(battleHandler_);
}

void UIMessage::DisplayMessage(const std::string& msg) {
    DisplayMessage(msg, glm::vec4(0.0f));
}

void UIMessage::DisplayMessage(const std::string& msg, const glm::vec4& color) {
    DisplayMessageStack(msg, color.a == 0.0f ? defaultColor : color);
}

void UIMessage::DisplayMessageStack(const std::string& msg, const glm::vec4& color) {
    // The text is stored and logged before the test for a feed, so GetMessage returns it even when
    // nothing can be drawn.
    latest = msg;
    engine::Log::Info(msg);
    UIMessage* self = instance.Get();
    if (!self || !self->messageObj) return;
    if (self->msgList.empty()) self->OnFirstFrame();  // a message before the feed's first frame
    UIMsgItem& item = self->FreeItem();
    if (item.label) {
        item.label->SetText(msg);
        item.label->SetColor(color);
    }
    if (item.img) item.img->SetColor(color);
    // The item is active from here on, so the next toast takes another one.
    item.rootObj->SetActive(true);
    // The routine gets its own copy of the item, because a later emplace_back can move the pool's
    // elements while this toast is still running.
    self->StartRoutine(self->ToastRoutine(item));
}

// Hands out the first inactive toast, or a new inactive clone. The reference points into msgList,
// so it holds only until the list grows again.
UIMsgItem& UIMessage::FreeItem() {
    for (UIMsgItem& item : msgList)
        if (item.rootObj && !item.rootObj->ActiveSelf()) return item;
    // Every toast is busy: one more, kept for good.
    engine::Object& copy =
        UI::Clone(*messageObj, "TextMessage" + std::to_string(msgList.size() + 1), glm::vec3(0.0f));
    copy.SetActive(false);
    return msgList.emplace_back(&copy);
}

namespace {

// Real seconds since `start`, as a fraction of `duration` (1 at the end).
float Fraction(double start, float duration) {
    // The clamp keeps the result at 1 once the duration has passed, so a loop that outlasts its
    // blend rests at the end value.
    return std::clamp(static_cast<float>((engine::Time::RealTime() - start) / duration), 0.0f,
                      1.0f);
}

}  // namespace

engine::Routine UIMessage::ToastRoutine(UIMsgItem item) {
    if (!item.rootObj) co_return;
    engine::Transform& t = item.rootObj->GetTransform();
    // Moves the toast to the last place among its siblings, after the older ones.
    if (engine::Transform* parent = t.Parent())
        item.rootObj->GetTransform().SetSiblingIndex(parent->ChildCount() - 1);
    UI::FadeIn(item.canvasG.Get(), 0.1f, item.rootObj.Get());

    const glm::vec3 zoomed = scale * scaleZoomed;
    const double raised = engine::Time::RealTime();
    // The pop: up over 0.1 s, back down over 0.25 s while the toast holds.
    while (engine::Time::RealTime() - raised < 0.1) {
        if (item.rootObj) t.SetLocalScale(glm::mix(scale, zoomed, Fraction(raised, 0.1f)));
        co_await engine::NextFrame{};
    }
    const double settle = engine::Time::RealTime();
    // The loop lasts 2.25 s but its blend only 0.25 s, so the scale returns to rest and then holds
    // for 2 s. With the 0.1 s pop before it, the fade-out starts about 2.35 s after the toast came
    // up.
    while (engine::Time::RealTime() - settle < 2.25) {
        // The object may be destroyed between two frames, and t refers to its transform, so the
        // reference is tested after each wait before t is used.
        if (!item.rootObj) co_return;
        t.SetLocalScale(glm::mix(zoomed, scale, Fraction(settle, 0.25f)));
        co_await engine::NextFrame{};
    }
    if (!item.rootObj) co_return;
    t.SetLocalScale(scale);
    UI::FadeOut(item.canvasG.Get(), 1.0f, item.rootObj.Get());
}

void UIMessage::DisplayMessageSingle(const std::string& msg) {
    latest = msg;
    UIMessage* self = instance.Get();
    if (!self || !self->msgItem.rootObj) return;
    // The new id must differ from the current one: a running SingleRoutine compares its own id
    // with singleID after its waits and stops on a mismatch. That is how an older message gives
    // way to this one.
    std::int32_t id = engine::Random::Range(0, 999999);
    while (id == self->singleID) id = engine::Random::Range(0, 999999);
    self->singleID = id;
    if (self->msgItem.label) self->msgItem.label->SetText(msg);
    self->StartRoutine(self->SingleRoutine(id));
}

engine::Routine UIMessage::SingleRoutine(std::int32_t id) {
    co_await engine::NextFrame{};
    UIMsgItem item = msgItem;
    if (!item.rootObj) co_return;
    item.rootObj->SetActive(true);
    if (item.canvasG) item.canvasG->SetAlpha(1.0f);
    engine::Transform& t = item.rootObj->GetTransform();
    const glm::vec3 zoomed = scale * scaleZoomed;
    // Blends the scale in real time and stops early when a newer message takes over. It captures
    // locals by reference, which works because this routine's frame keeps them and the closure
    // alive while it awaits the call.
    auto scaleOver = [&](glm::vec3 from, glm::vec3 to, float duration) -> engine::Routine {
        const double start = engine::Time::RealTime();
        while (Fraction(start, duration) < 1.0f) {
            if (singleID != id || !item.rootObj) co_return;
            t.SetLocalScale(glm::mix(from, to, Fraction(start, duration)));
            co_await engine::NextFrame{};
        }
        if (singleID == id && item.rootObj) t.SetLocalScale(to);
    };
    co_await scaleOver(scale, zoomed, 0.1f);
    co_await engine::WaitRealSeconds{0.1};
    if (singleID != id) co_return;
    co_await scaleOver(zoomed, scale, 0.25f);
    co_await engine::WaitRealSeconds{1.25};
    if (singleID != id || !item.canvasG) co_return;
    const double start = engine::Time::RealTime();
    while (Fraction(start, 1.0f) < 1.0f) {
        if (singleID != id || !item.canvasG) co_return;
        item.canvasG->SetAlpha(1.0f - Fraction(start, 1.0f));
        co_await engine::NextFrame{};
    }
    if (item.canvasG) item.canvasG->SetAlpha(0.0f);
}

const std::string& UIMessage::GetMessage() {
    return latest;
}

}  // namespace Korvane_UI
