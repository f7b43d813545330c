#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// An officer of the Federation or the Alliance contacts the company and leads into that side's
// offer to enlist it. The quest director opens it itself, never through the registry, so every
// step is class-wide.
class ENC_JoinFaction : public ContentClass<ENC_JoinFaction, Encounter> {
public:
    // The side of the last invitation (0 Alliance, 1 Federation) and the cutscene its closing
    // shows (-1 none).
    static std::int32_t side;
    static std::int32_t cutSceneID;

    // Built with the id its caller gives it.
    using ContentClass::ContentClass;

    // Only while the company has joined no side and more than two quests are completed.
    bool CheckAvailability() override;

    // The invitation: the side is drawn by the two sides' completed contracts (even odds when
    // neither has any), then the officer's page leads into that side's offer.
    using Encounter::GetFirstNode;
    static NodePtr GetFirstNode();
    static NodePtr GetNode2();
    // The offer's two callbacks: the closing shows the stored cutscene, an acceptance stores it.
    static void AllDone(bool flag);
    static void SetCutScene(std::int32_t csID);
};

}  // namespace Korvane
