/*
 * Checks that ScreenState answers each question about the screens, both when no screen exists and
 * when an object has supplied an answer. One table pairs every question with the static function
 * of the screen concerned, and both tests walk through it. An answer is a callback tied to an
 * owner object, and it counts until it is replaced or its owner is destroyed.
 */
#include "presentation/ScreenState.h"

#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIMain.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIMechView.h"

#include "platform/Object.h"

#include "support/KorvaneTest.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Korvane::ScreenState;
using Ask = ScreenState::Ask;

class ScreenStateTest : public KorvaneTest {};

// Each question the model asks, beside the screen's own operation that answers it.
struct Question {
    Ask ask;
    std::function<bool()> screen;
    std::string name;
};
std::vector<Question> Questions() {
    using namespace Korvane_UI;
    return {
        {Ask::TutorialShowing, &UITutorial::IsShowing, "tutorial showing"},
        {Ask::TutorialShowingSM, &UITutorial::IsShowingSM, "tutorial over the star map"},
        {Ask::MechViewOn, &UIMechView::IsOn, "mech view"},
        {Ask::PopUpOn, &UIPopUp::IsOn, "pop-up"},
        {Ask::EncounterShowing, &UIEncounter::IsShowing, "encounter showing"},
        {Ask::EncounterShowingSM, &UIEncounter::IsShowingSM, "encounter over the star map"},
        {Ask::CutsceneShowing, &UICutscene::IsShowing, "cutscene"},
        {Ask::StarmapOn, &UIStarmap::IsOn, "star-map screen"},
        {Ask::LoadingActive, &UILoadingScreen::IsActive, "loading screen"},
        {Ask::InStarMap, &UIMain::InStarMap, "star-map tab"},
        {Ask::SMCamTiltEnabled, &UIMain::EnableSMCamTilt, "star-map camera tilt"},
    };
}

// With no screen made, the model hears what the missing screen itself would say.
TEST_F(ScreenStateTest, WithoutTheScreensEachQuestionGetsTheMissingScreensAnswer) {
    const std::vector<Question> questions = Questions();
    // Ask::Count is the number of questions, so a new one without a row in the table fails here
    // instead of going untested.
    ASSERT_EQ(questions.size(), static_cast<std::size_t>(Ask::Count));
    for (const Question& q : questions) EXPECT_EQ(ScreenState::Is(q.ask), q.screen()) << q.name;
}

// An answer lasts as long as its owner; a later answer replaces it.
TEST_F(ScreenStateTest, AnAnswerGoesWithItsOwner) {
    for (const Question& q : Questions()) {
        // Read before any answer is set, as the baseline. The callbacks return either this value
        // or its opposite, so a change of answer is visible whatever the default is.
        const bool without = ScreenState::Is(q.ask);
        engine::Object& first = engine::Object::Create("First");
        ScreenState::SetAnswer(q.ask, &first, [without] { return !without; });
        EXPECT_EQ(ScreenState::Is(q.ask), !without) << q.name;
        engine::Object& second = engine::Object::Create("Second");
        ScreenState::SetAnswer(q.ask, &second, [without] { return without; });
        EXPECT_EQ(ScreenState::Is(q.ask), without) << q.name << ": the later answer counts";
        // The first object answers again with the opposite value, so falling back to the baseline
        // after its destruction shows that its answer ended with it.
        ScreenState::SetAnswer(q.ask, &first, [without] { return !without; });
        engine::Object::DestroyNow(&first);
        EXPECT_EQ(ScreenState::Is(q.ask), without) << q.name << ": its owner is gone";
        engine::Object::DestroyNow(&second);
    }
}

}  // namespace
