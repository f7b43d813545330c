#pragma once

// Plays an encounter the way the player does in the encounter window: a node is opened through
// the window, its pages are read one after another, its choices are listed with their labels
// and whether they can be taken, a choice is picked by its label or the player continues, a
// battle's result is handed back to the director, and the window is closed when no node comes.
// It also plays the quest side of the campaign: the Quest action at a marked star-map object,
// game hours and real seconds on the test clock, and the cutscenes, contract banners and payouts
// that come up meanwhile. Every step is recorded in `steps` so that a failing test shows the
// whole walk.

#include "core/TimeControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "starmap/SMObject.h"
#include "ui/campaign/UIContractBattleEndPopUp.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"

#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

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

    // The next page of the node on show.
    std::string ReadPage() {
        const auto node = Node();
        if (!node) {
            ADD_FAILURE() << "no node is shown";
            return "";
        }
        std::string page = node->GetText();
        steps.push_back("page: " + page);
        return page;
    }
    // Every page left, in order.
    std::vector<std::string> ReadPages() {
        std::vector<std::string> pages;
        while (Node() && !Node()->DoneDisplay()) pages.push_back(ReadPage());
        return pages;
    }

    // The buttons once the pages are done: the choices with their checks, none for a node that
    // only continues.
    std::vector<Choice> Choices() const {
        std::vector<Choice> out;
        const auto node = Node();
        if (!node || !node->DoneDisplay()) return out;
        for (const EChoice& c : node->choiceList) out.push_back({c.text, c.check()});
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

    // Presses the choice with this label (tagged choices also by their text alone); false when
    // it is missing or disabled.
    bool Pick(const std::string& label) {
        const auto node = Node();
        if (!node || !node->DoneDisplay()) {
            ADD_FAILURE() << "no choices are shown";
            return false;
        }
        for (const EChoice& c : node->choiceList) {
            if (c.text != label && Untagged(c.text) != label) continue;
            if (!c.check()) {
                steps.push_back("refused: " + label);
                return false;
            }
            steps.push_back("pick: " + label);
            Next(c.callback());
            return true;
        }
        ADD_FAILURE() << "no choice labelled " << label;
        return false;
    }

    // The continue button: the next page, or the node's continuation once its pages are done.
    void Continue() {
        const auto node = Node();
        if (!node) {
            ADD_FAILURE() << "no node is shown";
            return;
        }
        if (!node->DoneDisplay()) {
            ReadPage();
            return;
        }
        if (!node->choiceList.empty()) {
            ADD_FAILURE() << "the node offers choices, not continue";
            return;
        }
        steps.push_back("continue");
        Next(node->callback());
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

    // The player goes on from a cutscene; the payout summary's continue button.
    void CloseCutscene() {
        steps.push_back("close cutscene");
        Korvane_UI::UICutscene::Close();
        Watch();
    }
    void TakePayout() {
        steps.push_back("payout " + std::to_string(Korvane_UI::UIContractSummary::total));
        Korvane_UI::UIContractSummary::OnContinueButton();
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
        const std::int32_t cutscene =
            Korvane_UI::UICutscene::IsShowing() ? Korvane_UI::UICutscene::cutsceneIdx : -1;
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
        const bool summary = Korvane_UI::UIContractSummary::showing;
        if (summary && !lastSummary_)
            note("summary " + std::to_string(Korvane_UI::UIContractSummary::total));
        lastSummary_ = summary;
    }

    std::int32_t lastCutscene_ = -1;
    bool lastBanner_ = false;
    bool lastSummary_ = false;

    void Next(std::shared_ptr<ENode> next) {
        if (next) {
            steps.push_back("next node");
            Korvane_UI::UIEncounter::Show(std::move(next));
            return;
        }
        steps.push_back("close");
        Korvane_UI::UIEncounter::EndNode();
    }

    std::function<void(float)> advance_;
};

}  // namespace Korvane::testing
