#pragma once

#include "platform/Event.h"
#include "platform/FreshOnCopy.h"
#include "platform/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <vector>

namespace engine {

class Graphic;
class Image;
struct PointerInput;
class Text;

// A one-line text field. Pressing it (while interactable) selects it and starts editing, with a
// caret at the end; typed text goes in at the caret, Backspace, Delete, Left, Right, Home and
// End edit and move it; Backspace, Delete and the arrows repeat while held (after half a second,
// twenty times a second of real time). Editing ends with Return (or the keypad's Enter), with
// Escape (which puts back the text it had when editing began), when another element is pressed or
// when the field is disabled; each end raises EditingEnded with the text. The text shows on its
// text component (without markup); the placeholder shows while the text is empty and the field is
// not being edited.
class InputField : public Selectable {
public:
    InputField();

    Text* TextComponent() const { return text_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder) { placeholder_ = placeholder; }

    const std::string& GetText() const { return value_; }
    // Raises ValueChanged when the text changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // The most characters the field takes (0: no limit).
    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int limit) { limit_ = limit; }

    bool IsFocused() const { return focused_; }
    // The caret position in characters.
    int CaretPosition() const { return caret_; }

    Event<const std::string&>& ValueChanged() { return valueChanged_; }
    Event<const std::string&>& EditingEnded() { return editingEnded_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void Apply(std::u32string text, int caret);
    // The editing keys of this frame: those that went down, then the repeats of a held one.
    std::vector<KeyCode> KeysWithRepeats(const PointerInput& in);
    void EndEdit();
    void UpdateCaret();

    Ref<Text> text_;
    Ref<Graphic> placeholder_;
    Ref<Image> caretImage_;
    std::string value_;
    std::string original_;
    int limit_ = 0;
    int caret_ = 0;
    KeyCode repeatKey_ = KeyCode::None;  // the held key that repeats, or none
    float repeatIn_ = 0.0f;              // real seconds to its next repeat
    FreshOnCopy<bool> focused_;
    // A copy is not being edited and has no handlers.
    FreshOnCopy<Event<const std::string&>> valueChanged_;
    FreshOnCopy<Event<const std::string&>> editingEnded_;
};

}  // namespace engine
