/*
 * Builds and runs the crew board from card objects in the scene and the lists kept by
 * KVCrewManager. OnCreate clones the cards and wires their pointer, drag and button callbacks, and
 * _UpdateDisplay then refills the cards from the manager's lists. Card i of a list stands for
 * member i of the matching manager list, so hovering and dragging find their member by card
 * position. A drag runs from OnCrewDragStart, which stores the member in currentDragCrew, to
 * dropCallback, which checks the move, passes it to the manager and rebuilds the board one frame
 * later.
 */
#include "ui/hub/UIHUBCrew.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVCrewPerk.h"
#include "core/MainControl.h"
#include "starmap/SMFreeRoamRadar.h"
#include "ui/campaign/UIMessage.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIHUBCrewChoosePerk.h"
#include "ui/hub/UIHUBCrewListRemove.h"
#include "ui/hub/UIHUBCrewListTraining.h"
#include "ui/hub/UITooltipCrew.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Korvane_UI {

using Korvane::_CrewAssignment;
using Korvane::KVCrewManager;

engine::Ref<UIHUBCrew> UIHUBCrew::instance;

// Clears the static reference on a reset, so that the static calls find no board until the next
// OnCreate sets it again.
KORVANE_REGISTER_RESET(UIHUBCrew) {
    UIHUBCrew::instance = nullptr;
}

// Shown as it stands, whereas the stress message below starts with a space because dropCallback
// puts the member's name in front of it.
const char* const UIHUBCrew::kCapacityMessage = "Slot's capacity reach";
const char* const UIHUBCrew::kStressedMessage = " is too stressed to change posts.";

// ---- the card ---------------------------------------------------------------------------------

UIHUBCrew::UICrewItem::UICrewItem(engine::Object* obj) {
    // The object must be stored before Init runs, because Init searches the children of rootObj.
    // Within this constructor the call reaches this class's Init, not an override in a class
    // derived from it.
    rootObj = obj;
    Init();
}

UIHUBCrew::UICrewItem UIHUBCrew::UICrewItem::Clone(const engine::Object& srcObj,
                                                   const std::string& name,
                                                   const glm::vec3& posOffset) {
    return UICrewItem(&UI::Clone(srcObj, name, posOffset));
}

// Fills the card's extra references by comparing the names of direct children only; deeper
// descendants are not searched. A name that does not occur leaves its reference as it was, which
// is why the code that fills the cards tests each one before using it.
void UIHUBCrew::UICrewItem::Init() {
    UIButton::Init();
    engine::Object* obj = rootObj.Get();
    if (!obj) return;
    const engine::Transform& t = obj->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Object& child = t.Child(i)->GetObject();
        const std::string& n = child.Name();
        if (n == "ImageStress") imgStress = child.GetComponent<engine::Image>();
        if (n == "SliderNavigation") sliderNavigation = child.GetComponent<engine::Slider>();
        if (n == "SliderCombat") sliderCombat = child.GetComponent<engine::Slider>();
        if (n == "SliderLogistic") sliderLogistic = child.GetComponent<engine::Slider>();
        if (n == "SliderEngineering") sliderEngineering = child.GetComponent<engine::Slider>();
    }
}

namespace {

// The posts that have a slot, a card list and perk icons of their own. Loops over this array may
// use the results of Slot and Cards without a null test, and it keeps None and Mission away from
// Members and PerkItems, which would answer with the combat entries.
constexpr _CrewAssignment kDepartments[] = {_CrewAssignment::Navigation, _CrewAssignment::Logistic,
                                            _CrewAssignment::Engineering, _CrewAssignment::Combat};

// A share as whole percent.
std::string Percent(float share) {
    // Rounds instead of truncating because the shares come from float subtraction. A multiplier of
    // 1.15 gives 1.15f - 1.0f, slightly under 0.15, and so about 14.999998 percent; a plain cast
    // would print 14, lround gives 15.
    return std::to_string(static_cast<int>(std::lround(share * 100.0f)));
}

int Count(const std::vector<UIHUBCrew::CrewPtr>& list) {
    return static_cast<int>(list.size());
}

// Every assignment other than the first three cases yields the combat list, None and Mission
// included. Callers therefore rule those out before asking.
std::vector<UIHUBCrew::CrewPtr>& Members(_CrewAssignment type) {
    switch (type) {
        case _CrewAssignment::Navigation:
            return KVCrewManager::GetNavigationCrewList();
        case _CrewAssignment::Logistic:
            return KVCrewManager::GetLogisticCrewList();
        case _CrewAssignment::Engineering:
            return KVCrewManager::GetEngineeringCrewList();
        default:
            return KVCrewManager::GetCombatCrewList();
    }
}

// Unlike Members, this also covers the unassigned list, and it gives null for an assignment that
// has no list on the board.
UIHUBCrew::CrewPtr Member(_CrewAssignment type, int idx) {
    switch (type) {
        case _CrewAssignment::None:
            return KVCrewManager::GetUnassignedCrew(idx);
        case _CrewAssignment::Navigation:
            return KVCrewManager::GetNavigationCrew(idx);
        case _CrewAssignment::Logistic:
            return KVCrewManager::GetLogisticCrew(idx);
        case _CrewAssignment::Engineering:
            return KVCrewManager::GetEngineeringCrew(idx);
        case _CrewAssignment::Combat:
            return KVCrewManager::GetCombatCrew(idx);
        default:
            return nullptr;
    }
}

UIHUBCrew::CrewPtr Officer(_CrewAssignment type) {
    switch (type) {
        case _CrewAssignment::Navigation:
            return KVCrewManager::GetOfficerNavigation();
        case _CrewAssignment::Logistic:
            return KVCrewManager::GetOfficerLogistic();
        case _CrewAssignment::Engineering:
            return KVCrewManager::GetOfficerEngineering();
        case _CrewAssignment::Combat:
            return KVCrewManager::GetOfficerCombat();
        default:
            return nullptr;
    }
}

// The raw skill of one member for the department; the doubling for the officer is applied by
// UpdateList, not here.
int DepartmentSkill(const Korvane::KVCrew& crew, _CrewAssignment type) {
    switch (type) {
        case _CrewAssignment::Navigation:
            return crew.navigation;
        case _CrewAssignment::Logistic:
            return crew.logistic;
        case _CrewAssignment::Engineering:
            return crew.engineering;
        case _CrewAssignment::Combat:
            return crew.combat;
        default:
            return 0;
    }
}

// Scales a skill to the bar's share of 1, so 80 becomes 0.8. The colour is looked up with at least
// 0.5: a skill of 20 fills a fifth of the bar but is coloured as 0.5.
void SetBar(const engine::Ref<engine::Slider>& bar, int skill) {
    if (!bar) return;
    const float v = static_cast<float>(skill) / 100.0f;
    bar->SetValue(v);
    if (engine::Image* fill = bar->FillImage())
        fill->SetColor(UI::GetStatusColor(std::max(0.5f, v)));
}

// Two separate tooltips are in use, one for crew and one for perks, so both have to be put away.
void HideTooltips() {
    UITooltipCrew::Hide();
    UITooltip::Hide();
}

// The perk choice opens half a second after the board, on the campaign controller so that a
// tab change meanwhile does not stop it. A member dismissed (or whose choice was made) during
// the wait gets nothing.
engine::Routine ChoosePerkPopUp() {
    co_await engine::WaitSeconds{0.5};
    if (UIHUBCrew::CrewPtr crew = KVCrewManager::GetCrewTrained()) UIHUBCrewChoosePerk::Show(crew);
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void UIHUBCrew::OnCreate() {
    UIScreen::OnCreate();
    // The callbacks below capture this reference by value and test it on each call instead of
    // capturing the bare pointer. Once it yields no board they do nothing, and the enter test
    // answers false.
    const engine::Ref<UIHUBCrew> self(this);
    auto drop = [self](engine::Object* obj, engine::PointerEventData* data, int idx) {
        if (UIHUBCrew* s = self.Get()) s->dropCallback(obj, data, idx);
    };
    auto enter = [self](engine::Object* obj) {
        UIHUBCrew* s = self.Get();
        return s && s->enterCallback(obj);
    };
    slotCrewList.Init();
    // The unassigned list gets no enter test because it has no capacity limit; the departments
    // below are given one.
    slotCrewList.SetDropZone(drop, nullptr);
    for (const _CrewAssignment type : kDepartments) {
        UIObject* slot = Slot(type);
        slot->Init();
        slot->SetDropZone(drop, enter);
    }

    auto hover = [self](engine::Object* obj) {
        if (UIHUBCrew* s = self.Get()) s->OnHoverCrew(obj);
    };
    // Leaving a card leaves its tooltip up, until something else hides or replaces it.
    auto makeCards = [&](std::vector<UICrewItem>& cards, int count, _CrewAssignment type) {
        // Without a first card from the scene there is nothing to clone, so the list stays empty
        // and later refills simply find no cards in it.
        if (cards.empty() || !cards[0].rootObj) {
            cards.clear();
            return;
        }
        // Keeps only the first card as the template, so the list ends with exactly count entries
        // whatever it held before.
        cards.resize(1);
        // Refers to the scene object, not to the vector element, so it stays valid when push_back
        // moves the elements. For the same reason the reference to the card is taken only after
        // the push_back.
        const engine::Object& src = *cards[0].rootObj;
        for (int i = 0; i < count; ++i) {
            // The template keeps its own name and the clones are numbered from 2, so the
            // unassigned list gets Item2 to Item18.
            if (i > 0) cards.push_back(UICrewItem::Clone(src, "Item" + std::to_string(i + 1), {}));
            UICrewItem& card = cards[static_cast<std::size_t>(i)];
            card.Init();
            card.SetCallback(
                hover, [](engine::Object*) {}, nullptr, nullptr);
            // A drag let go outside the board's zones ends too: the hover tooltips come back.
            card.SetDragNDrop(
                [self, type](engine::Object* obj, int) {
                    if (UIHUBCrew* s = self.Get()) s->OnCrewDragStart(obj, type);
                },
                nullptr,
                [self](engine::Object*, engine::PointerEventData*, int) {
                    if (UIHUBCrew* s = self.Get()) s->draggingInProgress = false;
                },
                dragLayer ? dragLayer.Get() : &GetTransform());
            // Department cards start without the officer mark; UpdateList turns it on for the
            // first card alone.
            if (type != _CrewAssignment::None && card.imgHighlight)
                card.imgHighlight->GetObject().SetActive(false);
        }
    };
    makeCards(unassignedList, unassignedCardCount, _CrewAssignment::None);
    for (const _CrewAssignment type : kDepartments)
        makeCards(*Cards(type), departmentCardCount, type);

    // A perk container's first two children are its caption and backing, not icons.
    auto perkHover = [self](engine::Object* obj) {
        if (UIHUBCrew* s = self.Get()) s->OnPerkItem(obj);
    };
    for (const _CrewAssignment type : kDepartments) {
        std::vector<UIObject>& icons = *PerkItems(type);
        icons.clear();
        engine::Transform* box = nullptr;
        switch (type) {
            case _CrewAssignment::Navigation:
                box = perkItemObjNavigation.Get();
                break;
            case _CrewAssignment::Logistic:
                box = perkItemObjLogistic.Get();
                break;
            case _CrewAssignment::Engineering:
                box = perkItemObjEngineering.Get();
                break;
            default:
                box = perkItemObjCombat.Get();
                break;
        }
        if (!box) continue;
        for (int i = 2; i < box->ChildCount(); ++i) {
            icons.emplace_back(&box->Child(i)->GetObject());
            icons.back().SetCallback(
                perkHover, [](engine::Object*) {}, nullptr, nullptr);
        }
    }

    // Turns a member function into a button callback. The inner lambda copies both the reference
    // and the member pointer, since it is called long after this function's locals are gone.
    auto press = [self](void (UIHUBCrew::*handler)(engine::Object*, int)) {
        return [self, handler](engine::Object* obj, int pointerID) {
            if (UIHUBCrew* s = self.Get()) (s->*handler)(obj, pointerID);
        };
    };
    if (buttonTraining.rootObj) {
        buttonTraining.Init();
        buttonTraining.SetCallback(nullptr, nullptr, press(&UIHUBCrew::OnTrainingButton), nullptr);
    }
    if (trainingObjOccupied) {
        // The hover area is the occupied half of the training panel, which _UpdateTrainingTab
        // switches off while nobody is in training.
        trainingObj = UIObject(trainingObjOccupied.Get());
        trainingObj.SetCallback(
            [self](engine::Object* obj) {
                if (UIHUBCrew* s = self.Get()) s->OnHoverTrainingCrew(obj);
            },
            [](engine::Object*) {}, nullptr, nullptr);
    }
    if (buttonCancelTraining.rootObj) {
        buttonCancelTraining.Init();
        buttonCancelTraining.SetCallback(nullptr, nullptr,
                                         press(&UIHUBCrew::OnCancelTrainingButton), nullptr);
    }
    if (buttonRemoveCrew.rootObj) {
        buttonRemoveCrew.Init();
        buttonRemoveCrew.SetCallback(nullptr, nullptr, press(&UIHUBCrew::OnRemoveCrewButton),
                                     nullptr);
    }
    // Set last, so that the static calls cannot reach a board whose cards and callbacks are only
    // partly set up.
    instance = this;
}

void UIHUBCrew::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    GetObject().SetActive(false);
}

// ---- opening and closing ----------------------------------------------------------------------

void UIHUBCrew::Show() {
    if (UIHUBCrew* self = instance.Get()) self->_Show();
}

// The tooltips and the radar are dealt with before the instance is tested, so these two steps
// happen even when there is no board; only the hiding of the board itself depends on it.
void UIHUBCrew::Hide() {
    HideTooltips();
    Korvane::SMFreeRoamRadar::ForceUpdate();
    if (UIHUBCrew* self = instance.Get()) self->_Hide(0.25f);
}

// Refills the cards before the base class shows the screen, so the board opens with the manager's
// current state and not with that of the last visit.
void UIHUBCrew::_Show() {
    HideTooltips();
    UIUtility::SetActive(buttonTraining, true);
    UIUtility::SetActive(buttonRemoveCrew, true);
    _UpdateDisplay();
    // This test only decides whether the routine is worth starting. The routine asks for the
    // member again after its wait, so no member is passed along.
    if (KVCrewManager::GetCrewTrained()) Korvane::MainControl::RunRoutine(ChoosePerkPopUp());
    // One tutorial at most is asked for per opening. While the hub status is false it is the
    // hub's, and the crew tutorial waits for an opening that finds the status true.
    if (UITutorial::GetHubStatus())
        UITutorial::ShowCrew(0.75f);
    else
        UITutorial::ShowHub(0.75f);
    UIScreen::_Show();
}

void UIHUBCrew::UpdateDisplay() {
    if (UIHUBCrew* self = instance.Get()) self->_UpdateDisplay();
}

void UIHUBCrew::UpdateTrainingTab(bool updateDisplay) {
    if (UIHUBCrew* self = instance.Get()) self->_UpdateTrainingTab(updateDisplay);
}

// ---- the display ------------------------------------------------------------------------------

std::string UIHUBCrew::BonusText(_CrewAssignment type) {
    // None has to be tested first, because Members would answer it with the combat list.
    if (type == _CrewAssignment::None || Members(type).empty()) return "";
    switch (type) {
        case _CrewAssignment::Navigation:
            // Speed and radar are multipliers around 1, so the part above 1 is the bonus: 1.2
            // reads as +20%.
            return "+" + Percent(KVCrewManager::GetBaseShipSpeedMultiplier() - 1.0f) +
                   "% ship speed\n+" + Percent(KVCrewManager::GetBaseShipRadarMultiplier() - 1.0f) +
                   "% radar range";
        case _CrewAssignment::Logistic:
            // Upkeep is a multiplier that falls as the bonus grows, so the saving is what is
            // missing to 1: 0.9 reads as -10%.
            return "-" + Percent(1.0f - KVCrewManager::GetBaseUpkeepMultiplier()) +
                   "% supplies upkeep\n+" + Percent(KVCrewManager::GetBaseCreditGainMultiplier()) +
                   "% job/contract payout";
        case _CrewAssignment::Engineering:
            return "+" + Percent(KVCrewManager::GetBaseRepairMultiplier() - 1.0f) +
                   "% repair speed\n+" +
                   Percent(KVCrewManager::GetBaseBuildSpeedMultiplier() - 1.0f) +
                   "% research/build speed";
        case _CrewAssignment::Combat:
            return "+" + std::to_string(KVCrewManager::GetBaseAttackMod()) +
                   " attack for all units\n+" + std::to_string(KVCrewManager::GetBaseDefendMod()) +
                   " defend for all units";
        default:
            return "";
    }
}

// Rebuilds the whole board from the manager's lists and keeps no record of what changed, so it may
// be called after any crew change. The bonus words and the hint for an empty department are
// refreshed here too, since both depend on who is posted there.
void UIHUBCrew::_UpdateDisplay() {
    UpdateList(unassignedList, KVCrewManager::GetUnassignedCrewList(), _CrewAssignment::None);
    UpdateList(navigationList, KVCrewManager::GetNavigationCrewList(), _CrewAssignment::Navigation);
    UpdateList(logisticList, KVCrewManager::GetLogisticCrewList(), _CrewAssignment::Logistic);
    UpdateList(combatList, KVCrewManager::GetCombatCrewList(), _CrewAssignment::Combat);
    UpdateList(engineeringList, KVCrewManager::GetEngineeringCrewList(),
               _CrewAssignment::Engineering);
    for (const _CrewAssignment type : kDepartments) {
        const UIObject* slot = Slot(type);
        UIUtility::SetText(slot->label, BonusText(type));
        // An empty department says how it is manned.
        if (engine::Transform* hint = slot->rootT ? slot->rootT->Find("TextEmpty") : nullptr)
            hint->GetObject().SetActive(Members(type).empty());
    }
}

void UIHUBCrew::UpdateList(std::vector<UICrewItem>& objList, const std::vector<CrewPtr>& crewList,
                           _CrewAssignment type) {
    const bool department = type != _CrewAssignment::None;
    // The first member of a department's list is its officer, so only that member's perks reach
    // the icons. The unassigned list has no icons and must skip this, as PerkItems would hand back
    // the combat icons for it.
    if (department)
        UpdatePerkItem(crewList.empty() ? nullptr : &crewList.front()->perkList, *PerkItems(type),
                       type);
    int shown = 0;
    for (std::size_t i = 0; i < objList.size(); ++i) {
        UICrewItem& card = objList[i];
        // Cards beyond the end of the crew list are switched off rather than destroyed, ready for
        // the next refill.
        if (i >= crewList.size() || !crewList[i]) {
            card.SetActive(false);
            continue;
        }
        const Korvane::KVCrew& m = *crewList[i];
        UIUtility::SetText(card.label, m.name);
        if (card.imgIcon) card.imgIcon->SetSprite(m.icon);
        // The stress mark takes its colour but stays hidden.
        if (card.imgStress) {
            card.imgStress->SetColor(GetStressColor(m.stress));
            card.imgStress->SetEnabled(false);
        }
        if (!department) {
            SetBar(card.sliderNavigation, m.navigation);
            SetBar(card.sliderCombat, m.combat);
            SetBar(card.sliderLogistic, m.logistic);
            SetBar(card.sliderEngineering, m.engineering);
        } else {
            // Shows the officer's skill doubled to match its weight: a skill of 30 reads 60 on the
            // first card and 30 on the others.
            UIUtility::SetText(card.labelAlt,
                               std::to_string(DepartmentSkill(m, type) * (i == 0 ? 2 : 1)));
            if (card.imgHighlight) card.imgHighlight->GetObject().SetActive(i == 0);
        }
        // Transparency and child order are set on every refill, so nothing that a drag changed in
        // them survives and the cards stand in the order of the manager's list.
        if (card.canvasG) card.canvasG->SetAlpha(1.0f);
        if (card.rootT) card.rootT->SetSiblingIndex(static_cast<int>(i));
        card.SetActive(true);
        ++shown;
    }
    // Fits the scrolling area to the visible cards at 112 units each plus 4: three cards give 340,
    // an empty list gives 4. Hidden cards are not counted, so they leave no blank space to scroll
    // through.
    if (!department && unassignedContentRect)
        unassignedContentRect->SetHeight(112.0f * static_cast<float>(shown) + 4.0f);
    // Must pass false. With true, _UpdateTrainingTab would call _UpdateDisplay, which comes back
    // here, and the calls would never end.
    _UpdateTrainingTab(false);
}

// Packs the matching perks into the icons from the left, skipping perks of other departments. Icon
// i thus shows the i-th perk for this department, and OnPerkItem uses the same index to ask the
// officer for it. Perks beyond the last icon are not shown, and a null list just clears the icons.
void UIHUBCrew::UpdatePerkItem(const std::vector<Korvane::KVCrewPerk>* perkList,
                               std::vector<UIObject>& itemList, _CrewAssignment type) {
    for (UIObject& item : itemList) item.SetActive(false);
    if (!perkList) return;
    std::size_t k = 0;
    for (const Korvane::KVCrewPerk& perk : *perkList) {
        if (perk.requirement != type) continue;
        if (k >= itemList.size()) break;
        UIObject& item = itemList[k++];
        if (item.imgRoot) item.imgRoot->SetSprite(perk.icon);
        item.SetActive(true);
    }
}

glm::vec4 UIHUBCrew::GetStressColor(float val) {
    // Red climbs over the first 40 points and green falls only above 50, so the two never change
    // together. Stress 20 gives red 0.5 and green 1; stress 70 gives red 1.25 and green 0.5.
    return {std::min(50.0f, val) / 40.0f, 1.0f - std::max(0.0f, val - 50.0f) / 40.0f, 0.0f, 1.0f};
}

std::string UIHUBCrew::HoursText(int hours) {
    // Zero takes the singular as well: 0 gives "0 hour", 1 gives "1 hour" and 2 gives "2 hours".
    return std::to_string(hours) + (hours < 2 ? " hour" : " hours");
}

// Fills the training panel and switches between its empty and occupied halves. With nobody in
// training the texts are left as they were, since the half that holds them is hidden. Pass true to
// refill the rest of the board as well; calls made from within a refill must pass false.
void UIHUBCrew::_UpdateTrainingTab(bool updateDisplay) {
    const CrewPtr t = KVCrewManager::GetCrewInTraining();
    if (t) {
        if (imgTrainingIcon) imgTrainingIcon->SetSprite(t->icon);
        UIUtility::SetText(lbTrainingName, t->name);
        const char* skill = nullptr;
        // The type numbers run navigation, logistic, engineering, combat. Any other value leaves
        // skill null, and the label then keeps its previous text.
        switch (KVCrewManager::trainingType) {
            case 0:
                skill = "<B><I>Navigation</I></B>";
                break;
            case 1:
                skill = "<B><I>Logistic Control</I></B>";
                break;
            case 2:
                skill = "<B><I>Engineering</I></B>";
                break;
            case 3:
                skill = "<B><I>Combat Command</I></B>";
                break;
            default:
                break;
        }
        if (skill && lbTrainingType)
            lbTrainingType->SetText(
                "Training: " + UI::TextToSize(UI::TextToColor3(skill),
                                              static_cast<int>(lbTrainingType->FontSize()) + 2));
        if (lbTrainingDuration)
            lbTrainingDuration->SetText(
                "Time Remaining: " +
                UI::TextToSize(UI::TextToColor3(
                                   "<B><I>" + HoursText(KVCrewManager::GetTrainingDurationHour()) +
                                   "</I></B>"),
                               static_cast<int>(lbTrainingDuration->FontSize()) + 2));
        if (sliderTraining)
            sliderTraining->SetValue(1.0f - KVCrewManager::GetTrainingDurationRatio());
    }
    UIUtility::SetActive(buttonCancelTraining, t != nullptr);
    UIUtility::SetActive(trainingObjEmpty, t == nullptr);
    UIUtility::SetActive(trainingObjOccupied, t != nullptr);
    if (updateDisplay) _UpdateDisplay();
}

// ---- lookups ----------------------------------------------------------------------------------

UIObject* UIHUBCrew::Slot(_CrewAssignment type) {
    // Covers the unassigned list as well as the four departments. Other assignments, such as
    // Mission, give null.
    switch (type) {
        case _CrewAssignment::None:
            return &slotCrewList;
        case _CrewAssignment::Navigation:
            return &slotNavigation;
        case _CrewAssignment::Logistic:
            return &slotLogistic;
        case _CrewAssignment::Engineering:
            return &slotEngineering;
        case _CrewAssignment::Combat:
            return &slotCombat;
        default:
            return nullptr;
    }
}

std::vector<UIHUBCrew::UICrewItem>* UIHUBCrew::Cards(_CrewAssignment type) {
    switch (type) {
        case _CrewAssignment::None:
            return &unassignedList;
        case _CrewAssignment::Navigation:
            return &navigationList;
        case _CrewAssignment::Logistic:
            return &logisticList;
        case _CrewAssignment::Engineering:
            return &engineeringList;
        case _CrewAssignment::Combat:
            return &combatList;
        default:
            return nullptr;
    }
}

std::vector<UIObject>* UIHUBCrew::PerkItems(_CrewAssignment type) {
    switch (type) {
        case _CrewAssignment::Navigation:
            return &perkItemListNavigation;
        case _CrewAssignment::Logistic:
            return &perkItemListLogistic;
        case _CrewAssignment::Engineering:
            return &perkItemListEngineering;
        default:
            return &perkItemListCombat;
    }
}

// Returns the position of the card, which is also the index of its member in the manager's list,
// or -1 when the object is not in this list.
int UIHUBCrew::GetUIItemIndexFromList(const std::vector<UICrewItem>& list,
                                      const engine::Object* obj) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].rootObj.Get() == obj) return static_cast<int>(i);
    return -1;
}

int UIHUBCrew::GetUIItemIndexFromList(const std::vector<UIObject>& list,
                                      const engine::Object* obj) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].rootObj.Get() == obj) return static_cast<int>(i);
    return -1;
}

// ---- tooltips ---------------------------------------------------------------------------------

void UIHUBCrew::OnHoverCrew(engine::Object* obj) {
    // Nothing is shown during a drag, or tooltips would open for the cards that the pointer passes
    // over.
    if (draggingInProgress || !obj) return;
    // The parent tells which list a card belongs to: unassigned cards sit in the scrolling
    // content, department cards directly under their slot.
    const engine::Transform* parent = obj->GetTransform().Parent();
    if (unassignedContentRect && parent == &unassignedContentRect->GetTransform()) {
        ShowCardTooltip(_CrewAssignment::None, GetUIItemIndexFromList(unassignedList, obj));
        return;
    }
    for (const _CrewAssignment type : kDepartments) {
        const UIObject* slot = Slot(type);
        if (slot->rootT && parent == slot->rootT.Get())
            ShowCardTooltip(type, GetUIItemIndexFromList(*Cards(type), obj));
    }
}

void UIHUBCrew::ShowCardTooltip(_CrewAssignment type, int idx) {
    const std::vector<UICrewItem>& cards = *Cards(type);
    const CrewPtr crew = Member(type, idx);
    if (!crew || idx < 0 || idx >= static_cast<int>(cards.size())) return;
    const engine::RectTransform* rect = cards[static_cast<std::size_t>(idx)].rectT.Get();
    // Unassigned cards put the tooltip right of them; department cards left of them, the lower
    // two departments by their bottom corners so that the panel grows upwards.
    int corner = 1;
    int pivot = 2;
    glm::vec3 offset{-0.5f, 0.0f, 0.0f};
    // Only an officer's card passes a department number to the tooltip; all others pass -1. These
    // numbers are not those of the training type: navigation is 3 here and 0 there.
    int leader = -1;
    switch (type) {
        case _CrewAssignment::None:
            corner = 2;
            pivot = 1;
            offset = {0.5f, 0.0f, 0.0f};
            break;
        case _CrewAssignment::Navigation:
            leader = 3;
            break;
        case _CrewAssignment::Logistic:
            leader = 0;
            break;
        case _CrewAssignment::Engineering:
            corner = 0;
            pivot = 3;
            leader = 1;
            break;
        case _CrewAssignment::Combat:
            corner = 0;
            pivot = 3;
            leader = 2;
            break;
        default:
            break;
    }
    // The switch sets the number for the whole department, so it is withdrawn again for every card
    // but the first.
    if (idx != 0) leader = -1;
    UITooltipCrew::Show(crew, leader, UI::GetCorner(rect, corner), pivot, offset, nullptr, 500, 22);
    UITooltip::Hide();
}

void UIHUBCrew::OnHoverTrainingCrew(engine::Object*) {
    const CrewPtr crew = KVCrewManager::GetCrewInTraining();
    if (!crew) return;
    UITooltipCrew::Show(crew, -1, UI::GetCorner(trainingObj.rectT.Get(), 2), 1, {0.5f, 0.5f, 0.0f},
                        nullptr, 500, 22);
    UITooltip::Hide();
}

void UIHUBCrew::OnPerkItem(engine::Object* obj) {
    if (draggingInProgress || !obj) return;
    const engine::Transform* parent = obj->GetTransform().Parent();
    for (const _CrewAssignment type : kDepartments) {
        const std::vector<UIObject>& icons = *PerkItems(type);
        const int i = GetUIItemIndexFromList(icons, obj);
        // Each department's icons are searched in turn, and the first list that contains the
        // object settles the department.
        if (i < 0 || !parent) continue;
        const CrewPtr officer = Officer(type);
        const Korvane::KVCrewPerk* perk = officer ? officer->GetPerk(type, i) : nullptr;
        if (perk)
            UITooltip::Show(perk->GetTooltipDesp(),
                            UI::GetCorner(icons[static_cast<std::size_t>(i)].rectT.Get(), 2), 3,
                            {0.0f, 0.5f, 0.0f}, nullptr, 350);
        break;
    }
    UITooltipCrew::Hide();
}

// ---- drag and drop ----------------------------------------------------------------------------

void UIHUBCrew::OnCrewDragStart(engine::Object* obj, _CrewAssignment type) {
    HideTooltips();
    GetDragCrew(obj, type);
}

UIHUBCrew::CrewPtr UIHUBCrew::GetDragCrew(engine::Object* dragObj, _CrewAssignment type) {
    // Set even if no card is found, since the drag itself has begun. The member of the previous
    // drag is cleared before the lookup, so a failed lookup leaves null and dropCallback refuses
    // the drop instead of moving the wrong member.
    draggingInProgress = true;
    currentDragCrew = nullptr;
    if (const std::vector<UICrewItem>* cards = Cards(type)) {
        const int i = GetUIItemIndexFromList(*cards, dragObj);
        if (i >= 0) currentDragCrew = Member(type, i);
    }
    return currentDragCrew;
}

bool UIHUBCrew::enterCallback(engine::Object* obj) {
    for (const _CrewAssignment type : kDepartments) {
        if (Slot(type)->rootObj.Get() != obj) continue;
        // With five navigators posted, a member from engineering is turned away, but one of the
        // five may still be dropped in their own slot.
        return Count(Members(type)) < departmentCapacity ||
               (currentDragCrew && currentDragCrew->assignment == type);
    }
    return true;
}

// Checks run from the member to the target. A stress of exactly 100 still allows a move as long as
// stressedOut is zero. Refusals return before the delayed rebuild, as nothing has changed in the
// manager.
void UIHUBCrew::dropCallback(engine::Object* obj, engine::PointerEventData*, int idx) {
    draggingInProgress = false;
    const CrewPtr crew = currentDragCrew;
    if (!crew) {
        engine::Log::Info("no crew?");
        return;
    }
    // A member under too much strain stays where it is, and the player is told why.
    if (crew->stress > 100.0f || crew->stressedOut > 0.0f) {
        engine::Log::Info("no crew?");
        UIMain::InvalidAction(crew->name + kStressedMessage);
        return;
    }
    // Mission has no slot on the board, so it serves here as the mark for a drop on no known zone.
    // Such a drop assigns nothing but still has the board rebuilt.
    _CrewAssignment target = _CrewAssignment::Mission;
    if (slotCrewList.rootObj.Get() == obj) target = _CrewAssignment::None;
    for (const _CrewAssignment type : kDepartments)
        if (Slot(type)->rootObj.Get() == obj) target = type;
    if (target != _CrewAssignment::Mission) {
        // The capacity is checked again here, apart from the enter test. None must be ruled out
        // before Members is asked, or a full combat department would block moves to the unassigned
        // list. A member already posted in the target passes even when it is full, as the head
        // count does not grow.
        if (target != _CrewAssignment::None && Count(Members(target)) >= departmentCapacity &&
            crew->assignment != target) {
            UIMessage::DisplayMessage(kCapacityMessage);
            return;
        }
        KVCrewManager::AssignCrew(crew, target, idx);
    }
    StartRoutine(DelayUpdateDisplay());
}

// The dragged card is put back by the drag handling after the drop; the board is rebuilt a
// frame later, over it.
engine::Routine UIHUBCrew::DelayUpdateDisplay() {
    co_await engine::NextFrame{};
    _UpdateDisplay();
}

// ---- buttons ----------------------------------------------------------------------------------

void UIHUBCrew::OnTrainingButton(engine::Object*, int) {
    HideTooltips();
    UIHUBCrewListTraining::Show();
}

void UIHUBCrew::OnRemoveCrewButton(engine::Object*, int) {
    UIHUBCrewListRemove::Show();
}

void UIHUBCrew::OnCancelTrainingButton(engine::Object*, int) {
    // The training may have ended since the panel was last drawn, so the member is looked up
    // afresh.
    const CrewPtr t = KVCrewManager::GetCrewInTraining();
    if (!t) return;
    // Cancelling early costs nothing, so it needs no question.
    if (KVCrewManager::GetTrainingDurationRatio() >= 0.9f) {
        // The ratio is the time remaining, so this branch covers a training that is at most a
        // tenth done; at 0.95 remaining it is cancelled at once, at 0.5 the player is asked first.
        ConfirmCancel();
        return;
    }
    const engine::Ref<UIHUBCrew> self(this);
    UIPopUp::Show2(
        "Cancel the training of " + UI::HighlightTxt(t->name) + "?" +
            "\nOnly a portion of the spent credits will be refunded.",
        [self] {
            // The answer comes later, so the board is tested again before it is used.
            if (UIHUBCrew* s = self.Get()) s->ConfirmCancel();
        },
        nullptr, "Confirm", "Cancel");
}

void UIHUBCrew::ConfirmCancel() {
    KVCrewManager::CancelTraining();
    // A full refill also updates the training panel, because UpdateList ends with
    // _UpdateTrainingTab.
    _UpdateDisplay();
}

}  // namespace Korvane_UI
