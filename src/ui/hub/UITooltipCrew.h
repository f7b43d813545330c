#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane {
class KVCrew;
}

namespace Korvane_UI {

// The floating panel that describes one crew member: the four skill values (navigation,
// logistic, engineering, combat; the panel names the lines), the officer mark on the skill that
// counts twice, and the perks with their department tags and icons. Placed by one of its
// corners (0 bottom left, 1 top left, 2 top right, 3 bottom right), it stays transparent while
// it lays itself out and shows, sized to its content, on the third frame.
class UITooltipCrew : public UIScreen {
public:
    static engine::Ref<UITooltipCrew> instance;

    // The officer mark on one skill line.
    static const char* const kLeaderMark;

    // `leader` names the line that carries the officer mark: 3 navigation, 0 logistic,
    // 1 engineering, 2 combat; any other value marks none. `canvasT` is the canvas of the element
    // described (canvasT1 when none). The crew board passes width 500 and text size 22.
    static void Show(std::shared_ptr<Korvane::KVCrew> crew, int leader, const glm::vec3& pos,
                     int pivotCorner, const glm::vec3& offset, engine::RectTransform* canvasT,
                     float width, int textSize);
    // Closes at once, without a fade; also ends a show still laying itself out.
    static void Hide();

    // The skill lines of a member, the officer mark on the line of `leader`.
    static std::string StatsText(const Korvane::KVCrew& crew, int leader);
    // The department tag that leads a perk line; empty for a perk of no department.
    static std::string PerkTag(int department);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnCloseButton();
    // The pivot of a corner; any other number keeps the pivot.
    void SetPivot(int pivotCorner);

    bool ignoreCanvasOffset = false;
    engine::Ref<engine::RectTransform> canvasT1;  // the default canvas of described elements
    engine::Ref<engine::RectTransform> canvasT2;  // the canvas that carries the tooltip
    engine::Ref<engine::Text> labelStats;
    engine::Ref<engine::RectTransform> rectTPerk;
    std::vector<engine::Ref<engine::Text>> perkTextList;
    std::vector<engine::Ref<engine::Image>> perkIconList;
    UIButton closeButton;

private:
    engine::Routine ShowRoutine(std::shared_ptr<Korvane::KVCrew> crew, int leader, glm::vec3 pos,
                                int pivotCorner, glm::vec3 offset,
                                engine::Ref<engine::RectTransform> canvasT, float width,
                                int textSize);

    engine::RoutineHandle showing_;
};

}  // namespace Korvane_UI
