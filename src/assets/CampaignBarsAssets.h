#pragma once

namespace engine {
class Transform;
}

namespace Korvane_UI {
class UIContract;
class UIContractBattleEndPopUp;
class UIStarmap;
class UITopPanel;
}  // namespace Korvane_UI

namespace Korvane {

// The campaign's bars and banners on the game scene's canvas: the top panel (counters, clock,
// pause, objective and options buttons, objective panel, low-supply warning, power-core banner,
// battle round label), the star-map action bar with its hover tag, the contract board with its
// five rows and confirmation pop-up, and the battle and contract end banner. Each piece is
// built whole before its screen wakes, so it may go under an active parent.
class CampaignBarsAssets {
public:
    static void Build(engine::Transform& canvas);

    static Korvane_UI::UITopPanel& TopPanel(engine::Transform& canvas);
    static Korvane_UI::UIStarmap& StarmapBar(engine::Transform& canvas);
    static Korvane_UI::UIContract& ContractBoard(engine::Transform& canvas);
    static Korvane_UI::UIContractBattleEndPopUp& EndBanner(engine::Transform& canvas);
};

}  // namespace Korvane
