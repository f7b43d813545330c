/*
 * Checks the campaign's stock of credits, parts and supplies: affordability, spending, gaining,
 * the low-supply warning and loot amounts. RscControl keeps its amounts in static state, so tests
 * that depend on them call ResetValue first and read them back through the getters. The fixture
 * listens to game messages and supplies one sound cue, so a refusal can be checked in text, colour
 * and sound. Message lists are cleared for each case, while cues are counted before and after it.
 */
#include "core/RscControl.h"

#include "core/CampaignFixture.h"
#include "core/MainControl.h"
#include "presentation/AudioManager.h"

#include "platform/Object.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace Korvane {

class RscControlTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        // A sound service with an invalid-action clip, so the cue can be heard.
        engine::Object::Instantiate(engine::Blueprint{
            "AudioManager", [](engine::Object& root) {
                root.AddComponent<engine::AudioListener>();
                root.AddComponent<AudioManager>().invalidAction = engine::AudioClip::FromSamples(
                    "invalid", std::vector<float>(100, 0.5f), 1, 100);
            }});
        MainControl::onGameMessageE.Add([this](const std::string& m, const glm::vec4& colour) {
            messages.push_back(m);
            colours.push_back(colour);
        });
    }
    static int Cues() {
        int n = 0;
        for (const auto& played : engine::Audio::History()) n += played.clip == "invalid";
        return n;
    }
    std::vector<std::string> messages;
    std::vector<glm::vec4> colours;
};

TEST_F(RscControlTest, ShortfallsAreReportedByKind) {
    struct Case {
        int credits, parts;
        int c, p;
        bool show;
        int result;
        const char* message;  // nullptr: none shown
    };
    // The result adds 1 for short credits and 2 for short parts, so 5 of 10 credits with 0 of 1
    // part gives 3.
    const std::vector<Case> cases = {
        {10, 0, 10, 0, true, 0, nullptr},  // equal is enough
        {9, 5, 10, 5, true, 1, "Insufficient credits"},
        {50, 4, 10, 5, true, 2, "Insufficient parts"},
        {5, 0, 10, 1, true, 3, "Insufficient credits and parts"},
        {5, 0, 10, 1, false, 3, nullptr},  // screens ask quietly to colour prices
    };
    for (const Case& c : cases) {
        messages.clear();
        colours.clear();
        const int cues = Cues();
        RscControl::ResetValue(c.credits, c.parts, 25);
        EXPECT_EQ(RscControl::HasSufficientResource(c.c, c.p, c.show), c.result);
        EXPECT_EQ(Cues() - cues, c.message ? 1 : 0) << "one invalid-action cue with a message";
        if (c.message) {
            // An ASSERT, because the next line reads colours[0], which exists only if a message
            // came.
            ASSERT_EQ(messages, std::vector<std::string>{c.message});
            EXPECT_EQ(colours[0].a, 0.0f) << "shown in the feed's default colour";
        } else {
            // front() is evaluated only when the expectation fails, which means the list has an
            // entry.
            EXPECT_TRUE(messages.empty()) << messages.front();
        }
        EXPECT_EQ(RscControl::GetCredits(), c.credits) << "a check pays nothing";
        EXPECT_EQ(RscControl::GetParts(), c.parts);
    }
}

TEST_F(RscControlTest, SpendRscPaysOnlyWhenBothSuffice) {
    struct Case {
        int credits, parts;
        int c, p;
        bool paid;
        const char* message;
    };
    // Having 100 credits but 4 of 5 parts must leave both amounts alone, with no half payment.
    // Exactly 20 and 5 is enough and leaves 0 and 0.
    const std::vector<Case> cases = {
        {19, 100, 20, 5, false, nullptr},  // quiet refusal
        {20, 5, 20, 5, true, nullptr},
        {100, 4, 20, 5, false, "Insufficient parts"},
    };
    for (const Case& c : cases) {
        messages.clear();
        const int cues = Cues();
        RscControl::ResetValue(c.credits, c.parts, 25);
        const bool show = c.message != nullptr;
        EXPECT_EQ(RscControl::SpendRsc(c.c, c.p, show), c.paid);
        EXPECT_EQ(RscControl::GetCredits(), c.paid ? c.credits - c.c : c.credits);
        EXPECT_EQ(RscControl::GetParts(), c.paid ? c.parts - c.p : c.parts);
        EXPECT_EQ(RscControl::GetSupplies(), 25);
        EXPECT_EQ(messages.size(), show ? 1u : 0u);
        EXPECT_EQ(Cues() - cues, show ? 1 : 0);
    }
}

TEST_F(RscControlTest, SingleSpendsStopAtZeroExceptSupplies) {
    // Credits go from 30 - 50 to 0 and parts from 3 - 4 to 0, while supplies go from 3 - 5 to -2.
    // The gains start from those results, so supplies end at -2 + 4 = 2.
    RscControl::ResetValue(30, 3, 3);
    EXPECT_EQ(RscControl::SpendCredits(50), 0);
    EXPECT_EQ(RscControl::SpendParts(4), 0);
    EXPECT_EQ(RscControl::SpendSupplies(5), -2);
    EXPECT_EQ(RscControl::GetCredits(), 0);
    EXPECT_EQ(RscControl::GetParts(), 0);
    EXPECT_EQ(RscControl::GetSupplies(), -2);
    EXPECT_EQ(RscControl::GainCredits(12), 12);
    EXPECT_EQ(RscControl::GainParts(7), 7);
    EXPECT_EQ(RscControl::GainSupplies(4), 2);
}

TEST_F(RscControlTest, HugeAmountsSaturateInsteadOfWrapping) {
    constexpr int most = std::numeric_limits<int>::max();
    RscControl::ResetValue(most - 5, 0, 0);
    EXPECT_EQ(RscControl::GainCredits(100), most);
    // Spending a negative amount is a gain. The lowest int has no positive int counterpart, so
    // simply negating it would overflow.
    EXPECT_EQ(RscControl::SpendCredits(std::numeric_limits<int>::min()), most);
    EXPECT_EQ(RscControl::SpendSupplies(most), -most);
    // From -most, taking most again would reach about -4.29 billion; the total stops at the lowest
    // int, one below -most.
    EXPECT_EQ(RscControl::SpendSupplies(most), std::numeric_limits<int>::min());
}

TEST_F(RscControlTest, LowSupplyWarningFollowsTheThresholdAtEachSupplyChange) {
    SetCompany(5, 8);  // 0.63 an hour
    EXPECT_NEAR(RscControl::GetLowSupplyTH(), 7.56f, 1e-5f);
    struct Change {
        bool gain;
        int amount;
        bool warning;
    };
    // With the threshold at 7.56, supplies go 8, 7, 7, 8, -1: the warning is on below it and off
    // above it. The zero gain shows that it stays on when the amount does not change.
    RscControl::ResetValue(100, 80, 9);
    for (const Change c : {Change{false, 1, false}, Change{false, 1, true}, Change{true, 0, true},
                           Change{true, 1, false}, Change{false, 9, true}}) {
        if (c.gain)
            RscControl::GainSupplies(c.amount);
        else
            RscControl::SpendSupplies(c.amount);
        EXPECT_EQ(panel->showWarning, c.warning) << RscControl::GetSupplies() << " supplies";
    }
    // A bigger company raises the threshold, seen at the next supply change only.
    RscControl::ResetValue(100, 80, 8);
    // A gain of zero leaves the 8 supplies as they are but has the warning worked out again.
    RscControl::GainSupplies(0);
    ASSERT_FALSE(panel->showWarning);
    SetCompany(10, 8);  // 11.76
    EXPECT_FALSE(panel->showWarning);
    RscControl::GainSupplies(0);
    EXPECT_TRUE(panel->showWarning);
}

TEST_F(RscControlTest, LootBoxAmounts) {
    using Gain = int (*)();
    struct Case {
        const char* what;
        Gain gain;
        int lo, hi;
    };
    const std::vector<Case> cases = {
        {"supplies", &RscControl::GetBattleCollectibleGain_Supplies, 2, 4},
        {"parts", &RscControl::GetBattleCollectibleGain_Parts, 5, 10},
        {"credits", &RscControl::GetBattleCollectibleGain_Credits, 10, 20},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // A set keeps its values sorted and unique, so its first and last are the extremes, and a
        // size of hi - lo + 1 means no gap between them. There are at most 11 values, so 2000
        // draws miss one only if it is very rare.
        for (int i = 0; i < 2000; ++i) seen.insert(c.gain());
        EXPECT_EQ(*seen.begin(), c.lo) << c.what;
        EXPECT_EQ(*seen.rbegin(), c.hi) << c.what;
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.what;
    }
}

}  // namespace Korvane
