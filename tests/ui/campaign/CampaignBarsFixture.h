#pragma once

#include "core/TimeControl.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"

#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/RectTransform.h"

#include "encounters/EncounterFixture.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace Korvane {

// The game scene with its bars and banners, the first sector laid out, and a pointer that
// clicks on interface elements where the player sees them.
class CampaignBarsTest : public EncounterTest {
protected:
    void SetUp() override {
        EncounterTest::SetUp();
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
        RunFor(0.5f, 0.02f);
    }
    // Offers on the board, by registry index, with a new contract allowed.
    static void Offer(const std::vector<std::int32_t>& offers) {
        QuestManager::enableJump = true;
        QuestManager::availableQuest = offers;
    }
    void Click(const engine::RectTransform& r) {
        const std::array<glm::vec3, 4> c = r.WorldCorners();
        const glm::vec2 at = glm::vec2(c[0] + c[2]) * 0.5f;
        engine::Input::Queue(engine::InputEvent::MouseMove(at));
        Step(0.02f);
        engine::Input::Queue(engine::InputEvent::MouseButton(0, true, at));
        Step(0.02f);
        engine::Input::Queue(engine::InputEvent::MouseButton(0, false, at));
        Step(0.02f);
    }
};

}  // namespace Korvane
