#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioListener;
class AudioSource;
}  // namespace engine

namespace Korvane {

// The game's one sound-effect service, kept across scene loads. It owns 20 general sources (for
// battle sounds, scaled by the listener's master volume, the player's effects volume), 5
// interface sources (at the interface volume, ignoring the master volume) and one fast-forward
// source, and the clips of every named cue, which its scene object assigns. Every operation is
// class-wide, acts on the registered service and does nothing without one or without a clip.
class AudioManager : public engine::Component {
public:
    // Playing on the pools: the first source of the pool that is not playing, or source 0 (cut
    // off) when all are. General sources first move to the world position.
    static void PlaySound(const engine::AudioClipPtr& clip, const glm::vec3& pos);
    static void PlayUISound(const engine::AudioClipPtr& clip);

    // Named interface cues, each played once on the interface pool.
    static void PlayHoverButton();
    static void PlayPressButton();
    static void PlayNewScreen();
    static void PlayPopUpMenu();
    static void PlayInvalidAction();
    static void PlayNoAmmo();
    static void PlayEquipItem();
    static void PlaySwapSquad();
    static void PlayBuildItem();
    static void PlayResearchItem();
    static void PlayCrewAssigned();
    static void PlayScrapMech();
    static void PlayOnUpgrade();
    static void PlayBuyItem();
    static void PlaySellItem();
    static void PlayEncounter();
    static void PlayNotification();
    static void PlayWarning();
    static void PlayTimerPauseOnEvent();
    static void PlayOnSMItem();
    static void PlayNewDestination();
    static void PlayOnDestination();
    static void PlayContractCompleted();
    static void PlayJumpSound();
    static void PlayNewUnit();
    static void PlayHoverUnit();
    static void PlayOrderIssued();
    static void PlayAbilityActivated();
    static void PlayRetreat();
    // unitMoving1 and unitMoving2 by turns, counted over the whole run of the program.
    static void PlayUnitMoving();
    static void PlayGameWon();
    static void PlayGameLost();

    // The klaxon, then the battle jingle half a second before the klaxon ends.
    static void PlayBattleStart();
    // Shield cues on the general pool at the world origin; the position is not used.
    static void PlayShieldHit(const glm::vec3& pos);
    static void PlayShieldBreak(const glm::vec3& pos);
    static void PlayShieldRecharge(const glm::vec3& pos);

    // Volumes and the listener.
    static void SetUIVolume(float value);
    static float GetUIVolume();
    static float GetAmbienceVolume();
    static void TurnOnListener();
    static void TurnOffListener();

    // Default clips of the screen framework's buttons.
    static engine::AudioClipPtr GetHoverButtonSound();
    static engine::AudioClipPtr GetPressButtonSound();

    // The fast-forward sound on (from the start, pitch 0.75) or off (backwards from near its
    // end); silent within a second of a scene load.
    static void PlayFFOnSound();
    static void PlayFFOffSound();

    static AudioManager* Instance() { return instance.Get(); }
    // Program-start values of the class-wide state (the reset registry calls it).
    static void ResetClassWide();

    void OnCreate() override;

    // The service's parts, in creation order.
    engine::Ref<engine::AudioListener> listener;
    std::vector<engine::Ref<engine::AudioSource>> uiAudioSourceList;
    std::vector<engine::Ref<engine::AudioSource>> audioSourceList;

    // Clips, assigned by the service's scene object.
    engine::AudioClipPtr clipFF;
    engine::Ref<engine::AudioSource> ffSource;
    engine::AudioClipPtr hoverButton, pressButton, newScreen, popUpMenu, invalidAction,
        exclaimation_NoAmmo, equipItem, swapSquad, buildItem, researchItem, crewAssigned, scrapMech,
        onUpgrade, buyItem, sellItem, encounter, notification, warning, battleKlaxon, battle,
        onTimerPauseOnEvent, newSMItem, newDestination, onDestination, contractCompleted, jump,
        newTurn, hoverUnit, orderIssued, abilityActivated, retreat, unitMoving1, unitMoving2;
    engine::AudioClipPtr gameWon, gameLost, shieldHit, shieldBreak, shieldRecharge;

    static constexpr int kGeneralSources = 20;
    static constexpr int kInterfaceSources = 5;

private:
    using Clip = engine::AudioClipPtr AudioManager::*;
    static void PlayCue(Clip clip);
    static void PlayOnPool(const std::vector<engine::Ref<engine::AudioSource>>& pool,
                           const engine::AudioClipPtr& clip, const glm::vec3* pos);
    static void OnFF(bool flag);
    engine::Routine BattleStart();
    engine::Ref<engine::AudioSource> MakeSource(const std::string& name, float volume,
                                                bool ignoreMaster);

    static float uiVolume;
    static float ambienceVolume;
    static engine::Ref<AudioManager> instance;
    static std::int32_t moveIdx;
};

}  // namespace Korvane
