#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <vector>

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The contract board: one row per contract the quest director offers (title, pay, issuer),
// the selected contract's description with Accept, and a confirmation pop-up of its own whose
// Confirm starts the contract and leads on to the restock dialog (or, on a Long Voyage,
// straight to the jump). Rows refer to offers by their place in the offer list when shown.
// Show and Hide do nothing without a board in the scene.
class UIContract : public UIScreen {
public:
    static engine::Ref<UIContract> instance;

    static void Show();
    // Shows the hub and closes the board.
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    // Fills the rows from the offers; rows past the offers are emptied and hidden.
    void UpdateDisplay();
    void OnItem(int idx);
    void ClearSelection();
    void ShowPopUp(int idx);

    // Back acts on press; the others on a completed click.
    void OnBackButton();
    void OnAcceptButton();
    void OnCancelButton();
    void OnConfirmButton();

    std::vector<UIButton> itemList;
    engine::Ref<engine::Object> mainObj;  // list, description and Accept
    engine::Ref<engine::Text> lableTooltip;
    UIButton buttonAccept;
    UIButton buttonBack;
    engine::Ref<engine::Object> popUpObject;
    engine::Ref<engine::Object> popUpScreen;  // the backdrop behind the pop-up
    UIButton buttonCancel;
    UIButton buttonConfirm;

    int selectedQuestIndex = 0;
    int currentIdx = -1;
};

}  // namespace Korvane_UI
