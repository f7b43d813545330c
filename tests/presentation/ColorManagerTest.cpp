/*
 * Checks the colours that ColorManager hands out by index: the generated palette, the faction
 * colours and the players' choices. The palette and the player choices are reached through static
 * calls and need GenerateColor first, since lookups give white until then. Faction colours come
 * instead from a palette object in the scene, with greys standing in when there is none or the
 * index is out of range.
 */
#include "support/KorvaneTest.h"

#include "assets/presentation/PresentationBlueprints.h"
#include "presentation/ColorManager.h"

namespace {

using Korvane::ColorManager;

// Tints are computed in floating point, so channels are compared within 1e-5; the label and
// channel number tell which one failed.
void ExpectColor(const glm::vec4& got, const glm::vec4& want, const std::string& what) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 1e-5f) << what << " channel " << c;
}

class ColorManagerTest : public KorvaneTest {};

TEST_F(ColorManagerTest, ThePaletteHasItsStatedColoursOnce) {
    EXPECT_EQ(ColorManager::GetColor(0), glm::vec4(1.0f));  // white before generation
    // Generating twice must replace or keep the palette, not append to it: the count stays at 175.
    ColorManager::GenerateColor();
    EXPECT_EQ(ColorManager::GenerateColor().size(), 175u);
    EXPECT_EQ(ColorManager::GetColorCount(), 175);

    struct Case {
        int index;
        glm::vec4 colour;
    };
    // The samples fit 75 lightened colours, then 25 base colours from index 75, then 75 darkened
    // ones from 100. Lightening moves a channel towards 1, so 0.5 by 0.9 gives 0.95; darkening
    // scales it, so 0.5 by 0.33 gives 0.5 * 0.67 = 0.335 and 0.25 by 0.85 gives 0.0375.
    const std::vector<Case> cases = {
        {0, {0.95f, 0.95f, 0.95f, 1.0f}},       // lightest grey
        {75, {0.5f, 0.5f, 0.5f, 1.0f}},         // plain grey
        {76, {1.0f, 0.0f, 0.0f, 1.0f}},         // plain red, first of the ramps
        {83, {0.25f, 1.0f, 0.0f, 1.0f}},        // last step of the yellow-green ramp
        {99, {1.0f, 0.0f, 0.25f, 1.0f}},        // last base colour
        {1, {1.0f, 0.9f, 0.9f, 1.0f}},          // red lightened by 0.9
        {100, {0.335f, 0.335f, 0.335f, 1.0f}},  // grey darkened by 0.33
        {174, {0.15f, 0.0f, 0.0375f, 1.0f}},    // (1, 0, 0.25) darkened by 0.85
        {175, {1.0f, 1.0f, 1.0f, 1.0f}},        // past the end: white
        {-1, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases)
        ExpectColor(ColorManager::GetColor(c.index), c.colour, std::to_string(c.index));
}

TEST_F(ColorManagerTest, FactionColoursComeFromThePaletteObjectWithGreysOutsideTheFactions) {
    ExpectColor(ColorManager::GetHostileColor1(0), {0.9f, 0.9f, 0.9f, 1.0f}, "no palette object");
    engine::Object::Instantiate(Korvane::PresentationBlueprints::Palette());
    // The instance is available straight after instantiation, without a step. Comparing with its
    // own fields tests which index maps to which colour, and leaves the shades free to change.
    const ColorManager& cm = *ColorManager::Instance();
    ExpectColor(ColorManager::GetHostileColor1(0), cm.federation1, "federation");
    ExpectColor(ColorManager::GetHostileColor2(3), cm.syndicate2, "syndicate");
    ExpectColor(ColorManager::GetHostileColor1(4), cm.misc1, "first independent");
    ExpectColor(ColorManager::GetHostileColor2(11), cm.misc8Alt, "last independent");
    ExpectColor(ColorManager::GetHostileColor1(12), {0.9f, 0.9f, 0.9f, 1.0f}, "index 12");
    ExpectColor(ColorManager::GetHostileColor2(12), {0.7f, 0.7f, 0.7f, 1.0f}, "index 12");
    // Every faction is painted, and no two share a main colour.
    for (int i = 0; i < 12; ++i) {
        EXPECT_NE(ColorManager::GetHostileColor1(i), glm::vec4(1.0f)) << i;
        // Stopping at j < i compares each pair once, 66 pairs for twelve factions.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(ColorManager::GetHostileColor1(i), ColorManager::GetHostileColor1(j));
    }
}

TEST_F(ColorManagerTest, PlayerColoursResolveThroughThePalette) {
    ColorManager::GenerateColor();
    EXPECT_EQ(ColorManager::GetPlayerColor2ID(), 75);
    ExpectColor(ColorManager::GetPlayerColor2(), {0.5f, 0.5f, 0.5f, 1.0f}, "player 2");
    // A player's colour is kept as a palette index, so the getter returns whatever the generated
    // palette holds at 174.
    ColorManager::SetPlayerColor1(174);
    ExpectColor(ColorManager::GetPlayerColor1(), {0.15f, 0.0f, 0.0375f, 1.0f}, "player 1");
}

}  // namespace
