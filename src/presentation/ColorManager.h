#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/vec4.hpp>

#include <vector>

namespace Korvane {

// The colours of mech paint jobs and battle factions. The paint palette holds 175 colours: 25
// base colours in 7 brightness levels, index = level x 25 + base. Mechs store these indices,
// so the order is part of what a save means. The scene's palette object holds a main and an
// alternate colour for each of the 12 battle factions.
class ColorManager : public engine::Component {
public:
    // Builds the palette when it is still empty and returns it; later calls return it unchanged.
    static const std::vector<glm::vec4>& GenerateColor();
    // The palette as it stands (empty before generation).
    static const std::vector<glm::vec4>& GetColorList();
    // The palette colour at the index; white outside the palette.
    static glm::vec4 GetColor(int index);
    static int GetColorCount();

    // Main and alternate colour of battle faction idx: 0 to 3 the world's factions, 4 to 11 the
    // independents; light grey and grey for any other index or without a palette object.
    static glm::vec4 GetHostileColor1(int idx);
    static glm::vec4 GetHostileColor2(int idx);

    // The colours of floating battle texts for hull and shield damage (N) and repair (P);
    // without a palette object red, green, white and white.
    static glm::vec4 GetColorHullN();
    static glm::vec4 GetColorHullP();
    static glm::vec4 GetColorShieldN();
    static glm::vec4 GetColorShieldP();

    // The player's two colour indices into the palette.
    static int GetPlayerColor1ID();
    static int GetPlayerColor2ID();
    static glm::vec4 GetPlayerColor1();
    static glm::vec4 GetPlayerColor2();
    static void SetPlayerColor1(int idx);
    static void SetPlayerColor2(int idx);

    static ColorManager* Instance() { return instance.Get(); }
    // Program-start values of the class-wide state (the reset registry calls it).
    static void ResetClassWide();

    void OnCreate() override;

    // Faction colours, white until the scene object sets them.
    glm::vec4 federation1{1.0f}, federation2{1.0f}, alliance1{1.0f}, alliance2{1.0f};
    glm::vec4 tradeUnion1{1.0f}, tradeUnion2{1.0f}, syndicate1{1.0f}, syndicate2{1.0f};
    glm::vec4 misc1{1.0f}, misc1Alt{1.0f}, misc2{1.0f}, misc2Alt{1.0f}, misc3{1.0f}, misc3Alt{1.0f},
        misc4{1.0f}, misc4Alt{1.0f}, misc5{1.0f}, misc5Alt{1.0f}, misc6{1.0f}, misc6Alt{1.0f},
        misc7{1.0f}, misc7Alt{1.0f}, misc8{1.0f}, misc8Alt{1.0f};
    // Floating battle text colours, the getters' defaults until the scene object sets them.
    glm::vec4 hullN{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 hullP{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 shieldN{1.0f};
    glm::vec4 shieldP{1.0f};

    static constexpr int kBaseColors = 25;
    static constexpr int kLevels = 7;

private:
    // The faction's pair as pointers to members, or none outside 0 to 11.
    static const glm::vec4* FactionColor(int idx, bool alternate);

    static int playerColorIdx1;
    static int playerColorIdx2;
    static engine::Ref<ColorManager> instance;
    static std::vector<glm::vec4> baseColorList;
    static std::vector<glm::vec4> colorList;
};

}  // namespace Korvane
