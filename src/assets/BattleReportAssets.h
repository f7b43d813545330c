#pragma once

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Korvane {

// The battle interface's report, unit bars and floating texts, built on the battle canvas
// given. The world overlays (bar sets and texts, which never take the pointer) go under
// everything else of the canvas, the report over it: build them first and the report last.
class BattleReportAssets {
public:
    // The bar sets' manager with its template ("UnitOverlay": a label on child 0, a dark plate
    // and the children "OverwatchIcon", "SliderHP", "SliderAlt1", "SliderAlt2",
    // "ActionPoint1", "ActionPoint2") and the text screen with its carrier ("Text").
    static void BuildWorldOverlays(engine::Transform& canvas);
    // The report: the mech status page with five rows and their salvage buttons, the reward
    // page with the three resource lines and three reward rows (a battle gives at most two).
    static engine::Object& BuildReport(engine::Transform& canvas);

    // Rows of the two pages.
    static constexpr int kMechRows = 5;
    static constexpr int kRewardRows = 3;
};

}  // namespace Korvane
