#pragma once

// Plays an encounter the way the player does in the encounter window: a node is opened through
// the window, its pages are read one after another as the window types them (the continue
// button brings the next), its choices are read off the window's buttons with their labels and
// whether they can be clicked, a choice is clicked by its label or the player continues, a
// battle's result is handed back to the director, and the window closes itself when no node
// comes. It also plays the quest side of the campaign: the Quest action at a marked star-map
// object, game hours and real seconds on the test clock, and the cutscenes (closed with a key
// press once their hint shows), contract banners and payouts that come up meanwhile. Every step
// is recorded in `steps` so that a failing test shows the whole walk.
//
// The window hands out a node's first page as it opens; the walker counts a page as read once
// a test has asked for it, so a test reads every page before it sees the choices.

#include "core/TimeControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "starmap/SMObject.h"
#include "ui/campaign/UIContractBattleEndPopUp.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/framework/UI.h"

#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvane::testing {

class DialogueWalker {
public:
    struct Choice {
        std::string label;
        bool enabled;
    };

    // `advance` lets game time pass (seconds), for nodes the director opens after its cue.
    explicit DialogueWalker(std::function<void(float)> advance) : advance_(std::move(advance)) {}

    // Opens the window on a node.
    void Open(std::shared_ptr<ENode> node) {
        steps.push_back(node ? "open" : "open nothing");
        Korvane_UI::UIEncounter::Show(std::move(node));
    }
    std::shared_ptr<ENode> Node() const { return Korvane_UI::UIEncounter::GetNode(); }
    bool IsOpen() const { return Korvane_UI::UIEncounter::IsShowing(); }
    // The window is put away without ending its encounter.
    void PutAway() {
        steps.push_back("put away");
        Korvane_UI::UIEncounter::Hide();
    }

    // Whether the window shows a page the test has not read yet.
    bool Unread() const {
        const auto node = Node();
        return node && node->textIdx > 0 &&
               !(readNode_.lock() == node && readIdx_ == node->textIdx);
    }

    // The next page of the node on show: the one the window shows now if it is unread, else
    // the one the continue button brings.
    std::string ReadPage() {
        const auto node = Node();
        if (!node) {
            ADD_FAILURE() << "no node is shown";
            return "";
        }
        std::string page;
        if (!Unread() && !node->DoneDisplay()) PressButton(0);
        if (Unread()) {
            page = node->mainText[static_cast<std::size_t>(node->textIdx - 1)];
            readNode_ = node;
            readIdx_ = node->textIdx;
            CheckLabel(*node, page);
        }
        steps.push_back("page: " + page);
        return page;
    }
    // Every page left, in order.
    std::vector<std::string> ReadPages() {
        std::vector<std::string> pages;
        while (Node() && (Unread() || !Node()->DoneDisplay())) pages.push_back(ReadPage());
        return pages;
    }

    // The window's choice buttons once the pages are read: their labels and whether they can
    // be clicked; none for a node that only continues.
    std::vector<Choice> Choices() const {
        std::vector<Choice> out;
        const auto node = Node();
        const Korvane_UI::UIEncounter* w = Korvane_UI::UIEncounter::instance.Get();
        if (!node || !w || Unread() || !node->DoneDisplay() || node->choiceList.empty()) return out;
        const std::size_t shown = std::min(node->choiceList.size(), w->buttonChoiceList.size());
        for (std::size_t i = 0; i < shown; ++i) {
            const Korvane_UI::UIButton& b = w->buttonChoiceList[i];
            // Clickable as the window showed it, and still so by the check now (a test may
            // change the stock while the page is up).
            const EChoice& c = node->choiceList[i];
            out.push_back({b.label ? b.label->GetText() : "",
                           b.button && b.button->Interactable() && b.rootObj &&
                               b.rootObj->ActiveSelf() && (!c.check || c.check())});
        }
        return out;
    }

    // The label a choice shows: a cost or department tag ("<B>[10-parts]</B> ") before the
    // text, or the text alone.
    static std::string Untagged(const std::string& label) {
        const std::string close = "]</B> ";
        const auto at = label.rfind(close);
        return label.rfind("<B>[", 0) == 0 && at != std::string::npos
                   ? label.substr(at + close.size())
                   : label;
    }
    // The tag of a choice's label without its markup ("10-parts", "Engineering"), or empty.
    std::string TagOf(const std::string& text) const {
        const auto node = Node();
        if (!node) return "";
        for (const EChoice& c : node->choiceList) {
            if (Untagged(c.text) != text || c.text == text) continue;
            return c.text.substr(4, c.text.find(']') - 4);
        }
        return "";
    }
    // Whether the choice with this text (tag or not) can be taken.
    bool Enabled(const std::string& text) const {
        for (const Choice& c : Choices())
            if (Untagged(c.label) == text) return c.enabled;
        ADD_FAILURE() << "no choice " << text;
        return false;
    }
    // The choices' texts without their tags.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const Choice& c : Choices()) out.push_back(Untagged(c.label));
        return out;
    }

    // Clicks the choice with this label (tagged choices also by their text alone); false when
    // it is missing or its button cannot be clicked.
    bool Pick(const std::string& label) {
        const auto choices = Choices();
        if (choices.empty()) {
            ADD_FAILURE() << "no choices are shown";
            return false;
        }
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i].label != label && Untagged(choices[i].label) != label) continue;
            if (!choices[i].enabled) {
                steps.push_back("refused: " + label);
                PressButton(i);  // the window ignores it
                return false;
            }
            steps.push_back("pick: " + label);
            PressButton(i);
            steps.push_back(IsOpen() ? "next node" : "close");
            return true;
        }
        ADD_FAILURE() << "no choice labelled " << label;
        return false;
    }

    // One step as the campaign players play a dialogue: the next page, then `draw(n)`'s pick
    // among the n enabled choices, or continue; a node with no choice that can be taken is
    // closed, as the player would leave it. A long campaign keeps no transcript. True when a
    // choice was picked.
    bool PlaySeeded(const std::function<std::size_t(std::size_t)>& draw) {
        const auto node = Node();
        if (!node) return false;
        if (!node->DoneDisplay()) {
            ReadPage();
            return false;
        }
        const auto choices = Choices();
        if (choices.empty()) {
            Continue();
            return false;
        }
        std::vector<std::size_t> enabled;
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (choices[i].enabled) enabled.push_back(i);
        if (enabled.empty()) {
            Korvane_UI::UIEncounter::EndNode();
            return false;
        }
        Pick(choices[enabled[draw(enabled.size())]].label);
        steps.clear();
        return true;
    }

    // The continue button: the next page, or the node's continuation once its pages are done.
    void Continue() {
        const auto node = Node();
        if (!node) {
            ADD_FAILURE() << "no node is shown";
            return;
        }
        if (Unread() || !node->DoneDisplay()) {
            ReadPage();
            return;
        }
        if (!node->choiceList.empty()) {
            ADD_FAILURE() << "the node offers choices, not continue";
            return;
        }
        steps.push_back("continue");
        PressButton(0);
        steps.push_back(IsOpen() ? "next node" : "close");
    }

    // A battle ended with this continuation id; the node the director opens shows after its
    // cue. True when a node came.
    bool FeedBattleResult(std::int32_t callbackID) {
        const bool opened = EncManager::BattleCallback(callbackID);
        steps.push_back("battle result " + std::to_string(callbackID) +
                        (opened ? ": continues" : ": ends"));
        if (opened) advance_(0.6f);
        return opened;
    }

    // The star-map bar's Quest action at a map object; the page it opens shows after its cue.
    // False when the object carries no quest encounter.
    bool QuestAction(SMObject& obj) {
        const bool launched = obj.LaunchQuest();
        steps.push_back(launched ? "quest action" : "quest action: nothing");
        if (launched) PassSeconds(0.6f);
        return launched;
    }

    // Real seconds with the clock as it is, frame by frame, noting what comes up.
    void PassSeconds(float seconds, float frame = 0.02f) {
        for (float t = 0.0f; t < seconds; t += frame) {
            advance_(frame);
            Watch();
        }
    }
    // Game hours of running clock; the clock is started again whenever a screen paused it.
    void PassHours(float hours, float frame = 0.02f) {
        steps.push_back("pass " + std::to_string(hours) + " h");
        const float seconds = hours * 120.0f * TimeControl::stepDuration;
        for (float t = 0.0f; t < seconds; t += frame) {
            if (TimeControl::IsPaused()) TimeControl::ResumeGame();
            advance_(frame);
            Watch();
        }
    }

    // The player goes on through the cutscene's pages: a key press each time its continue
    // hint shows, until the screen closes or the queued cutscene comes up. The payout
    // summary's continue button.
    void CloseCutscene() {
        steps.push_back("close cutscene");
        const Korvane_UI::UICutscene* c = Korvane_UI::UICutscene::instance.Get();
        const std::int32_t idx = Korvane_UI::UICutscene::GetShownIdx();
        const auto hint = [c] { return c->labelContinue && c->labelContinue->ActiveSelf(); };
        for (int page = 0; c && c->showing && page < 4; ++page) {
            for (float t = 0.0f; c->showing && !hint() && t < 20.0f; t += 0.02f) advance_(0.02f);
            if (!c->showing) break;
            engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::C, true));
            advance_(0.02f);
            engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::C, false));
            advance_(0.02f);
            // A further page types and shows its hint; a queued cutscene fades in.
            for (float t = 0.0f; c->showing && !hint() && t < 2.0f; t += 0.02f) {
                if (Korvane_UI::UICutscene::GetShownIdx() != idx) break;
                advance_(0.02f);
            }
            if (Korvane_UI::UICutscene::GetShownIdx() != idx) break;
        }
        Watch();
    }
    void TakePayout() {
        Korvane_UI::UIContractSummary* summary = Korvane_UI::UIContractSummary::instance.Get();
        if (!summary) {
            ADD_FAILURE() << "the scene has no payout summary";
            return;
        }
        steps.push_back("payout " + std::to_string(summary->totalCreditGain));
        summary->OnContinueButton(nullptr, -1);
        Watch();
    }

    // What came up, in order: "cutscene N", "banner <title>", "summary <total>".
    std::vector<std::string> shown;

    std::vector<std::string> steps;

private:
    void Watch() {
        const auto note = [this](const std::string& what) {
            shown.push_back(what);
            steps.push_back("shown: " + what);
        };
        const std::int32_t cutscene = Korvane_UI::UICutscene::GetShownIdx();
        if (cutscene >= 0 && cutscene != lastCutscene_)
            note("cutscene " + std::to_string(cutscene));
        lastCutscene_ = cutscene;
        const Korvane_UI::UIContractBattleEndPopUp* popUp =
            Korvane_UI::UIContractBattleEndPopUp::instance.Get();
        // Up once it has faded in from transparent.
        const bool banner = popUp && popUp->GetObject().ActiveSelf() &&
                            popUp->canvasGroup->Alpha() > 0.0f && !popUp->textList.empty();
        if (banner && !lastBanner_) note("banner " + popUp->textList[0]->GetText());
        lastBanner_ = banner;
        const bool summary = Korvane_UI::UIContractSummary::IsShowing();
        if (summary && !lastSummary_)
            note("summary " +
                 std::to_string(Korvane_UI::UIContractSummary::instance->totalCreditGain));
        lastSummary_ = summary;
    }

    std::int32_t lastCutscene_ = -1;
    bool lastBanner_ = false;
    bool lastSummary_ = false;

    // Lets go of the window's choice button i, as the pointer does.
    static void PressButton(std::size_t i) {
        Korvane_UI::UIEncounter* w = Korvane_UI::UIEncounter::instance.Get();
        if (!w) return;
        if (i < w->buttonChoiceList.size())
            w->OnChoiceButton(w->buttonChoiceList[i].rootObj.Get(), 0);
        else
            w->Continue();
    }

    // The window's content label holds the page as the typewriter leaves it.
    static void CheckLabel(const ENode& node, const std::string& page) {
        const Korvane_UI::UIEncounter* w = Korvane_UI::UIEncounter::instance.Get();
        if (!w || !w->labelContent || Korvane_UI::UI::rollingText) return;
        const std::string shown = w->labelContent->GetText();
        const std::string expected = node.showTitle ? page : Korvane_UI::UI::ResolveChunks(page);
        EXPECT_EQ(shown, expected) << "the window shows the page it handed out";
    }

    std::weak_ptr<ENode> readNode_;
    std::int32_t readIdx_ = 0;

    std::function<void(float)> advance_;
};

}  // namespace Korvane::testing
