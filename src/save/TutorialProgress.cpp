/*
 * Keeps the seen flags of the tutorial pages in memory and mirrors them in the settings store. One
 * table pairs each flag's address with its key, and reading, writing, clearing and marking all
 * walk it. Load fills the flags once; after that memory is the working copy, and MarkSeen writes a
 * single flag through.
 */
#include "save/TutorialProgress.h"

#include "save/KVSave.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Settings.h"

#include <array>
#include <utility>

namespace Korvane {

bool TutorialProgress::showTutorial = true;
bool TutorialProgress::loaded = false;
bool TutorialProgress::showFirst = false;
bool TutorialProgress::showResource = false;
bool TutorialProgress::showStarmap = false;
bool TutorialProgress::showTimeControl = false;
bool TutorialProgress::showHub = false;
bool TutorialProgress::showHanger = false;
bool TutorialProgress::showCrew = false;
bool TutorialProgress::showWorkshop = false;
bool TutorialProgress::showMechView = false;
bool TutorialProgress::showContract = false;
bool TutorialProgress::showBattle = false;
bool TutorialProgress::showBattleCollectible = false;

namespace {

// Every seen flag with its stored key, in page order.
using Stored = std::pair<bool*, const char*>;
// The array's size is part of its type. A new flag needs both a row and a larger size; a larger
// size without the row leaves a null pointer that the loops here would dereference.
const std::array<Stored, 12>& Flags() {
    using T = TutorialProgress;
    static const std::array<Stored, 12> flags = {{
        {&T::showFirst, "Tut_First"},
        {&T::showResource, "Tut_Resource"},
        {&T::showStarmap, "Tut_Starmap"},
        {&T::showTimeControl, "Tut_Time"},
        {&T::showHub, "Tut_Hub"},
        {&T::showHanger, "Tut_Hanger"},
        {&T::showCrew, "Tut_Crew"},
        {&T::showWorkshop, "Tut_Workshop"},
        {&T::showMechView, "Tut_MechView"},
        {&T::showContract, "Tut_Contract"},
        {&T::showBattle, "Tut_Battle"},
        {&T::showBattleCollectible, "Tut_Collectible"},
    }};
    return flags;
}

void ClearFlags() {
    for (const auto& [seen, key] : Flags()) *seen = false;
    TutorialProgress::showHub = true;  // the HUB page is never shown: the tabs open their own
}

}  // namespace

void TutorialProgress::ResetClassWide() {
    showTutorial = true;
    loaded = false;
    for (const auto& [seen, key] : Flags()) *seen = false;
}

KORVANE_REGISTER_RESET(TutorialProgress) {
    TutorialProgress::ResetClassWide();
}

bool TutorialProgress::ShowTutorial() {
    return showTutorial;
}

void TutorialProgress::SetShowTutorial(bool flag) {
    showTutorial = flag;
}

bool TutorialProgress::ToggleShowTutorial() {
    showTutorial = !showTutorial;
    return showTutorial;
}

bool TutorialProgress::FirstTutorialShown() {
    return showFirst;
}

bool TutorialProgress::GetHubStatus() {
    return showHub;
}

void TutorialProgress::Save() {
    for (const auto& [seen, key] : Flags()) engine::Settings::SetInt(key, *seen ? 1 : 0);
}

void TutorialProgress::Load() {
    if (loaded) return;
    // Set before the reads, so a nested call to Load returns at once instead of starting over.
    loaded = true;
    KVSave::LoadTutorial();
    // A key that was never stored reads as 0, so its page counts as unseen.
    for (const auto& [seen, key] : Flags()) *seen = engine::Settings::GetInt(key, 0) > 0;
    showHub = true;
}

void TutorialProgress::ResetTutorial() {
    engine::Log::Info("Tutorial has been reset");
    // Memory keeps showHub true while the loop below stores 0 for it; Load forces it to true
    // again, so the stored value does not matter.
    ClearFlags();
    for (const auto& [seen, key] : Flags()) engine::Settings::SetInt(key, 0);
}

void TutorialProgress::MarkAllTutorial() {
    for (const auto& [seen, key] : Flags()) *seen = true;
    Save();
}

void TutorialProgress::MarkSeen(bool& seen) {
    seen = true;
    for (const auto& [flag, key] : Flags()) {
        // The flag is found by address, so the caller must pass the member itself. A reference to
        // a copy would match no row and nothing would be stored.
        if (flag != &seen) continue;
        engine::Settings::SetInt(key, 1);
        engine::Settings::Save();
    }
}

}  // namespace Korvane
