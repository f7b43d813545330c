/*
 * Runs the hangar screen, with a row for each mech bay, a power core counter and the launch
 * button. OnUpdate rewrites the rows from KVUnitManager at each update, while the core counter
 * changes only when UpdatePowerCoreDisplay is called: on opening, after a core is moved, or
 * through the manager's event. A launch goes from OnLaunchButton, by way of a warning pop-up if
 * the squad is not in order, to a coroutine that shows a short progress text and then starts the
 * battle. Rows, bays and roster slots share one index, and the static functions act on the
 * instance that OnCreate sets.
 */
#include "ui/hub/UIHUBHanger.h"

#include "core/HUBHangerView.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicPlayer.h"
#include "tactics/units/KVAbility.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIMechView.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace Korvane_UI {

engine::Ref<UIHUBHanger> UIHUBHanger::instance;
// The normal colour of the core bar, read by the first flash. An alpha of 0 means that it has not
// been read yet.
glm::vec4 UIHUBHanger::powerCoreColor{0.0f};
// Identifies the flash started last; a running flash compares its own number with this one to
// notice that it has been replaced.
std::int32_t UIHUBHanger::flashPowerCoreID = 0;

// Clearing the colour as well makes the next flash read it from the bar again instead of using the
// stored one.
KORVANE_REGISTER_RESET(UIHUBHanger) {
    UIHUBHanger::instance = nullptr;
    UIHUBHanger::powerCoreColor = glm::vec4(0.0f);
    UIHUBHanger::flashPowerCoreID = 0;
}

namespace {

using Korvane::KVUnitManager;

constexpr std::int32_t kBays = KVUnitManager::playerUnitLimit;
// Slots 0 to kSquad - 1 form the squad: only these accept cores in OnAbButton and are examined at
// launch. The slots above them are reserve bays.
constexpr std::int32_t kSquad = KVUnitManager::squadSize;
constexpr float kCorePixels = 32.0f;
constexpr float kBarHeight = 16.0f;

// A world point through the hangar camera, as a position on the screen's rectangles (which are
// anchored at the lower left corner).
void PlaceAt(engine::RectTransform* r, const glm::vec3& world) {
    if (!r) return;
    // Only x and y are used; the depth that comes with the projected point has no place in an
    // anchored position.
    const glm::vec3 p = UIMain::GetScreenPos(world, Korvane::HUBHangerView::GetCamera());
    r->SetAnchoredPosition({p.x, p.y});
}

}  // namespace

// ---- Creation and opening -------------------------------------------------------------------

void UIHUBHanger::OnCreate() {
    UIScreen::OnCreate();
    const engine::Ref<UIHUBHanger> self(this);
    const auto onEdit = [self](engine::Object* obj, int pointerID) {
        if (UIHUBHanger* h = self.Get()) h->OnEditButton(obj, pointerID);
    };
    if (!unitItemList.empty() && unitItemList[0].rootObj) {
        // Cut back to the first row, which is the template, so that rows already in the list do
        // not add to the kBays built here.
        unitItemList.resize(1);
        for (std::int32_t i = 0; i < kBays; ++i) {
            if (i > 0)
                unitItemList.push_back(UIUnitItem::Clone(
                    *unitItemList[0].rootObj, "UnitItem" + std::to_string(i + 1), glm::vec3(0.0f)));
            UIUnitItem& item = unitItemList.back();
            // The row keeps its slot number, which OnEditButton later reads to know which bay was
            // pressed.
            item.SetIndex(i);
            item.Init();
            item.editButton.SetCallback(nullptr, nullptr, onEdit, nullptr);
        }
    }
    if (buttonLaunch.rootObj) {
        buttonLaunch.Init();
        buttonLaunch.SetCallback(
            nullptr, nullptr,
            [self](engine::Object* obj, int pointerID) {
                if (UIHUBHanger* h = self.Get()) h->OnLaunchButton(obj, pointerID);
            },
            nullptr);
    }
    instance = this;
    // Both handlers compare this with instance before doing anything, so a screen that has been
    // replaced by a newer one ignores the events.
    Korvane::HUBHangerView::onSlotUnlockedE.Add(this, [this](std::int32_t index) {
        if (instance.Get() == this) UnlockSlot(index);
    });
    Korvane::KVUnitManager::onPowerCoreChangedE.Add(this, [this] {
        if (instance.Get() == this) UpdatePowerCoreDisplay();
    });
}

void UIHUBHanger::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    // The covers of the lockable squad slots stand over their bays until bought; they are
    // placed once, from the hangar camera's first view.
    const std::vector<std::int32_t> locked = KVUnitManager::GetLockedSlot();
    // Only slots 3 and 4 have covers, held at positions 0 and 1 of lockedItemList, hence the
    // subtraction of 3 here and in UnlockSlot.
    for (std::int32_t slot = 3; slot <= 4; ++slot) {
        if (std::find(locked.begin(), locked.end(), slot) == locked.end()) {
            UnlockSlot(slot);
            continue;
        }
        const auto cover = static_cast<std::size_t>(slot - 3);
        const engine::Transform* anchor = Korvane::HUBHangerView::GetSlotT(slot);
        if (cover < lockedItemList.size() && lockedItemList[cover] && anchor) {
            auto* r = lockedItemList[cover]->GetComponent<engine::RectTransform>();
            PlaceAt(r, anchor->Position());
            // Raises the cover 10 units above the projected anchor point.
            if (r) r->SetAnchoredPosition(r->AnchoredPosition() + glm::vec2(0.0f, 10.0f));
        }
    }
    // The object is switched off only after the covers have been placed, so the screen starts
    // hidden but already laid out.
    GetObject().SetActive(false);
}

void UIHUBHanger::Show(bool showLaunch) {
    if (UIHUBHanger* self = instance.Get()) self->_Show(showLaunch);
}

void UIHUBHanger::_Show(bool showLaunch) {
    if (showLaunch) Korvane::MusicPlayer::Battle();
    // This and the next two steps also undo what _OnConfirmLaunch leaves behind: a hidden launch
    // button, the progress text and the blocking overlay.
    if (buttonLaunch.rootObj) buttonLaunch.SetActive(showLaunch);
    if (lbLaunching) lbLaunching->SetText("");
    if (launchingBlockScreen) launchingBlockScreen->SetActive(false);
    UpdatePowerCoreDisplay();
    for (UIUnitItem& item : unitItemList)
        if (item.editButton.rootObj) item.editButton.SetActive(true);
    if (UITutorial::GetHubStatus())
        UITutorial::ShowHanger(0.75f);
    else
        UITutorial::ShowHub(0.75f);
    UIScreen::_Show();
}

void UIHUBHanger::Hide() {
    UIHUBHanger* self = instance.Get();
    if (!self) return;
    // Only the first close since creation fades.
    ++self->hideCount;
    self->UIScreen::_Hide(self->hideCount > 1, 0.25f);
}

// ---- Bays -----------------------------------------------------------------------------------

void UIHUBHanger::OnUpdate() {
    const auto& roster = KVUnitManager::GetPlayerUnitList();
    // The shorter of the two lists sets the limit, so neither is indexed past its end.
    const std::size_t n = std::min(roster.size(), unitItemList.size());
    for (std::size_t i = 0; i < n; ++i) UpdateItem(unitItemList[i], static_cast<std::int32_t>(i));
}

void UIHUBHanger::UpdateItem(UIUnitItem& item, std::int32_t slot) {
    const Korvane::KVUnit* unit = KVUnitManager::GetPlayerUnit(slot).get();
    if (!unit) {
        item.SetActive(false);
        return;
    }
    if (item.imgTypeIcon) item.imgTypeIcon->SetSprite(unit->GetTypeIcon());
    if (item.labelName) item.labelName->SetText(unit->name);
    if (item.sliderStatus) item.sliderStatus->SetValue(unit->status);

    const std::size_t abilities = unit->abilityList.size();
    for (std::size_t k = 0; k < item.abButtonList.size(); ++k) {
        UIButton& socket = item.abButtonList[k];
        // A row can have more sockets than the unit has abilities; with three abilities, sockets 0
        // to 2 are shown and the rest hidden.
        const bool shown = k < abilities;
        // An empty ability entry leaves the socket visible with the icon it had before.
        if (shown && unit->abilityList[k]) {
            if (socket.imgIcon) socket.imgIcon->SetSprite(unit->abilityList[k]->icon);
            if (socket.imgHighlight) socket.imgHighlight->SetSprite(unit->abilityList[k]->icon);
        }
        // The mark shows an empty socket; reserve bays never hold cores.
        if (socket.imgHighlight)
            socket.imgHighlight->SetEnabled(
                !KVUnitManager::HasPowerCore(slot, static_cast<std::int32_t>(k)));
        if (socket.rootObj) socket.SetActive(shown);
    }

    const float status = unit->status;
    if (status > 0.0f) {
        // The text is formatted only when the status differs from the one it was made for, since
        // this runs at each update. A status of 0.456 gives "46%".
        if (!(status == item.statusTextOf)) {
            char text[16];
            std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(status * 100.0f));
            item.statusText = text;
            item.statusTextOf = status;
        }
        if (item.labelStatus) item.labelStatus->SetText(item.statusText);
        if (item.imgSliderBG) item.imgSliderBG->SetEnabled(true);
        if (item.labelRestore) item.labelRestore->SetEnabled(false);
        if (item.sliderImage) item.sliderImage->SetColor(UI::GetStatusColor(status));
        if (item.labelRDuration) {
            // Tested on the status and not on the rounded text: at 0.996 the label reads "100%",
            // yet the repair time is still shown.
            if (status < 1.0f) {
                const std::int32_t hours = unit->GetRepairDuration();
                // The same caching as for the status text, keyed by the whole number of hours.
                if (hours != item.repairTextOf) {
                    item.repairText = std::to_string(hours) + "hours";
                    item.repairTextOf = hours;
                }
                item.labelRDuration->SetText(item.repairText);
            } else {
                item.labelRDuration->SetText("");
            }
        }
    } else {
        // A status of zero or below marks a wreck: the restore label takes the place of the
        // percentage, the bar background and the repair time.
        if (item.labelStatus) item.labelStatus->SetText("");
        if (item.imgSliderBG) item.imgSliderBG->SetEnabled(false);
        if (item.labelRestore) item.labelRestore->SetEnabled(true);
        if (item.labelRDuration) item.labelRDuration->SetText("");
    }

    // The bay follows its model when the hangar camera moves.
    if (const engine::Transform* anchor = Korvane::HUBHangerView::GetSlotT(slot))
        PlaceAt(item.rectT.Get(), anchor->Position() + glm::vec3(0.0f, 0.0f, -2.5f));
    // Switched on last, when the contents and position are up to date; this also brings back a row
    // that was hidden while its slot was empty.
    item.SetActive(true);
}

void UIHUBHanger::OnEditButton(engine::Object* butObj, int) {
    std::int32_t slot = 0;  // no bay matches: the first slot
    for (const UIUnitItem& item : unitItemList) {
        if (butObj && item.editButton.rootObj.Get() == butObj) {
            slot = item.index;
            break;
        }
    }
    UIMechView::Show(slot);
}

// Called for slots that are found unlocked on the first frame and again when one is unlocked
// later. Other indices are ignored, as is a cover that does not exist.
void UIHUBHanger::UnlockSlot(std::int32_t index) {
    UIHUBHanger* self = instance.Get();
    if (!self || (index != 3 && index != 4)) return;
    const auto cover = static_cast<std::size_t>(index - 3);
    if (cover < self->lockedItemList.size() && self->lockedItemList[cover])
        self->lockedItemList[cover]->SetActive(false);
}

// ---- Power cores ----------------------------------------------------------------------------

void UIHUBHanger::UpdatePowerCoreDisplay() {
    UIHUBHanger* self = instance.Get();
    if (!self) return;
    const std::int32_t spare = KVUnitManager::GetAvailablePowerCoreCount();
    const std::int32_t total = KVUnitManager::GetTotalPowerCore();
    if (self->lbPowerCore) self->lbPowerCore->SetText(std::to_string(spare));
    // The bars grow by 32 pixels per core: with 5 cores in total and 2 spare, the back bar is 160
    // wide and the front one 64.
    if (self->imgPowerTotal)
        self->imgPowerTotal->SetSizeDelta({kCorePixels * static_cast<float>(total), kBarHeight});
    if (self->imgPowerCount)
        self->imgPowerCount->SetSizeDelta({kCorePixels * static_cast<float>(spare), kBarHeight});
}

void UIHUBHanger::OnAbButton(std::int32_t slotIdx, std::int32_t abIdx) {
    // Only the squad takes cores.
    if (slotIdx < 0 || slotIdx >= kSquad) return;
    // abIdx counts from 1 while sockets count from 0, so button 1 addresses socket 0 and an abIdx
    // of 0 is rejected below.
    const std::int32_t k = abIdx - 1;
    if (k < 0 || k >= KVUnitManager::socketCount) return;
    // A press toggles the socket. Removal is tested first, so a core can be taken out even when
    // none is spare.
    if (KVUnitManager::HasPowerCore(slotIdx, k)) {
        KVUnitManager::RemovePowerCore(slotIdx, k);
    } else if (KVUnitManager::GetAvailablePowerCoreCount() < 1) {
        if (UIHUBHanger* self = instance.Get()) self->StartRoutine(FlashPowerCore());
        UIMain::InvalidAction("Insufficient power cores!");
        return;
    } else {
        KVUnitManager::InsertPowerCore(slotIdx, k);
    }
    UpdatePowerCoreDisplay();
}

// Blinks the core bar white twice, 0.8 seconds in all, as a coroutine. A second refusal during
// that time starts a new flash, and the older one stops at its next check without touching the
// colour.
engine::Routine UIHUBHanger::FlashPowerCore() {
    const std::int32_t id = engine::Random::Range(0, 100000);
    flashPowerCoreID = id;
    UIHUBHanger* self = instance.Get();
    engine::Ref<engine::Image> img;
    if (self && self->imgPowerTotal)
        img = self->imgPowerTotal->GetObject().GetComponent<engine::Image>();
    if (!img) co_return;
    // Read only once, because a flash that interrupts another may find the bar white and would
    // otherwise store white as the normal colour.
    if (powerCoreColor.a == 0.0f) powerCoreColor = img->Color();
    for (int flash = 0; flash < 2; ++flash) {
        img->SetColor(glm::vec4(1.0f));
        co_await engine::WaitSeconds{0.2};
        // A newer flash owns the bar now.
        if (flashPowerCoreID != id || !img) co_return;
        img->SetColor(powerCoreColor);
        co_await engine::WaitSeconds{0.2};
        if (flashPowerCoreID != id || !img) co_return;
    }
    img->SetColor(powerCoreColor);
}

// ---- Launch ---------------------------------------------------------------------------------

void UIHUBHanger::OnLaunchButton(engine::Object*, int) {
    std::int32_t usable = 0;
    bool wreck = false;
    // Empty squad slots are skipped: they count neither as usable nor as damaged.
    for (std::int32_t i = 0; i < kSquad; ++i) {
        const Korvane::KVUnit* unit = KVUnitManager::GetPlayerUnit(i).get();
        if (!unit) continue;
        if (unit->status > 0.0f)
            ++usable;
        else
            wreck = true;
    }
    // Also reached when the squad holds nothing but wrecks, so at least one mech with a status
    // above zero is needed to go on.
    if (usable == 0) {
        UIPopUp::Show1("You haven't selected any mech.", nullptr, "OK");
        return;
    }
    // Cores are examined only when there is no wreck. With both conditions present, the pop-up
    // warns of the damage alone.
    if (!wreck && KVUnitManager::CheckEquipAllPowerCore()) {
        StartRoutine(_OnConfirmLaunch());
        return;
    }
    const engine::Ref<UIHUBHanger> self(this);
    UIPopUp::Show2(
        wreck ? "You have damaged mech assigned to active squad. Damaged mech will not "
                "be deployed. Proceed anyway?"
              : "You haven't assign all available power core. Proceed anyway?",
        [self] {
            if (UIHUBHanger* h = self.Get()) h->OnConfirmLaunch();
        },
        nullptr, "Confirm", "Cancel");
}

// Gives the pop-up callback a plain function to call; the coroutine has to be started through
// StartRoutine.
void UIHUBHanger::OnConfirmLaunch() {
    StartRoutine(_OnConfirmLaunch());
}

engine::Routine UIHUBHanger::_OnConfirmLaunch() {
    Korvane::AudioManager::PlayBattleStart();
    if (launchingBlockScreen) launchingBlockScreen->SetActive(true);
    // Hidden at once, so that a second press cannot start another launch.
    if (buttonLaunch.rootObj) buttonLaunch.SetActive(false);
    if (lbLaunching) lbLaunching->SetText("Launching");
    co_await engine::WaitSeconds{0.35};
    // Each pass adds a dot and then waits, so the text ends as "Launching..." and the battle
    // starts about 1.55 seconds after the press, counting the first wait.
    for (const double wait : {0.35, 0.35, 0.5}) {
        if (lbLaunching) lbLaunching->SetText(lbLaunching->GetText() + ".");
        co_await engine::WaitSeconds{wait};
    }
    Korvane::MainControl::LaunchBattle(false);
    Hide();
}

}  // namespace Korvane_UI
