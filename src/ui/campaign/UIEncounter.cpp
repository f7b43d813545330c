/*
 * Runs the encounter window as a loop over nodes. Show prepares the surroundings and hands the
 * node to StartDisplay, whose routine puts up one page and leaves either choices or a continue
 * button behind. A click or the Return key then leads to Continue or to a choice's callback, and
 * the node that returns goes back into StartDisplay; when none returns, _EndNode finishes the
 * encounter and calls Hide. The input handlers act on currentNode, waitToContinue says whether
 * Return counts, and showing is what outside callers are told.
 */
#include "ui/campaign/UIEncounter.h"

#include "core/HUBHangerView.h"
#include "core/KVItem.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RewardItem.h"
#include "core/TimeControl.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "presentation/AudioManager.h"
#include "presentation/ScreenState.h"
#include "save/KVSave.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/hub/UIShop.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane_UI {

engine::Ref<UIEncounter> UIEncounter::instance;

KORVANE_REGISTER_RESET(UIEncounter) {
    UIEncounter::instance = nullptr;
}

namespace {

const char* const kContinue = "<I>- continue -</I>";
const char* const kClose = "<I>close</I>";

// The kind label of a reward row and its colour: cyan for a schematic, warm for an item.
std::string RewardKind(const Korvane::RewardItem& r) {
    switch (r.rewardType) {
        case Korvane::RewardItem::kindMech:
            return r.isSchematic ? "Mech Schematic" : "Mech";
        case Korvane::RewardItem::kindModule:
            return r.isSchematic ? "Module Schematic" : "Mech Module";
        case Korvane::RewardItem::kindWeapon:
            return r.isSchematic ? "Weapon Schematic" : "Mech Weapon";
        default:
            return "";
    }
}

void SetObjectActive(const engine::Ref<engine::Object>& obj, bool on) {
    if (engine::Object* o = obj.Get()) o->SetActive(on);
}

void SetImageShown(const engine::Ref<engine::Image>& img, bool on) {
    if (engine::Image* i = img.Get()) i->GetObject().SetActive(on);
}

}  // namespace

// ---- Life ---------------------------------------------------------------------------------------

void UIEncounter::OnCreate() {
    UIScreen::OnCreate();
    for (UIButton& b : buttonChoiceList) {
        b.Init();
        b.SetCallback(nullptr, nullptr, nullptr, [this](engine::Object* obj, int pointerID) {
            OnChoiceButton(obj, pointerID);
        });
    }
    for (UIButton& r : rewardItemList) r.Init();
    SetObjectActive(labelContinue, false);
    instance = this;
    // Show goes to whichever window is the current instance, so only that window answers the
    // event; with two windows alive the node would otherwise be shown twice.
    Korvane::MainControl::onEncounterE.Add(this, [this](std::shared_ptr<Korvane::ENode> node) {
        if (instance.Get() == this) Show(std::move(node));
    });
    Korvane::ScreenState::SetAnswer(Korvane::ScreenState::Ask::EncounterShowingSM, this,
                                    [] { return IsShowingSM(); });
    Korvane::ScreenState::SetAnswer(Korvane::ScreenState::Ask::EncounterShowing, this,
                                    [] { return IsShowing(); });
}

void UIEncounter::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    // Still closed: a node shown before the first frame keeps the window open.
    if (!showing && thisObj) thisObj->SetActive(false);
}

void UIEncounter::OnUpdate() {
    // Return stands in for a click on the continue button, so the press sound is played here.
    // Continue clears waitToContinue at once, and further presses do nothing until the next page
    // is up.
    if (!waitToContinue || !engine::Input::GetKeyDown(engine::KeyCode::Return)) return;
    Korvane::AudioManager::PlaySound(Korvane::AudioManager::GetPressButtonSound(), glm::vec3(0.0f));
    Continue();
}

// ---- Class-wide ---------------------------------------------------------------------------------

void UIEncounter::Show(std::shared_ptr<Korvane::ENode> node) {
    if (UIEncounter* self = instance.Get()) self->_Show(std::move(node));
}

void UIEncounter::Hide() {
    using Korvane::MainControl;
    UIEncounter* self = instance.Get();
    if (!self) return;
    // A shop the encounter opened (a merchant's, the black market's) stays over the map: the
    // hub and the camera tilt come back when the player leaves the shop.
    const bool shopOpen = UIShop::IsShowing();
    if (!shopOpen) UIMain::SetSMCamTilt(true);
    // During a battle preparation the hangar stays and the time controls stay off.
    if (!MainControl::IsInBattle()) {
        // With a shop open this button is restored but the HUB is not; inside a battle neither is
        // touched.
        UITopPanel::SetFFButtonStatus(true);
        if (!shopOpen) UIMain::OnHUB();
    } else if (!MainControl::IsBattleStarted() && !Korvane::HUBHangerView::IsShowing()) {
        // A page that came over a battle's preparation cleared its launch hangar with the
        // other screens: the hangar comes back, or the battle could never be launched.
        UIMain::ShowLaunchHangar();
    }
    MainControl::ClearStartNewGameFlag();
    UITopPanel::SetOptionButtonStatus(true);
    // The flags drop before _Hide runs, so IsShowing and GetNode already report a closed window.
    // currentNode keeps its last value, which is why GetNode asks showing first.
    self->showing = false;
    self->waitToContinue = false;
    self->_Hide(0.25f);
}

bool UIEncounter::IsShowing() {
    const UIEncounter* self = instance.Get();
    return self && self->showing;
}

bool UIEncounter::IsShowingSM() {
    const UIEncounter* self = instance.Get();
    return self && self->showing && self->thisObj && self->thisObj->ActiveSelf();
}

void UIEncounter::UpdateDisplay(std::shared_ptr<Korvane::ENode> node) {
    // Swaps the node without the opening steps of _Show: the clock, the other screens and showing
    // stay as they are, so GetNode still returns none if the window was closed.
    if (UIEncounter* self = instance.Get(); self && node) self->StartDisplay(std::move(node));
}

std::shared_ptr<Korvane::ENode> UIEncounter::GetNode() {
    const UIEncounter* self = instance.Get();
    return self && self->showing ? self->currentNode : nullptr;
}

void UIEncounter::EndNode() {
    if (UIEncounter* self = instance.Get()) self->_EndNode();
}

// ---- Showing a node -----------------------------------------------------------------------------

void UIEncounter::_Show(std::shared_ptr<Korvane::ENode> node) {
    if (!node) return;
    showing = true;
    UIMain::SetSMCamTilt(false);
    // Clearing comes before UIScreen::_Show, so the sweep cannot take down the window being
    // opened.
    UIMain::ClearAllScreen();
    Korvane::TimeControl::PauseGame();
    // Both buttons stay off until Hide gives them back, the FF button only outside a battle.
    UITopPanel::SetFFButtonStatus(false);
    UITopPanel::SetOptionButtonStatus(false);
    UIScreen::_Show();
    StartDisplay(std::move(node));
}

void UIEncounter::StartDisplay(std::shared_ptr<Korvane::ENode> node) {
    // One page at a time: a node shown while another page still types replaces it, so the
    // earlier page cannot put its buttons up afterwards.
    display_.Stop();
    display_ = StartRoutine(_UpdateDisplay(std::move(node)));
}

engine::Routine UIEncounter::_UpdateDisplay(std::shared_ptr<Korvane::ENode> node) {
    // Each run shows one page. Continue starts the routine again on the same node until
    // DoneDisplay reports the end, so that question is asked only after GetText has supplied the
    // page. A node with three pages and two choices thus gets the continue button twice and its
    // choices on the third run.
    currentNode = node;
    SetImageShown(iconL, false);
    SetImageShown(iconR, false);
    if (node->icon) {
        const engine::Ref<engine::Image>& side = node->iconPos == 0 ? iconL : iconR;
        if (engine::Image* img = side.Get()) {
            img->SetSprite(node->icon);
            img->GetObject().SetActive(true);
        }
    }
    // Cleared before typing, so rewards and buttons of the page before do not stand beside the new
    // text.
    HideDisplayReward();
    for (UIButton& b : buttonChoiceList) b.SetActive(false);

    if (engine::Text* title = labelTitle.Get()) {
        title->SetText(node->titleText + "\n");
        title->SetEnabled(node->showTitle);
    }
    // A titled node (a bulletin) reads at once; other pages are typed, and the buttons stay
    // hidden meanwhile, so the player cannot start a second page while one types.
    if (!node->showTitle) {
        co_await UI::RollingText(labelContent.Get(), node->GetText(), 0.0f, true, 0.01f);
    } else {
        const std::string page = node->GetText();
        if (engine::Text* content = labelContent.Get()) content->SetText(page);
    }

    const bool choicesShown = node->DoneDisplay() && !node->choiceList.empty();
    if (choicesShown)
        ShowChoices(*node);
    else
        ShowContinue();
    // Comes after ShowContinue, which has just written the continue text on this button.
    if (node->showTitle && !buttonChoiceList.empty() && buttonChoiceList[0].label)
        buttonChoiceList[0].label->SetText(kClose);
    // Raised only now that the page is out and its button stands ready. With choices on show it
    // stays off, since the Return key could not tell which one is meant.
    waitToContinue = !choicesShown;

    if (node->showReward && node->DoneDisplay())
        UpdateDisplayReward();
    else
        HideDisplayReward();
    co_await engine::NextFrame{};
}

void UIEncounter::ShowChoices(const Korvane::ENode& node) {
    // A node with more choices than buttons shows as many as there are buttons.
    for (std::size_t i = 0; i < buttonChoiceList.size(); ++i) {
        UIButton& b = buttonChoiceList[i];
        // Leftover buttons are hidden: five buttons and three choices hide buttons 3 and 4.
        if (i >= node.choiceList.size()) {
            b.SetActive(false);
            continue;
        }
        const Korvane::EChoice& choice = node.choiceList[i];
        if (b.label) b.label->SetText(choice.text);
        b.SetActive(true);
        // A choice without a check is open to the player. One that fails its check stays readable
        // but grey, and OnChoiceButton relies on the non-interactable button to refuse it.
        const bool ok = !choice.check || choice.check();
        if (b.label) b.label->SetColor(ok ? colorAvailable : colorUnavailable);
        if (b.imgRoot) b.imgRoot->SetColor(ok ? glm::vec4(1.0f) : colorUnavailable);
        if (b.button) b.button->SetInteractable(ok);
    }
}

void UIEncounter::ShowContinue() {
    // Button 0 is reused as the continue button, so only the rest are hidden. With no buttons at
    // all, the Return key is the one way left to go on.
    for (std::size_t i = 1; i < buttonChoiceList.size(); ++i) buttonChoiceList[i].SetActive(false);
    if (buttonChoiceList.empty()) return;
    UIButton& b = buttonChoiceList[0];
    if (b.label) {
        b.label->SetText(kContinue);
        b.label->SetColor(colorAvailable);
    }
    // The button may have shown a disabled choice before.
    if (b.imgRoot) b.imgRoot->SetColor(glm::vec4(1.0f));
    if (b.button) b.button->SetInteractable(true);
    b.SetActive(true);
}

// ---- Rewards ------------------------------------------------------------------------------------

void UIEncounter::UpdateDisplayReward() {
    const std::vector<Korvane::RewardItem>& rewards = Korvane::RewardGenerator::GetRewardItemList();
    // Rows are matched to rewards by position. Spare rows are hidden, and rewards past the last
    // row are not listed: four rewards on three rows show the first three.
    for (std::size_t i = 0; i < rewardItemList.size(); ++i) {
        UIButton& row = rewardItemList[i];
        if (i >= rewards.size()) {
            row.SetActive(false);
            continue;
        }
        const Korvane::RewardItem& r = rewards[i];
        if (r.item) {
            // An item without a picture shows no blank square.
            if (row.imgIcon) {
                row.imgIcon->SetSprite(r.item->GetIcon());
                row.imgIcon->SetEnabled(row.imgIcon->GetSprite() != nullptr);
            }
            if (row.label) row.label->SetText(r.item->GetName());
        }
        if (row.labelAlt) {
            row.labelAlt->SetText(RewardKind(r));
            row.labelAlt->SetColor(r.isSchematic
                                       ? glm::vec4(100.0f / 255.0f, 1.0f, 1.0f, 1.0f)
                                       : glm::vec4(1.0f, 225.0f / 255.0f, 150.0f / 255.0f, 1.0f));
        }
        // Every other row carries the highlight, the first among them.
        if (row.imgHighlight) row.imgHighlight->SetEnabled(i % 2 == 0);
        row.SetActive(true);
    }
    // An empty reward list keeps the whole panel away, not only its rows.
    SetObjectActive(rewardObj, !rewards.empty());
}

void UIEncounter::HideDisplayReward() {
    SetObjectActive(rewardObj, false);
}

// ---- The player's input -------------------------------------------------------------------------

void UIEncounter::Continue() {
    waitToContinue = false;
    // The local copy keeps the node, and with it the callback being run, alive if the callback
    // puts another node into currentNode.
    const std::shared_ptr<Korvane::ENode> node = currentNode;
    if (!node) return;
    if (!node->DoneDisplay()) {
        StartDisplay(node);
        return;
    }
    std::shared_ptr<Korvane::ENode> next = node->callback ? node->callback() : nullptr;
    if (!next) {
        _EndNode();
        return;
    }
    StartDisplay(std::move(next));
}

void UIEncounter::OnChoiceButton(engine::Object* butObj, int /*pointerID*/) {
    std::size_t idx = 0;
    for (std::size_t i = 0; i < buttonChoiceList.size(); ++i)
        if (buttonChoiceList[i].rootObj.Get() == butObj) idx = i;
    if (idx >= buttonChoiceList.size()) return;
    const UIButton& b = buttonChoiceList[idx];
    if (!b.button || !b.button->Interactable()) return;
    const std::shared_ptr<Korvane::ENode> node = currentNode;
    if (!node) return;
    // The exact opposite of choicesShown in _UpdateDisplay: whenever button 0 stands for
    // continuing, a click takes the same path as the Return key.
    if (!node->DoneDisplay() || node->choiceList.empty()) {
        Continue();
        return;
    }
    if (idx >= node->choiceList.size()) return;
    // A reference into the node's list, valid through the callback because node is held here.
    const Korvane::EChoice& choice = node->choiceList[idx];
    std::shared_ptr<Korvane::ENode> next = choice.callback ? choice.callback() : nullptr;
    if (next)
        StartDisplay(std::move(next));
    else
        _EndNode();
}

// ---- The end of an encounter --------------------------------------------------------------------

void UIEncounter::_EndNode() {
    using Korvane::MainControl;
    const std::shared_ptr<Korvane::ENode> last = currentNode;
    // Decides, with isQuest, what is recorded. In battle neither the booking nor the save happens;
    // after a quest node outside battle only the save does; otherwise both do.
    const bool inBattle = MainControl::IsInBattle();
    const bool isQuest = last && last->isQuest;
    // The warning stops nothing: the encounter is still booked as ended below.
    if (!inBattle && !isQuest && !(last && last->encEndNode))
        engine::Log::Warning(
            "Encounter just ended? node is not a quest, end encounter or start battle");
    if (!isQuest && !inBattle) {
        Korvane::EncManager::EndEncounter();
        engine::Log::Info(" - EncManager.EndEncounter()");
    }
    // Saving follows EndEncounter so that the save holds the finished encounter, not the open one.
    if (!inBattle) Korvane::KVSave::Save();
    Hide();
}

}  // namespace Korvane_UI
