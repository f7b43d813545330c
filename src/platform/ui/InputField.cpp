/*
 * Edits one line of text from each frame's keys and typed characters. The text is stored as UTF-8
 * but decoded to code points for editing, so the caret and the limit count characters, not bytes.
 * While the field is focused, OnUpdateSelected edits local copies and commits them through Apply,
 * which leads to SetText and the label. Editing ends in EndEdit, reached from a deselect or a
 * disable, and focused_ keeps it from running twice.
 */
#include "platform/ui/InputField.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Held editing keys repeat as a desktop text box's do.
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 0.05f;
// A long frame (a stall) gives no burst of deletions.
constexpr int kMaxRepeatsPerFrame = 4;

// Home, End, Return and Escape are left out, so holding them acts once.
bool Repeats(KeyCode key) {
    return key == KeyCode::Backspace || key == KeyCode::Delete || key == KeyCode::LeftArrow ||
           key == KeyCode::RightArrow;
}

}  // namespace

InputField::InputField() {
    // Without these bits Receives would refuse the selection events this class handles.
    AlsoReceive(PointerEvent::Select | PointerEvent::Deselect | PointerEvent::UpdateSelected);
}

void InputField::SetTextComponent(Text* text) {
    text_ = text;
    if (text) {
        // Markup is turned off so that typed tags show as plain characters.
        text->SetRichText(false);
        text->SetText(value_);
    }
}

void InputField::SetText(const std::string& text) {
    const std::string before = value_;
    SetTextWithoutNotify(text);
    // Compared after the limit is applied: with a limit of 3 and "abc" stored, setting "abcd"
    // raises nothing.
    if (value_ != before) valueChanged_.Raise(value_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    std::u32string t = RichText::Decode(text);
    if (limit_ > 0 && static_cast<int>(t.size()) > limit_)
        t.resize(static_cast<std::size_t>(limit_));
    value_ = RichText::Encode(t);
    // A shorter text pulls the caret back: from 5 in "hello" to 2 in "hi".
    caret_ = std::clamp(caret_, 0, static_cast<int>(t.size()));
    if (Text* label = text_.Get()) label->SetText(value_);
}

void InputField::Apply(std::u32string text, int caret) {
    if (limit_ > 0 && static_cast<int>(text.size()) > limit_) {
        text.resize(static_cast<std::size_t>(limit_));
        caret = std::min(caret, limit_);
    }
    // The caret is set before SetText, so ValueChanged handlers already see it in its new place.
    caret_ = std::clamp(caret, 0, static_cast<int>(text.size()));
    SetText(RichText::Encode(text));
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.IsPrimaryButton() && IsInteractable()) EventSystem::SetSelected(&GetObject());
}

void InputField::OnSelect() {
    // Selecting a field already being edited must not replace original_, which Escape restores.
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    repeatKey_ = KeyCode::None;
    original_ = value_;
    caret_ = static_cast<int>(RichText::Decode(value_).size());
}

void InputField::OnDeselect() {
    if (focused_) EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the event is raised, so a handler that disables the field does not end the
    // editing again.
    focused_ = false;
    repeatKey_ = KeyCode::None;
    UpdateCaret();
    editingEnded_.Raise(value_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A disabled field hears no deselect, so it ends its editing itself.
    if (EventSystem::Selected() == &GetObject()) EventSystem::SetSelected(nullptr);
    // Clearing the selection may already have ended the editing through OnDeselect; the check
    // keeps EditingEnded to one call.
    if (focused_) EndEdit();
}

// Keys are applied before typed text, and one Apply commits both, so a frame raises ValueChanged
// at most once from here. With "abc" and the caret at 3, Backspace and a typed "d" give "abd".
void InputField::OnUpdateSelected() {
    if (!focused_) return;
    const PointerInput& in = EventSystem::CurrentInput();
    std::u32string t = RichText::Decode(value_);
    int caret = std::clamp(caret_, 0, static_cast<int>(t.size()));
    for (KeyCode key : KeysWithRepeats(in)) {
        switch (key) {
            case KeyCode::Backspace:
                if (caret > 0) {
                    t.erase(static_cast<std::size_t>(caret - 1), 1);
                    --caret;
                }
                break;
            case KeyCode::Delete:
                if (caret < static_cast<int>(t.size())) t.erase(static_cast<std::size_t>(caret), 1);
                break;
            case KeyCode::LeftArrow:
                caret = std::max(0, caret - 1);
                break;
            case KeyCode::RightArrow:
                caret = std::min(static_cast<int>(t.size()), caret + 1);
                break;
            case KeyCode::Home:
                caret = 0;
                break;
            case KeyCode::End:
                caret = static_cast<int>(t.size());
                break;
            case KeyCode::Escape:
                // Restored before the deselect, so EditingEnded carries the old text. This frame's
                // local edits are dropped.
                SetText(original_);
                EventSystem::SetSelected(nullptr);
                return;
            case KeyCode::Return:
            case KeyCode::KeypadEnter:
                // Committed before the deselect, so EditingEnded carries this frame's edits.
                Apply(t, caret);
                EventSystem::SetSelected(nullptr);
                return;
            default:
                break;
        }
    }
    for (char32_t c : RichText::Decode(in.text)) {
        // A one-line field takes no line breaks or other control characters.
        if (c < 0x20 || c == 0x7F) continue;
        // A full field refuses new characters. Leaving the cut to Apply would lose the end
        // instead: with a limit of 3, "x" typed after the "a" of "abc" would give "axb".
        if (limit_ > 0 && static_cast<int>(t.size()) >= limit_) break;
        t.insert(t.begin() + caret, c);
        ++caret;
    }
    Apply(t, caret);
}

std::vector<KeyCode> InputField::KeysWithRepeats(const PointerInput& in) {
    std::vector<KeyCode> keys = in.keys;
    // Searched from the back, so the last of several keys pressed in one frame is the one that
    // repeats.
    const auto down = std::find_if(in.keys.rbegin(), in.keys.rend(), Repeats);
    if (down != in.keys.rend()) {
        // A new press starts its own wait; only the latest held key repeats.
        repeatKey_ = *down;
        repeatIn_ = kRepeatDelay;
        return keys;
    }
    const bool held =
        std::find(in.heldKeys.begin(), in.heldKeys.end(), repeatKey_) != in.heldKeys.end();
    if (repeatKey_ == KeyCode::None || !held) {
        repeatKey_ = KeyCode::None;
        return keys;
    }
    repeatIn_ -= Time::UnscaledDeltaTime();
    // The loop runs past the cap to use up the overdue time without adding keys. With 0.02 s left
    // and a frame of 0.5 s, ten intervals pass but only four repeats are added.
    for (int n = 0; repeatIn_ <= 0.0f; ++n) {
        if (n < kMaxRepeatsPerFrame) keys.push_back(repeatKey_);
        repeatIn_ += kRepeatInterval;
    }
    return keys;
}

void InputField::OnLateUpdate() {
    Selectable::OnLateUpdate();
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(value_.empty() && !focused_);
    UpdateCaret();
}

// The caret is a thin image on the text, blinking twice a second while editing.
void InputField::UpdateCaret() {
    Text* label = text_.Get();
    if (!label) return;
    const bool visible = focused_ && std::fmod(Time::RealTime(), 1.0) < 0.5;
    if (!caretImage_) {
        // The caret object is made when first shown, so a field never edited has none.
        if (!visible) return;
        Object& o = Object::Create("Caret", &label->GetTransform());
        RectTransform& r = o.AddComponent<RectTransform>();
        r.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        r.SetPivot({0.0f, 0.0f});
        Image& img = o.AddComponent<Image>();
        // Keeps the caret from catching presses meant for the field.
        img.SetRaycastTarget(false);
        caretImage_ = &img;
    }
    Image* img = caretImage_.Get();
    img->SetEnabled(visible);
    if (!visible) return;
    img->SetColor(label->Color());
    const TextLayoutResult& layout = label->Layout();
    const float size = label->FontSize();
    float x = 0.0f;
    float baseline = label->Rect() ? label->Rect()->Size().y - size : 0.0f;
    if (!layout.lines.empty()) baseline = layout.lines.front().baseline;
    // The caret stands before the glyph of its character index. At the end of "abc" no glyph has
    // index 3, so the last glyph's pen plus its advance is used.
    const auto at = std::find_if(
        layout.glyphs.begin(), layout.glyphs.end(),
        [&](const PlacedGlyph& g) { return g.index == static_cast<std::size_t>(caret_); });
    if (at != layout.glyphs.end()) {
        x = at->pen.x;
    } else if (!layout.glyphs.empty()) {
        x = layout.glyphs.back().pen.x + layout.glyphs.back().advance;
    } else if (label->Rect()) {
        // Empty text has no glyph to follow, so the caret stands where the alignment would place
        // text.
        x = label->Rect()->Size().x * AnchorFractionX(label->Alignment());
    }
    RectTransform* r = img->Rect();
    if (!r) return;
    // At font size 20 the caret is 1.6 wide and 23 high, and starts 5 below the baseline.
    r->SetSize({std::max(1.0f, size * 0.08f), size * 1.15f});
    r->SetAnchoredPosition({x, baseline - size * 0.25f});
}

}  // namespace engine
