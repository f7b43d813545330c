/*
 * Drives a text field with simulated mouse and keyboard frames and checks the text it holds, its
 * focus and the texts it reports. SetUp puts "Atlas" in the field, collects each reported text in
 * `ended`, and adds a second panel to click on. A click has to focus the field before Type can
 * edit it.
 */
#include "UiTestScene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {
class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform& r = Panel("Name", nullptr, {100, 100}, {300, 40});
        field = &r.GetObject().AddComponent<InputField>();
        RectTransform& t = Element("Text", &r.GetTransform(), {0, 0}, {300, 40});
        field->SetTextComponent(&t.GetObject().AddComponent<Text>());
        field->SetText("Atlas");
        field->EditingEnded().Add([this](const std::string& s) { ended.push_back(s); });
        Panel("Elsewhere", nullptr, {600, 600}, {50, 50});
    }
    // Runs one frame with this input, then clears it so that a later frame does not type it again.
    void Type(const std::string& text, std::vector<UiKey> keys = {}) {
        input.text = text;
        input.keys = std::move(keys);
        Step();
        input.text.clear();
        input.keys.clear();
    }
    InputField* field = nullptr;
    std::vector<std::string> ended;
};
}  // namespace

TEST_F(InputFieldTest, TypingEditsAndReturnEndsTheEdit) {
    Mouse({150, 120}, true);
    Mouse({150, 120}, false);
    ASSERT_TRUE(field->IsFocused());
    Type(" Mk", {});
    Type("", {UiKey::Backspace});
    Type("II", {UiKey::Home});
    // "Atlas Mk" loses its k to Backspace; Home then acts before the text of its own frame, so
    // "II" lands in front.
    EXPECT_EQ(field->GetText(), "IIAtlas M");
    EXPECT_EQ(field->TextComponent()->GetText(), "IIAtlas M");
    EXPECT_TRUE(ended.empty());
    Type("", {UiKey::Return});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"IIAtlas M"}));
}

TEST_F(InputFieldTest, EscapePutsBackTheOldTextAndPressingElsewhereEnds) {
    Mouse({150, 120}, true);
    Mouse({150, 120}, false);
    Type("xyz");
    Type("", {UiKey::Escape});
    EXPECT_EQ(field->GetText(), "Atlas");
    // Escape also reports an end, with the restored text.
    EXPECT_EQ(ended, (std::vector<std::string>{"Atlas"}));
    Mouse({150, 120}, true);
    Mouse({150, 120}, false);
    Type("!");
    Mouse({620, 620}, true);
    Mouse({620, 620}, false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.back(), "Atlas!");
}

TEST_F(InputFieldTest, LimitAndControlCharacters) {
    field->SetCharacterLimit(8);
    Mouse({150, 120}, true);
    Mouse({150, 120}, false);
    // The newline and tab are dropped without using up the limit: 5 letters plus "abc" make 8, and
    // "def" is cut.
    Type("\n\tabcdef");
    EXPECT_EQ(field->GetText(), "Atlasabc");
    field->SetInteractable(false);
    Type("", {UiKey::Return});
    Mouse({150, 120}, true);
    Mouse({150, 120}, false);
    EXPECT_FALSE(field->IsFocused()) << "a field that is not interactable does not start editing";
}

TEST_F(InputFieldTest, DisablingTheFieldEndsTheEdit) {
    Mouse({150, 120}, true);
    Mouse({150, 120}, false);
    Type("2");
    field->GetObject().SetActive(false);
    // No frame runs in between, so the edit must end within SetActive itself.
    EXPECT_EQ(ended, (std::vector<std::string>{"Atlas2"}));
    EXPECT_EQ(EventSystem::Selected(), nullptr);
}
