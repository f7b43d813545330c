#pragma once

#include "core/_CrewAssignment.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
class PointerEventData;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace Korvane {
class KVCrew;
class KVCrewPerk;
}  // namespace Korvane

namespace Korvane_UI {

// The hub's crew tab. Unassigned members fill a scrolling list of up to 18 cards; each of the
// four departments (navigation, logistic, engineering, combat) takes up to 5. The player moves
// members by dragging their cards between the list and the departments; the first card of a
// department is its officer, whose skill counts twice and whose perks of that department are
// active. Each department shows the bonuses it gives the company and its officer's perk icons.
// The training panel shows the member in training with the progress and the hours left and
// offers to cancel; two buttons open the training and dismissal lists. A member waiting to
// choose a perk gets the perk pop-up half a second after the board opens.
//
// Every crew fact lives in the crew manager; the board keeps only the drag of the moment.
// The class-wide operations do nothing while the scene has no board.
class UIHUBCrew : public UIScreen {
public:
    using CrewPtr = std::shared_ptr<Korvane::KVCrew>;

    // One crew card, on the board and as a row of the training and dismissal lists: label the
    // name, imgIcon the portrait, labelAlt the department skill (the cost in the training
    // list), imgHighlight the officer mark (the selection in the lists), and by direct child
    // name the stress mark and the four skill bars (the navigation bar is the training level
    // in the lists).
    class UICrewItem : public UIButton {
    public:
        UICrewItem() = default;
        explicit UICrewItem(engine::Object* obj);
        static UICrewItem Clone(const engine::Object& srcObj, const std::string& name,
                                const glm::vec3& posOffset);
        void Init() override;

        engine::Ref<engine::Image> imgStress;           // "ImageStress"
        engine::Ref<engine::Slider> sliderNavigation;   // "SliderNavigation"
        engine::Ref<engine::Slider> sliderCombat;       // "SliderCombat"
        engine::Ref<engine::Slider> sliderLogistic;     // "SliderLogistic"
        engine::Ref<engine::Slider> sliderEngineering;  // "SliderEngineering"
    };

    static constexpr int unassignedCardCount = 18;
    static constexpr int departmentCardCount = 5;
    // A department takes no sixth member.
    static constexpr int departmentCapacity = 5;
    // The words of a refused drop.
    static const char* const kCapacityMessage;
    static const char* const kStressedMessage;

    static engine::Ref<UIHUBCrew> instance;

    static void Show();
    // Also puts both tooltips away and has the star-map radar redrawn: the navigation
    // department sets its range.
    static void Hide();
    static void UpdateDisplay();
    static void UpdateTrainingTab(bool updateDisplay);
    // Stress 0 green, 40 to 50 yellow, 90 and more red; components beyond 1 are left to the
    // renderer's clamping.
    static glm::vec4 GetStressColor(float val);
    // The bonus words of a department slot; empty for an unmanned department.
    static std::string BonusText(Korvane::_CrewAssignment type);
    // "Time Remaining" words: " hour" below 2, " hours" from 2.
    static std::string HoursText(int hours);

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    void _UpdateDisplay();
    void _UpdateTrainingTab(bool updateDisplay);
    void UpdateList(std::vector<UICrewItem>& objList, const std::vector<CrewPtr>& crewList,
                    Korvane::_CrewAssignment type);
    void UpdatePerkItem(const std::vector<Korvane::KVCrewPerk>* perkList,
                        std::vector<UIObject>& itemList, Korvane::_CrewAssignment type);

    static int GetUIItemIndexFromList(const std::vector<UICrewItem>& list,
                                      const engine::Object* obj);
    static int GetUIItemIndexFromList(const std::vector<UIObject>& list, const engine::Object* obj);
    CrewPtr GetDragCrew(engine::Object* dragObj, Korvane::_CrewAssignment type);
    // Drop zones: a department admits a card while it has room or the member is already one
    // of its own.
    bool enterCallback(engine::Object* obj);
    void dropCallback(engine::Object* obj, engine::PointerEventData* eventData, int idx);

    // Pointer handlers.
    void OnHoverCrew(engine::Object* obj);
    void OnHoverTrainingCrew(engine::Object* obj);
    void OnPerkItem(engine::Object* obj);
    void OnCrewDragStart(engine::Object* obj, Korvane::_CrewAssignment type);
    void OnTrainingButton(engine::Object* obj, int pointerID);
    void OnRemoveCrewButton(engine::Object* obj, int pointerID);
    void OnCancelTrainingButton(engine::Object* obj, int pointerID);
    void ConfirmCancel();

    // The department's slot, card list and perk icons; none for another assignment.
    UIObject* Slot(Korvane::_CrewAssignment type);
    std::vector<UICrewItem>* Cards(Korvane::_CrewAssignment type);

    UIObject slotCrewList;
    engine::Ref<engine::RectTransform> unassignedContentRect;
    std::vector<UICrewItem> unassignedList;  // the scene supplies the first card
    UIObject slotNavigation;
    std::vector<UICrewItem> navigationList;
    std::vector<UIObject> perkItemListNavigation;
    engine::Ref<engine::Transform> perkItemObjNavigation;
    UIObject slotLogistic;
    std::vector<UICrewItem> logisticList;
    std::vector<UIObject> perkItemListLogistic;
    engine::Ref<engine::Transform> perkItemObjLogistic;
    UIObject slotEngineering;
    std::vector<UICrewItem> engineeringList;
    std::vector<UIObject> perkItemListEngineering;
    engine::Ref<engine::Transform> perkItemObjEngineering;
    UIObject slotCombat;
    std::vector<UICrewItem> combatList;
    std::vector<UIObject> perkItemListCombat;
    engine::Ref<engine::Transform> perkItemObjCombat;
    engine::Ref<engine::Object> trainingObjEmpty;
    engine::Ref<engine::Object> trainingObjOccupied;
    UIButton buttonTraining;
    engine::Ref<engine::Slider> sliderTraining;
    engine::Ref<engine::Image> imgTrainingIcon;
    engine::Ref<engine::Text> lbTrainingName;
    engine::Ref<engine::Text> lbTrainingType;
    engine::Ref<engine::Text> lbTrainingDuration;
    UIObject trainingObj;
    UIButton buttonCancelTraining;
    UIButton buttonRemoveCrew;
    // Where a dragged card travels, over everything else of the board.
    engine::Ref<engine::Transform> dragLayer;

    // From a card's drag start to its drop or release; no hover tooltips meanwhile.
    bool draggingInProgress = false;
    CrewPtr currentDragCrew;

private:
    engine::Routine DelayUpdateDisplay();
    std::vector<UIObject>* PerkItems(Korvane::_CrewAssignment type);
    void ShowCardTooltip(Korvane::_CrewAssignment type, int idx);
};

}  // namespace Korvane_UI
