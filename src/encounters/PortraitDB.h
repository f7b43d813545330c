#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace Korvane {

// The speaker portraits that dialogue pages show beside their text and that contracts use as
// their icon, filled by the game scene. The class-wide reads give none while the scene has no
// registry.
class PortraitDB : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    static engine::Ref<PortraitDB> instance;

    // One portrait per speaker.
    static SpritePtr GetLiasion();
    static SpritePtr GetHQ();
    static SpritePtr GetHammerTech();
    static SpritePtr GetBandit();
    static SpritePtr GetWest();
    static SpritePtr GetRidora();
    static SpritePtr GetFederation();
    static SpritePtr GetAlliance();
    static SpritePtr GetTradeUnion();
    static SpritePtr GetUnknown1();
    static SpritePtr GetUnknown2();

    void OnCreate() override;

    // A liaison officer, headquarters, the Hammer-Tech corporation, a bandit leader, Westman,
    // Ridora of the Syndicate, the three factions' representatives and two spares.
    SpritePtr liasion;
    SpritePtr hq;
    SpritePtr hammerTech;
    SpritePtr bandit;
    SpritePtr Westman;
    SpritePtr Ridora;
    SpritePtr Federation;
    SpritePtr Alliance;
    SpritePtr TradeUnion;
    SpritePtr Unknown1;
    SpritePtr Unknown2;

private:
    static SpritePtr Read(SpritePtr PortraitDB::*field);
};

}  // namespace Korvane
