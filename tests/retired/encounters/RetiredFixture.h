#pragma once

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/RscControl.h"
#include "encounters/ENode.h"
#include "encounters/Encounter.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "ui/campaign/UIEncounter.h"

#include "encounters/ContentFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// A retired script built by the test, as no registry builds one, and played through the
// encounter window of the real game scene with the dialogue walker. A battle it announces is
// not started; its result is reported back to the script as a finished battle would.
class RetiredTest : public ContentTest {
protected:
    // The script, kept alive for the pages that call back into it.
    template <class T>
    std::shared_ptr<T> Make(std::int32_t id = 900) {
        auto enc = std::make_shared<T>(id);
        kept_.push_back(enc);
        return enc;
    }

    // Its first page on show.
    void Play(Encounter& enc) { walker.Open(enc.GetFirstNode("")); }
    // A battle the script started reports back with the continuation id.
    void Report(Encounter& enc, std::int32_t callbackID) {
        walker.Open(enc.BattleCallback(callbackID));
    }
    // The node on show, its pages read.
    std::vector<std::string> Pages() { return walker.ReadPages(); }
    // Every page of the nodes that follow one another without choices, to the encounter's end.
    std::vector<std::string> PagesToTheEnd() {
        std::vector<std::string> pages;
        for (int step = 0; step < 10 && walker.IsOpen(); ++step) {
            for (const auto& p : walker.ReadPages()) pages.push_back(p);
            if (!walker.Choices().empty()) break;
            walker.Continue();
        }
        return pages;
    }
    std::shared_ptr<engine::Sprite> Icon() const {
        const auto node = walker.Node();
        return node ? node->icon : nullptr;
    }
    std::int32_t IconPos() const {
        const auto node = walker.Node();
        return node ? node->iconPos : -1;
    }

    static void Stock(int credits, int parts, int supplies) {
        RscControl::ResetValue(credits, parts, supplies);
    }
    static bool InCrew(const std::shared_ptr<KVCrew>& member) {
        for (const auto& c : KVCrewManager::GetCrewList())
            if (c == member) return true;
        return false;
    }

    // The sector once it is built, with the new campaign's briefing put away.
    void SectorBuilt() {
        RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f);
        if (RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, 0.02f))
            Korvane_UI::UIEncounter::Hide();
        RunFor(0.3f, 0.02f);
    }

private:
    std::vector<std::shared_ptr<Encounter>> kept_;
};

}  // namespace Korvane
