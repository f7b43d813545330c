/*
 * Builds the paint palette and answers colour lookups for paint, factions and battle texts. The
 * palette is class-wide and needs no scene object, but GenerateColor must run before GetColor
 * gives anything but white. Faction and text colours are read from the registered object instead,
 * with fixed fallbacks when there is none. The player's two choices are kept as palette indices
 * and turned into colours at each read.
 */
#include "presentation/ColorManager.h"

#include "platform/Reset.h"

#include <array>

namespace Korvane {

// Index 0 is the lightest grey, 0.5 + 0.9 x 0.5 = 0.95. Index 75 is level 3, base 0: the unchanged
// 0.5 grey.
int ColorManager::playerColorIdx1 = 0;
int ColorManager::playerColorIdx2 = 75;
engine::Ref<ColorManager> ColorManager::instance;
std::vector<glm::vec4> ColorManager::baseColorList;
std::vector<glm::vec4> ColorManager::colorList;

// Emptying colorList is what makes the next GenerateColor build the palette again.
void ColorManager::ResetClassWide() {
    playerColorIdx1 = 0;
    playerColorIdx2 = 75;
    instance = nullptr;
    baseColorList.clear();
    colorList.clear();
}

KORVANE_REGISTER_RESET(ColorManager) {
    ColorManager::ResetClassWide();
}

// The latest object created takes over from any earlier one.
void ColorManager::OnCreate() {
    instance = this;
}

const std::vector<glm::vec4>& ColorManager::GenerateColor() {
    // Without this a second call would append another 175 colours.
    if (!colorList.empty()) return colorList;
    // Grey, then six ramps of four steps around the colour wheel.
    baseColorList.clear();
    baseColorList.emplace_back(0.5f, 0.5f, 0.5f, 1.0f);
    // Each ramp stops one step short of its end, because the next ramp starts there: red to (1,
    // 0.75, 0), then yellow (1, 1, 0) opens the second. No hue appears twice.
    const std::array<float, 4> up = {0.0f, 0.25f, 0.5f, 0.75f};
    const std::array<float, 4> down = {1.0f, 0.75f, 0.5f, 0.25f};
    for (float g : up) baseColorList.emplace_back(1.0f, g, 0.0f, 1.0f);
    for (float r : down) baseColorList.emplace_back(r, 1.0f, 0.0f, 1.0f);
    for (float b : up) baseColorList.emplace_back(0.0f, 1.0f, b, 1.0f);
    for (float g : down) baseColorList.emplace_back(0.0f, g, 1.0f, 1.0f);
    for (float r : up) baseColorList.emplace_back(r, 0.0f, 1.0f, 1.0f);
    for (float b : down) baseColorList.emplace_back(1.0f, 0.0f, b, 1.0f);

    // Each level lightens toward white (above 0) or darkens toward black (below 0).
    const std::array<float, kLevels> levels = {0.9f, 0.66f, 0.33f, 0.0f, -0.33f, -0.66f, -0.85f};
    // Levels must stay the outer loop and keep their order, as that fixes the stored indices:
    // level 2, base 5 is 2 x 25 + 5 = 55.
    for (float t : levels) {
        for (const glm::vec4& c : baseColorList) {
            glm::vec4 out(1.0f);
            // A channel of 0.5 becomes 0.83 at level 0.66 and 0.17 at -0.66; level 0 leaves it
            // alone. Alpha stays 1.
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = t > 0.0f ? c[ch] + t * (1.0f - c[ch]) : c[ch] + t * c[ch];
            colorList.push_back(out);
        }
    }
    return colorList;
}

const std::vector<glm::vec4>& ColorManager::GetColorList() {
    return colorList;
}

glm::vec4 ColorManager::GetColor(int index) {
    if (index < 0 || index >= static_cast<int>(colorList.size())) return glm::vec4(1.0f);
    return colorList[index];
}

int ColorManager::GetColorCount() {
    return static_cast<int>(colorList.size());
}

// The position in each table is the meaning of idx, so both must keep the same order: 4 gives
// misc1 or misc1Alt. The pointer leads into the palette object and is good only while that lives;
// the callers copy the colour at once.
const glm::vec4* ColorManager::FactionColor(int idx, bool alternate) {
    const ColorManager* cm = instance.Get();
    if (!cm || idx < 0 || idx > 11) return nullptr;
    const std::array<const glm::vec4*, 12> main = {
        &cm->federation1, &cm->alliance1, &cm->tradeUnion1, &cm->syndicate1,
        &cm->misc1,       &cm->misc2,     &cm->misc3,       &cm->misc4,
        &cm->misc5,       &cm->misc6,     &cm->misc7,       &cm->misc8};
    const std::array<const glm::vec4*, 12> alt = {
        &cm->federation2, &cm->alliance2, &cm->tradeUnion2, &cm->syndicate2,
        &cm->misc1Alt,    &cm->misc2Alt,  &cm->misc3Alt,    &cm->misc4Alt,
        &cm->misc5Alt,    &cm->misc6Alt,  &cm->misc7Alt,    &cm->misc8Alt};
    return alternate ? alt[idx] : main[idx];
}

glm::vec4 ColorManager::GetHostileColor1(int idx) {
    const glm::vec4* c = FactionColor(idx, false);
    return c ? *c : glm::vec4(0.9f, 0.9f, 0.9f, 1.0f);
}

glm::vec4 ColorManager::GetHostileColor2(int idx) {
    const glm::vec4* c = FactionColor(idx, true);
    return c ? *c : glm::vec4(0.7f, 0.7f, 0.7f, 1.0f);
}

glm::vec4 ColorManager::GetColorHullN() {
    const ColorManager* cm = instance.Get();
    return cm ? cm->hullN : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
}
glm::vec4 ColorManager::GetColorHullP() {
    const ColorManager* cm = instance.Get();
    return cm ? cm->hullP : glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
}
glm::vec4 ColorManager::GetColorShieldN() {
    const ColorManager* cm = instance.Get();
    return cm ? cm->shieldN : glm::vec4(1.0f);
}
glm::vec4 ColorManager::GetColorShieldP() {
    const ColorManager* cm = instance.Get();
    return cm ? cm->shieldP : glm::vec4(1.0f);
}

int ColorManager::GetPlayerColor1ID() {
    return playerColorIdx1;
}
int ColorManager::GetPlayerColor2ID() {
    return playerColorIdx2;
}
glm::vec4 ColorManager::GetPlayerColor1() {
    return GetColor(playerColorIdx1);
}
glm::vec4 ColorManager::GetPlayerColor2() {
    return GetColor(playerColorIdx2);
}
// The index is stored unchecked; one outside the palette reads back as white through GetColor.
void ColorManager::SetPlayerColor1(int idx) {
    playerColorIdx1 = idx;
}
void ColorManager::SetPlayerColor2(int idx) {
    playerColorIdx2 = idx;
}

}  // namespace Korvane
