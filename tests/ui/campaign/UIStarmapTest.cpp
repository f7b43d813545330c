/*
 * Checks the star map bar against campaign state: which buttons it offers for a location or a
 * contract, the tag that follows the hovered location, and the way back to the hub. The tests set
 * QuestManager and SMLocation values directly and then call the bar's static update methods,
 * except for the hover test, which sends a real mouse event through the input queue. Showing and
 * hiding take some frames, so the tests run time after Show, Hide or a button before they read the
 * bar.
 */
#include "ui/campaign/UIStarmap.h"

#include "starmap/SMLocation.h"
#include "ui/campaign/UIContract.h"

#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include "ui/campaign/CampaignBarsFixture.h"

namespace Korvane {
namespace {

using Korvane_UI::UIStarmap;

class UIStarmapTest : public CampaignBarsTest {
protected:
    UIStarmap& Bar() { return *UIStarmap::instance; }
};

TEST_F(UIStarmapTest, ContractsButtonShowsWhenAJumpIsAllowedAndTakesPressesWithOffers) {
    struct Case {
        bool jump;
        std::vector<std::int32_t> offers;
        bool shown, interactable;
    };
    // The two inputs act separately: permission to jump decides whether the button is shown, and
    // the presence of offers decides whether it takes presses. In the second row it is hidden yet
    // interactable.
    for (const Case& c : std::vector<Case>{{true, {2, 3}, true, true},
                                           {false, {2, 3}, false, true},
                                           {true, {}, true, false},
                                           {false, {}, false, false}}) {
        QuestManager::enableJump = c.jump;
        QuestManager::availableQuest = c.offers;
        // Writing the two fields does not refresh the button, so the update is called by hand.
        UIStarmap::UpdateContractButton();
        EXPECT_EQ(Bar().buttonContract.rootObj->ActiveSelf(), c.shown) << c.jump << c.offers.size();
        EXPECT_EQ(Bar().buttonContract.button->Interactable(), c.interactable)
            << c.jump << c.offers.size();
    }
    // A press while it takes none opens nothing.
    UIStarmap::Show();
    RunFor(0.3f, 0.02f);
    // The last row left no offers. The handler is called directly, past the button's own state, so
    // it has to refuse by itself.
    Bar().OnContractButton();
    EXPECT_FALSE(Korvane_UI::UIContract::instance->GetObject().ActiveSelf());
}

TEST_F(UIStarmapTest, InvestigateReadsContractObjAtAContractStep) {
    SMLocation* plain = SMControl::GetLocation(1);
    SMLocation* step = SMControl::GetLocation(2);
    // A quest value of -1 means none, while 0 is a real one. Using 0 for the step catches a test
    // for "greater than zero".
    plain->SetQuest(-1, false);
    step->SetQuest(0, false);
    struct Case {
        SMObject* obj;
        const char* label;
        bool shown;
    };
    // The null row comes last, after a location was selected, so it also proves that the button is
    // taken away again and its label reset.
    for (const Case& c : {Case{step, "Contract Obj.", true}, Case{plain, "Investigate", true},
                          Case{nullptr, "Investigate", false}}) {
        UIStarmap::OnNewSMObj(c.obj);
        EXPECT_EQ(Bar().buttonInvestigate.label->GetText(), c.label);
        EXPECT_EQ(Bar().buttonInvestigate.rootObj->ActiveSelf(), c.shown);
        // The null test comes first, so the object is not asked about a job when nothing is
        // selected.
        EXPECT_EQ(Bar().buttonJob.rootObj->ActiveSelf(), c.obj && c.obj->HasJob());
        EXPECT_EQ(Bar().buttonShop.rootObj->ActiveSelf(), c.obj && c.obj->HasShop());
    }
}

TEST_F(UIStarmapTest, TheHoverTagFramesItsLabelFromTheSecondFrame) {
    EXPECT_TRUE(UIStarmap::IsOn() == false) << "hidden after its first frame";
    UIStarmap::Show();
    Step(0.02f);
    ASSERT_TRUE(UIStarmap::IsOn());
    // The pointer moves onto each of two locations in turn, as the player points at them.
    for (SMLocation* loc : {SMControl::GetLocation(0), SMControl::GetLocation(1)}) {
        // One very short and one long name, so a frame that kept its earlier size would fail on
        // the second pass.
        loc->objName = loc == SMControl::GetLocation(0) ? "Ko" : "A Much Longer Station Name";
        // The location is projected to screen coordinates, so the pointer lands on it wherever the
        // camera stands.
        const glm::vec3 at = SMControl::GetCamera()->WorldToScreenPoint(loc->GetPos());
        engine::Input::Queue(engine::InputEvent::MouseMove({at.x, at.y}));
        Step(0.02f);  // the hover: the label gets the name
        ASSERT_TRUE(Bar().overlayItem.rootObj->ActiveSelf()) << loc->objName;
        EXPECT_EQ(Bar().overlayItem.label->GetText(), loc->GetTooltipDesp());
        Step(0.02f);  // the frame after: the frame fits the laid-out label
        const glm::vec2 label =
            Bar().overlayItem.label->GetComponent<engine::RectTransform>()->Size();
        EXPECT_GT(label.x, 0.0f);
        // The frame is the label plus 30 across and 20 down: a label of 100 by 18 would get a
        // frame of 130 by 38.
        EXPECT_EQ(Bar().overlayItem.rectT->Size(), label + glm::vec2(30, 20)) << loc->objName;
    }
    UIStarmap::ExitItem();
    EXPECT_FALSE(Bar().overlayItem.rootObj->ActiveSelf());
    UIStarmap::Hide();
    RunFor(0.4f, 0.02f);
    EXPECT_FALSE(UIStarmap::IsOn());
    // Called directly, because the hidden bar itself must ignore a hover.
    UIStarmap::HoverItem(SMControl::GetLocation(0));
    EXPECT_FALSE(Bar().overlayItem.rootObj->ActiveSelf()) << "no tag while the bar is hidden";
}

TEST_F(UIStarmapTest, BackShowsTheHubAndHidesTheBar) {
    UIStarmap::Show();
    RunFor(0.3f, 0.02f);
    Bar().OnBackButton();
    EXPECT_TRUE(Korvane_UI::UIHUB::instance->showing);
    // The hub counts as showing right after the press, but the bar needs time to fade before it
    // reports being off.
    RunFor(0.4f, 0.02f);
    EXPECT_FALSE(UIStarmap::IsOn());
}

}  // namespace
}  // namespace Korvane
