#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Korvane_UI {

class TextOverlay;

// The battle's floating texts: each announced TextOverlay shows over its world point, zooms in,
// rises a little, keeps to that point while the camera moves and fades out. The texts sit in a
// pool of slots that grows by one whenever every slot is busy and never shrinks. The screen
// stays at full alpha for the whole battle and never takes the pointer.
class UITextOverlay : public UIScreen {
public:
    static engine::Ref<UITextOverlay> instance;

    // The colours the battle gives hull and shield damage (N) and repair (P), kept by the
    // colour manager (its defaults without a palette).
    static glm::vec4 GetColorHullN();
    static glm::vec4 GetColorHullP();
    static glm::vec4 GetColorShieldN();
    static glm::vec4 GetColorShieldP();

    void OnCreate() override;
    void OnFirstFrame() override {}
    void OnEnable() override;
    void OnDisable() override;
    // With the developer switch on (DeveloperSwitch), Space shows random numbers over the
    // player's units.
    void OnUpdate() override;

    // The event's handler: one text in a free slot.
    void NewTextOverlay(const TextOverlay& overlayInstance);
    // The first free slot, or a new one when all are busy.
    int GetUnusedTextOverlayIndex();

    // A shown text's life (rise, follow, fade, free the slot) and its zoom in and out.
    engine::Routine TextOverlayRoutine(glm::vec3 pos, engine::Text* txt);
    engine::Routine ZoomEffect(engine::Transform* textT);

    // Scene data.
    // Slot carriers (element 0 from the scene: an alpha group with a child text) and the
    // visible text on each carrier's first child. A carrier's text is empty while it is free.
    std::vector<engine::Ref<engine::Text>> textOverlayList;
    std::vector<engine::Ref<engine::Text>> textOverlayListBG;
    float textDuration = 0.5f;  // seconds a text lives

    float durationMultiplier = 2.0f;
    glm::vec4 defaultColor{1.0f};
    int defaultFontSize = 16;

private:
    // Appends carrier 0's copy "Text " + index with its visible text, inactive and empty.
    void AddSlot();

    engine::HandlerId textHandler_{};
};

}  // namespace Korvane_UI
