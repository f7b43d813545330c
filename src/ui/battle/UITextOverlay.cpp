/*
 * Turns each text event into a pooled label that lives for a fixed time. The handler picks a slot,
 * writes the message to the slot's hidden carrier and its visible child, and starts a routine that
 * moves and fades the carrier while a second one scales it. An empty carrier text is the only mark
 * of a free slot, so the routine clears it at the end to give the slot back. The carrier and child
 * lists share one index and must grow together. OnCreate has to come first, since it builds the
 * pool and reads the default colour and size.
 */
#include "ui/battle/UITextOverlay.h"

#include "core/KVMath.h"
#include "presentation/ColorManager.h"
#include "presentation/DeveloperSwitch.h"
#include "presentation/TextOverlay.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/common.hpp>

#include <string>

namespace Korvane_UI {

engine::Ref<UITextOverlay> UITextOverlay::instance;

// The reference is static and would otherwise outlast a reset.
KORVANE_REGISTER_RESET(UITextOverlay) {
    UITextOverlay::instance = nullptr;
}

namespace {

constexpr int kStartSlots = 10;

// Gives null for a carrier without children or whose first child has no Text; callers then go on
// without a visible label.
engine::Text* FirstChildText(const engine::Text& carrier) {
    const engine::Transform& t = carrier.GetTransform();
    if (t.ChildCount() < 1) return nullptr;
    return t.Child(0)->GetObject().GetComponent<engine::Text>();
}

void PlaceAt(engine::Text& carrier, const glm::vec3& pos) {
    if (auto* rect = carrier.GetObject().GetComponent<engine::RectTransform>())
        rect->SetLocalPosition(pos);
    else
        carrier.GetTransform().SetLocalPosition(pos);
}

}  // namespace

glm::vec4 UITextOverlay::GetColorHullN() {
    return Korvane::ColorManager::GetColorHullN();
}
glm::vec4 UITextOverlay::GetColorHullP() {
    return Korvane::ColorManager::GetColorHullP();
}
glm::vec4 UITextOverlay::GetColorShieldN() {
    return Korvane::ColorManager::GetColorShieldN();
}
glm::vec4 UITextOverlay::GetColorShieldP() {
    return Korvane::ColorManager::GetColorShieldP();
}

void UITextOverlay::OnCreate() {
    UIScreen::OnCreate();
    engine::Log::Warning("this need optimization    check textOverlayListBG");
    // Keeps just the scene's first carrier, or makes one empty entry when the scene gave none. The
    // rest of the pool is cloned from it.
    textOverlayList.resize(1);
    textOverlayListBG.clear();
    engine::Text* first = textOverlayList[0].Get();
    if (!first) {
        engine::Log::Warning("UITextOverlay: no text carrier");
        // An empty pool makes NewTextOverlay return at once, so the battle runs on without
        // floating texts.
        textOverlayList.clear();
    } else {
        // Slot 0 is the scene's own carrier and slots 1 to 9 are its clones. The pointer to the
        // first Text stays valid while the list grows, because it points at the component and not
        // into the vector.
        for (int i = 0; i < kStartSlots; ++i) {
            if (i > 0) {
                engine::Object& copy =
                    UI::Clone(first->GetObject(), "Text " + std::to_string(i), glm::vec3(0.0f));
                textOverlayList.emplace_back(copy.GetComponent<engine::Text>());
            }
            engine::Text* carrier = textOverlayList[i].Get();
            engine::Text* visible = carrier ? FirstChildText(*carrier) : nullptr;
            // Added even when null, so that index i means the same slot in both lists.
            textOverlayListBG.emplace_back(visible);
            if (carrier) carrier->SetText("");
            if (visible) visible->SetText("");
            if (carrier) carrier->GetObject().SetActive(false);
        }
        // Must be read before any text is shown: NewTextOverlay makes the carrier's colour
        // transparent and changes its font size.
        defaultColor = first->Color();
        defaultFontSize = Korvane::KVMath::RoundHalfEven(first->FontSize());
    }
    // Progress runs from 0 to 1 over a text's life, so this is progress per second: 0.5 s gives 2.
    // A duration of zero or less falls back to one second.
    durationMultiplier = textDuration > 0.0f ? 1.0f / textDuration : 1.0f;
    if (canvasGroup) {
        canvasGroup->SetInteractable(false);
        canvasGroup->SetBlocksRaycasts(false);
        canvasGroup->SetAlpha(1.0f);
    }
    instance = this;
}

void UITextOverlay::OnEnable() {
    // The id is kept so that OnDisable can remove exactly this handler; a disabled screen takes no
    // new texts.
    textHandler_ =
        TextOverlay::onTextOverlayE.Add(this, [this](const TextOverlay& t) { NewTextOverlay(t); });
}

void UITextOverlay::OnDisable() {
    TextOverlay::onTextOverlayE.Remove(textHandler_);
}

void UITextOverlay::OnUpdate() {
    if (!Korvane::DeveloperSwitch::on || !engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    for (Korvane::Unit* u : Korvane::FactionManager::GetAllUnitsOfFaction(0)) {
        // A unit that stands on no tile has no world point to show a number over.
        if (!u || !u->tile) continue;
        const glm::vec3 at = u->tile->GetPos();
        TextOverlay(at, std::to_string(engine::Random::Range(10, 20)), 1.0f);
    }
}

// Appends to both lists or to neither. Without a carrier 0 to copy, the pool stays as it is.
void UITextOverlay::AddSlot() {
    const engine::Text* first = textOverlayList.empty() ? nullptr : textOverlayList[0].Get();
    if (!first) return;
    engine::Object& copy = UI::Clone(
        first->GetObject(), "Text " + std::to_string(textOverlayList.size()), glm::vec3(0.0f));
    engine::Text* carrier = copy.GetComponent<engine::Text>();
    engine::Text* visible = carrier ? FirstChildText(*carrier) : nullptr;
    textOverlayList.emplace_back(carrier);
    textOverlayListBG.emplace_back(visible);
    // Carrier 0 is usually busy when the pool has to grow, so the copy starts with its message and
    // must be emptied to count as free.
    if (carrier) carrier->SetText("");
    copy.SetActive(false);
}

// Takes the lowest free index and skips slots whose carrier is gone. If the pool is empty and
// cannot grow the result is -1, which is why NewTextOverlay tests for carrier 0 before it calls
// this.
int UITextOverlay::GetUnusedTextOverlayIndex() {
    for (std::size_t i = 0; i < textOverlayList.size(); ++i)
        if (const engine::Text* t = textOverlayList[i].Get(); t && t->GetText().empty())
            return static_cast<int>(i);
    AddSlot();
    return static_cast<int>(textOverlayList.size()) - 1;
}

void UITextOverlay::NewTextOverlay(const TextOverlay& overlayInstance) {
    if (textOverlayList.empty() || !textOverlayList[0]) return;
    const int i = GetUnusedTextOverlayIndex();
    engine::Text* carrier = textOverlayList[i].Get();
    engine::Text* visible = textOverlayListBG[i].Get();
    if (!carrier) return;
    // Scales the default size and rounds to a whole number: 1.5 x 16 gives 24.
    const float size = static_cast<float>(Korvane::KVMath::RoundHalfEven(
        static_cast<double>(overlayInstance.scale * static_cast<float>(defaultFontSize))));
    // The carrier holds the slot and the layout; only the child's text is seen.
    carrier->SetText(overlayInstance.msg);
    // Fully transparent, so the message is not drawn twice.
    carrier->SetColor(glm::vec4(0.0f));
    carrier->SetFontSize(size);
    if (visible) {
        visible->SetText(overlayInstance.msg);
        visible->SetColor(overlayInstance.useColor ? overlayInstance.color : defaultColor);
        visible->SetFontSize(size);
    }
    // Placed before it is activated, so the label does not appear at its previous text's position.
    PlaceAt(*carrier, UIMain::GetScreenPos(overlayInstance.pos, nullptr));
    carrier->GetObject().SetActive(true);
    // The world point is passed by value, so the routine does not depend on the event's object
    // after this handler returns.
    StartRoutine(TextOverlayRoutine(overlayInstance.pos, carrier));
}

engine::Routine UITextOverlay::TextOverlayRoutine(glm::vec3 pos, engine::Text* txt) {
    // Held as a Ref because the carrier can be destroyed between frames; it is tested again after
    // each wait.
    const engine::Ref<engine::Text> carrier(txt);
    if (!carrier) co_return;
    StartRoutine(ZoomEffect(&carrier->GetTransform()));
    glm::vec3 offset(0.0f);
    float p = 0.0f;
    engine::CanvasGroup* group = carrier->GetObject().GetComponent<engine::CanvasGroup>();
    while (p < 1.0f) {
        if (!carrier) co_return;
        const float dt = engine::Time::DeltaTime();
        // Rises 7.5 interface units a second and stays over its world point as the camera moves.
        offset.y += dt * 7.5f;
        PlaceAt(*carrier, UIMain::GetScreenPos(pos, nullptr) + offset);
        // Opaque for the first half of the life, then falling evenly to 0: at p = 0.75 alpha is
        // 0.5. The first pass sets 1 again, which undoes the fade left by the slot's previous
        // text.
        if (group) group->SetAlpha(p > 0.5f ? (1.0f - p) * 2.0f : 1.0f);
        p += dt * durationMultiplier;
        co_await engine::NextFrame{};
    }
    // The wait above may have outlived the carrier, so it is tested once more before the slot is
    // given back.
    if (!carrier) co_return;
    carrier->SetText("");  // the slot is free again
    carrier->SetFontSize(static_cast<float>(defaultFontSize));
    carrier->GetObject().SetActive(false);
}

engine::Routine UITextOverlay::ZoomEffect(engine::Transform* textT) {
    const engine::Ref<engine::Transform> t(textT);
    if (!t) co_return;
    // The scale found at the start is the unit for the whole effect and is put back at the end, so
    // a reused slot does not grow from text to text.
    const float base = t->LocalScale().x;
    float p = 0.0f;
    while (p < 1.0f) {
        const float k = glm::mix(1.0f, 1.5f, glm::clamp(p, 0.0f, 1.0f));
        t->SetLocalScale(glm::vec3(k) * base);
        // Growing to 1.5 takes a sixth of the text's life and shrinking back a quarter. With a
        // life of 0.5 s that is about 0.21 s in all, well before the slot is freed and its scale
        // is read again.
        p += engine::Time::DeltaTime() * durationMultiplier * 6.0f;
        co_await engine::NextFrame{};
        if (!t) co_return;
    }
    p = 0.0f;
    while (p < 1.0f) {
        const float k = glm::mix(1.5f, 1.0f, glm::clamp(p, 0.0f, 1.0f));
        t->SetLocalScale(glm::vec3(k) * base);
        p += engine::Time::DeltaTime() * durationMultiplier * 4.0f;
        co_await engine::NextFrame{};
        if (!t) co_return;
    }
    // Sets the exact starting scale, since the last step of the loop stops a little above it.
    t->SetLocalScale(glm::vec3(base));
}

}  // namespace Korvane_UI
