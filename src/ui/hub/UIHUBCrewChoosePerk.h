#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <memory>

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace Korvane {
class KVCrew;
}

namespace Korvane_UI {

// The pop-up in which a member whose course reached a perk level picks one of the perks it was
// offered (two as a rule; only those offered are shown). It closes only by confirming a pick;
// a confirmation without one is refused. A member offered nothing takes the level rise alone
// and the pop-up does not open.
class UIHUBCrewChoosePerk : public UIScreen {
public:
    static const char* const kNoSelectionMessage;

    static engine::Ref<UIHUBCrewChoosePerk> instance;

    static void Show(std::shared_ptr<Korvane::KVCrew> crewMember);
    // Also has the star-map radar redrawn: a navigation perk can change it.
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    void UpdateDisplay();
    void OnPerkButton1(engine::Object* butObj, int pointerID);
    void OnPerkButton2(engine::Object* butObj, int pointerID);
    void OnConfirmButton(engine::Object* butObj, int pointerID);

    engine::Ref<engine::Text> label;
    UIButton buttonPerk1;
    UIButton buttonPerk2;
    UIButton buttonConfirm;
    std::shared_ptr<Korvane::KVCrew> crew;
    int selection = -1;  // -1 none, 0 the first perk, 1 the second
};

}  // namespace Korvane_UI
