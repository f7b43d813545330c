/*
 * Builds the hangar's mech models from the roster, switches the view on and off, and handles bay
 * presses and paid unlocks. slotTList, slotList and objectList run in parallel by roster slot, so
 * an absent anchor, bay or model is kept as an empty entry. Creation makes the bays, start sets
 * the lock state of bays 3 and 4, and Show rebuilds the models and turns on the cameras.
 * UnlockSlot only raises a question; the purchase itself happens in ConfirmUnlockSlot.
 */
#include "core/HUBHangerView.h"

#include "core/HUBMechPreview.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MechSlot.h"
#include "core/RscControl.h"
#include "presentation/AudioManager.h"
#include "presentation/ColorManager.h"
#include "presentation/ScreenState.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Korvane {

engine::Ref<HUBHangerView> HUBHangerView::instance;

engine::Event<const std::string&, std::function<void()>, std::function<void()>, const std::string&,
              const std::string&>
    HUBHangerView::onConfirmE;

engine::Event<std::int32_t> HUBHangerView::onSlotUnlockedE;

// The static events and the instance reference outlive a single view, so they are emptied here;
// subscribers have to register again afterwards.
KORVANE_REGISTER_RESET(HUBHangerView) {
    HUBHangerView::onConfirmE.Clear();
    HUBHangerView::onSlotUnlockedE.Clear();
    HUBHangerView::instance = nullptr;
}

namespace {

constexpr float kModelScale = 2.5f;
constexpr float kModelYaw = -155.0f;

bool Listed(const std::vector<std::int32_t>& list, std::int32_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

void HUBHangerView::OnCreate() {
    instance = this;
    for (std::size_t i = 0; i < slotTList.size(); ++i) {
        engine::Transform* anchor = slotTList[i].Get();
        if (!anchor) {
            // The empty entry keeps slotList[i] on the same bay as slotTList[i]; skipping it would
            // shift each later bay down by one.
            slotList.emplace_back();
            continue;
        }
        MechSlot& slot = anchor->GetObject().AddComponent<MechSlot>();
        slot.Init(static_cast<std::int32_t>(i), this);
        slotList.emplace_back(&slot);
    }
    SetCameras(false);
}

void HUBHangerView::OnStart() {
    // One copy of the list drives both steps, so bay 3 or 4, where it exists, is either set to
    // locked here or unlocked by _UnlockSlotLoad, not both.
    const std::vector<std::int32_t> locked = KVUnitManager::GetLockedSlot();
    for (std::int32_t bay : {3, 4})
        if (Listed(locked, bay))
            if (MechSlot* s = Slot(bay)) s->SetToLock();
    _UnlockSlotLoad(locked);
    // Until the hub shows it the hangar stays dark: its light is a directional one and would
    // otherwise shine on the star map and into every battle, and cast their shadows.
    if (!showing) GetObject().SetActive(false);
}

void HUBHangerView::SetCameras(bool on) {
    for (engine::Camera* c : {cam.Get(), camScreen.Get()})
        if (c) c->SetEnabled(on);
}

// Gives null both for an index outside the list, such as the -1 that means no selection, and for a
// bay without an anchor, so callers need only test the result.
MechSlot* HUBHangerView::Slot(std::int32_t idx) const {
    if (idx < 0 || idx >= static_cast<std::int32_t>(slotList.size())) return nullptr;
    return slotList[static_cast<std::size_t>(idx)].Get();
}

// ---- Shown and hidden ----------------------------------------------------------------------

void HUBHangerView::Show() {
    HUBHangerView* self = instance.Get();
    // A repeated call while showing returns before the rebuild. Otherwise the models are rebuilt
    // before the hangar is activated, which picks up roster changes made while it was hidden.
    if (!self || self->showing) return;
    self->showing = true;
    self->_UpdateDisplay();
    self->SetCameras(true);
    self->GetObject().SetActive(true);
}

void HUBHangerView::Hide() {
    HUBHangerView* self = instance.Get();
    if (!self || !self->showing) return;
    // Clearing the flag lets the next Show pass its guard; the models stay in objectList until the
    // next rebuild.
    self->showing = false;
    self->SetCameras(false);
    self->GetObject().SetActive(false);
}

bool HUBHangerView::IsShowing() {
    const HUBHangerView* self = instance.Get();
    return self && self->showing;
}

engine::Camera* HUBHangerView::GetCamera() {
    const HUBHangerView* self = instance.Get();
    return self ? self->cam.Get() : nullptr;
}

engine::Transform* HUBHangerView::GetSlotT(std::int32_t idx) {
    const HUBHangerView* self = instance.Get();
    if (!self || idx < 0 || idx >= static_cast<std::int32_t>(self->slotTList.size()))
        return nullptr;
    return self->slotTList[static_cast<std::size_t>(idx)].Get();
}

// ---- Models --------------------------------------------------------------------------------

void HUBHangerView::UpdateDisplay() {
    if (HUBHangerView* self = instance.Get()) self->_UpdateDisplay();
}

void HUBHangerView::_UpdateDisplay() {
    // The old models are destroyed before the list is cleared, since the list holds the references
    // through which they are found.
    for (const auto& model : objectList)
        if (Unit* u = model.Get()) engine::Object::Destroy(&u->GetObject());
    objectList.clear();
    const KVUnitManager::UnitList& roster = KVUnitManager::GetPlayerUnitList();
    for (std::size_t i = 0; i < slotTList.size(); ++i) {
        // The roster may be shorter than the row of anchors or hold a null: with five anchors and
        // three mechs, i = 3 and i = 4 give no mech and so an empty entry.
        const KVUnitManager::UnitPtr mech = i < roster.size() ? roster[i] : nullptr;
        const Unit* tmpl = mech ? mech->unitTemplate.Get() : nullptr;
        const engine::Transform* anchor = slotTList[i].Get();
        if (!tmpl || !anchor) {
            objectList.emplace_back();
            continue;
        }
        // The copy becomes a child of the hangar rather than of the anchor, so its position is
        // taken from the anchor explicitly.
        engine::Object& model = engine::Object::Instantiate(tmpl->GetObject(), &GetTransform());
        model.GetTransform().SetPosition(anchor->Position());
        model.GetTransform().SetLocalScale(glm::vec3(kModelScale));
        model.GetTransform().SetRotation(
            glm::angleAxis(glm::radians(kModelYaw), glm::vec3(0, 1, 0)));
        model.SetActive(true);
        Unit* unit = model.GetComponent<Unit>();
        // Added even when the copy has no Unit, since the loop must append exactly one entry per
        // anchor.
        objectList.emplace_back(unit);
        if (unit) unit->SetKVUnit(mech, static_cast<std::int32_t>(i), false);
    }
}

void HUBHangerView::UpdateUnitColor() {
    if (HUBHangerView* self = instance.Get()) self->_UpdateUnitColor();
}

void HUBHangerView::_UpdateUnitColor() {
    for (const auto& model : objectList) {
        Unit* unit = model.Get();
        // kvUnit is a weak pointer: a model whose mech no longer exists locks to null and keeps
        // its present paint.
        const auto mech = unit ? unit->kvUnit.lock() : nullptr;
        if (mech) HUBMechPreview::PaintModel(*unit, *mech);
    }
    // The preview is repainted with the mech it already shows, so a colour change reaches both
    // places in one call.
    if (HUBMechPreview* preview = HUBMechPreview::instance.Get())
        if (const Unit* u = preview->previewObj.Get())
            if (const auto mech = u->kvUnit.lock()) HUBMechPreview::UpdateUnitColor(mech);
}

// ---- Bays ----------------------------------------------------------------------------------

void HUBHangerView::UnlockSlotLoad(const std::vector<std::int32_t>& locked) {
    if (HUBHangerView* self = instance.Get()) self->_UnlockSlotLoad(locked);
}

void HUBHangerView::_UnlockSlotLoad(const std::vector<std::int32_t>& locked) {
    for (std::int32_t bay : {3, 4}) {
        // A list of {4} unlocks bay 3 and leaves bay 4 alone; an empty list unlocks both.
        if (Listed(locked, bay)) continue;
        if (MechSlot* s = Slot(bay))
            if (engine::Transform* marker = s->Unlock()) squadHighlightTList.emplace_back(marker);
    }
}

void HUBHangerView::OnCursorDownSlot(std::int32_t slotIndex) {
    if (HUBHangerView* self = instance.Get()) self->_OnCursorDownSlot(slotIndex);
}

// A two-press state machine on selectedIndex, where -1 means nothing is selected. Pressing 0 and
// then 2 selects bay 0 and then swaps the two; pressing 0 twice selects it and clears it again.
void HUBHangerView::_OnCursorDownSlot(std::int32_t slotIndex) {
    if (ScreenState::Is(ScreenState::Ask::MechViewOn)) return;
    MechSlot* pressed = Slot(slotIndex);
    if (!pressed) return;
    if (selectedIndex == -1) {
        selectedIndex = slotIndex;
        pressed->Select(true);
        AudioManager::PlayHoverButton();
        return;
    }
    MechSlot* selected = Slot(selectedIndex);
    if (selectedIndex == slotIndex) {
        pressed->Select(false);
        selectedIndex = -1;
        AudioManager::PlayHoverButton();
        return;
    }
    engine::Log::Info("swap");
    const KVUnitManager::UnitList& roster = KVUnitManager::GetPlayerUnitList();
    // A null roster place and one past the end count the same. One mech among the two bays is
    // enough for a swap, so a mech can move to an empty bay; two empty bays only drop the
    // selection.
    auto holds = [&roster](std::int32_t i) {
        return i >= 0 && i < static_cast<std::int32_t>(roster.size()) &&
               roster[static_cast<std::size_t>(i)];
    };
    if (holds(selectedIndex) || holds(slotIndex)) {
        const auto a = static_cast<std::size_t>(selectedIndex);
        const auto b = static_cast<std::size_t>(slotIndex);
        if (a < objectList.size() && b < objectList.size()) {
            // The models are moved, not rebuilt. Each goes to the other's anchor, then the entries
            // change places, so objectList[i] still names the model on bay i. With a = 0 and b =
            // 2, the model from bay 2 moves to anchor 0 and becomes entry 0.
            if (Unit* m = objectList[b].Get())
                m->GetTransform().SetPosition(slotTList[a]->Position());
            if (Unit* m = objectList[a].Get())
                m->GetTransform().SetPosition(slotTList[b]->Position());
            std::swap(objectList[a], objectList[b]);
        }
        KVUnitManager::SwapUnit(selectedIndex, slotIndex);
        AudioManager::PlaySwapSquad();
    } else {
        AudioManager::PlayHoverButton();
    }
    if (selected) selected->Select(false);
    selectedIndex = -1;
}

void HUBHangerView::UnlockSlot(std::int32_t index) {
    HUBHangerView* self = instance.Get();
    if (!self) return;
    AudioManager::PlayPressButton();
    // The confirm callback takes no arguments, so the bay number waits here until
    // _ConfirmUnlockSlot reads it.
    self->currentUnlockIndex = index;
    onConfirmE.Raise(
        "Unlock slot for " + std::to_string(GetUnlockCost()) + " parts?",
        [] { ConfirmUnlockSlot(); }, nullptr, "Confirm", "Cancel");
}

std::int32_t HUBHangerView::GetUnlockCost() {
    return KVUnitManager::GetUnlockSlotCost();
}

// Looks the view up again at the moment of confirmation, so an answer given after the view is gone
// does nothing.
void HUBHangerView::ConfirmUnlockSlot() {
    if (HUBHangerView* self = instance.Get()) self->_ConfirmUnlockSlot();
}

void HUBHangerView::_ConfirmUnlockSlot() {
    MechSlot* slot = Slot(currentUnlockIndex);
    // Checked again at confirmation: a bay that is no longer locked returns before anything is
    // spent on it.
    if (!slot || !slot->locked) return;
    // Payment comes first; when SpendRsc returns false, the bay stays locked and no event is
    // raised.
    if (!RscControl::SpendRsc(0, GetUnlockCost(), true)) return;
    if (engine::Transform* marker = slot->Unlock()) squadHighlightTList.emplace_back(marker);
    KVUnitManager::UnlockSquadSlot(currentUnlockIndex);
    onSlotUnlockedE.Raise(currentUnlockIndex);
    engine::Log::Info("unlocking  " + std::to_string(currentUnlockIndex));
    AudioManager::PlayOnUpgrade();
}

void HUBHangerView::OnUpdate() {
    const auto t = static_cast<float>(engine::Time::TimeSinceStart());
    for (std::size_t i = 0; i < squadHighlightTList.size(); ++i) {
        engine::Transform* marker = squadHighlightTList[i].Get();
        if (!marker) continue;
        // The sine moves the scale between 1.125 and 1.175 around the steady 1.15. All markers
        // share t, so they pulse in step.
        const float s = static_cast<std::int32_t>(i) == selectedIndex
                            ? 1.15f
                            : 1.15f - 0.025f * std::sin(4.5f * t);
        marker->SetLocalScale(glm::vec3(s));
    }
}

}  // namespace Korvane
