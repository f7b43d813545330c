/*
 * Plays sound effects through audio sources that the registered service builds as its own
 * children. OnCreate registers the service and fills the pools; the static calls go through
 * instance and play nothing before that. Named cues hand a member pointer to PlayCue, which looks
 * it up on the service and passes the clip to PlayUISound and on to PlayOnPool. The fast-forward
 * sound skips the pools and drives its own source in OnFF. The interface volume is held class-wide
 * and copied into each interface source.
 */
#include "presentation/AudioManager.h"

#include "save/KVSave.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

#include <cmath>

namespace Korvane {

// Holds only until a service is created, which loads the saved volume over it.
float AudioManager::uiVolume = 0.75f;
float AudioManager::ambienceVolume = 0.75f;
engine::Ref<AudioManager> AudioManager::instance;
std::int32_t AudioManager::moveIdx = 0;

// Resets the statics alone; a living service keeps its sources and their volumes, but the static
// calls no longer reach it.
void AudioManager::ResetClassWide() {
    uiVolume = 0.75f;
    ambienceVolume = 0.75f;
    instance = nullptr;
    moveIdx = 0;
}

KORVANE_REGISTER_RESET(AudioManager) {
    AudioManager::ResetClassWide();
}

// The source hangs on a new child object, so a general source can be moved to a sound's position
// without moving the service or the other sources.
engine::Ref<engine::AudioSource> AudioManager::MakeSource(const std::string& name, float volume,
                                                          bool ignoreMaster) {
    engine::Object& child = engine::Object::Create(name, &GetTransform());
    auto& source = child.AddComponent<engine::AudioSource>();
    source.SetLoop(false);
    source.SetVolume(volume);
    source.SetIgnoreListenerVolume(ignoreMaster);
    return &source;
}

void AudioManager::OnCreate() {
    // The first service lives on; a copy that a reloaded scene brings removes itself.
    if (instance) {
        // Returning here keeps the copy from taking over instance and from building a second set
        // of sources.
        engine::Object::Destroy(&GetObject());
        return;
    }
    instance = this;
    GetObject().MarkPersistent();
    listener = GetComponent<engine::AudioListener>();
    for (int i = 1; i <= kGeneralSources; ++i)
        audioSourceList.push_back(MakeSource("AudioSource" + std::to_string(i), 1.0f, false));
    // Has to come before the interface sources are made, since they take uiVolume as their
    // starting volume.
    uiVolume = KVSave::LoadUIVolume();
    for (int i = 1; i <= kInterfaceSources; ++i)
        uiAudioSourceList.push_back(
            MakeSource("AudioSourceUI" + std::to_string(i), uiVolume, true));
    // Kept out of both pools, so that no other sound can cut it off or inherit the pitch and start
    // time OnFF sets on it.
    ffSource = MakeSource("AudioSourceFF", 1.0f, false);
    ffSource->SetClip(clipFF);
}

// With sources 0 and 1 busy and 2 idle, source 2 plays. With all 5 interface sources busy, a sixth
// sound takes source 0 and replaces its clip. Empty references are passed over while searching; if
// the first is empty and no other source is idle, nothing plays.
void AudioManager::PlayOnPool(const std::vector<engine::Ref<engine::AudioSource>>& pool,
                              const engine::AudioClipPtr& clip, const glm::vec3* pos) {
    if (!clip || pool.empty()) return;
    engine::AudioSource* chosen = pool.front().Get();
    for (const auto& s : pool) {
        if (s && !s->IsPlaying()) {
            chosen = s.Get();
            break;
        }
    }
    if (!chosen) return;
    // Interface sounds pass no position and leave the source where it is.
    if (pos) chosen->GetTransform().SetPosition(*pos);
    chosen->SetClip(clip);
    chosen->Play();
}

void AudioManager::PlaySound(const engine::AudioClipPtr& clip, const glm::vec3& pos) {
    if (AudioManager* am = instance.Get()) PlayOnPool(am->audioSourceList, clip, &pos);
}

void AudioManager::PlayUISound(const engine::AudioClipPtr& clip) {
    if (AudioManager* am = instance.Get()) PlayOnPool(am->uiAudioSourceList, clip, nullptr);
}

// Taking a pointer to member lets the cues below name a clip without holding a service; it is
// applied only once instance is known to exist.
void AudioManager::PlayCue(Clip clip) {
    if (AudioManager* am = instance.Get()) PlayUISound(am->*clip);
}

void AudioManager::PlayHoverButton() {
    PlayCue(&AudioManager::hoverButton);
}
void AudioManager::PlayPressButton() {
    PlayCue(&AudioManager::pressButton);
}
void AudioManager::PlayNewScreen() {
    PlayCue(&AudioManager::newScreen);
}
void AudioManager::PlayPopUpMenu() {
    PlayCue(&AudioManager::popUpMenu);
}
void AudioManager::PlayInvalidAction() {
    PlayCue(&AudioManager::invalidAction);
}
void AudioManager::PlayNoAmmo() {
    PlayCue(&AudioManager::exclaimation_NoAmmo);
}
void AudioManager::PlayEquipItem() {
    PlayCue(&AudioManager::equipItem);
}
void AudioManager::PlaySwapSquad() {
    PlayCue(&AudioManager::swapSquad);
}
void AudioManager::PlayBuildItem() {
    PlayCue(&AudioManager::buildItem);
}
void AudioManager::PlayResearchItem() {
    PlayCue(&AudioManager::researchItem);
}
void AudioManager::PlayCrewAssigned() {
    PlayCue(&AudioManager::crewAssigned);
}
void AudioManager::PlayScrapMech() {
    PlayCue(&AudioManager::scrapMech);
}
void AudioManager::PlayOnUpgrade() {
    PlayCue(&AudioManager::onUpgrade);
}
void AudioManager::PlayBuyItem() {
    PlayCue(&AudioManager::buyItem);
}
void AudioManager::PlaySellItem() {
    PlayCue(&AudioManager::sellItem);
}
void AudioManager::PlayEncounter() {
    PlayCue(&AudioManager::encounter);
}
void AudioManager::PlayNotification() {
    PlayCue(&AudioManager::notification);
}
void AudioManager::PlayWarning() {
    PlayCue(&AudioManager::warning);
}
void AudioManager::PlayTimerPauseOnEvent() {
    PlayCue(&AudioManager::onTimerPauseOnEvent);
}
void AudioManager::PlayOnSMItem() {
    PlayCue(&AudioManager::newSMItem);
}
void AudioManager::PlayNewDestination() {
    PlayCue(&AudioManager::newDestination);
}
void AudioManager::PlayOnDestination() {
    PlayCue(&AudioManager::onDestination);
}
void AudioManager::PlayContractCompleted() {
    PlayCue(&AudioManager::contractCompleted);
}
void AudioManager::PlayJumpSound() {
    PlayCue(&AudioManager::jump);
}
void AudioManager::PlayNewUnit() {
    PlayCue(&AudioManager::newTurn);
}
void AudioManager::PlayHoverUnit() {
    PlayCue(&AudioManager::hoverUnit);
}
void AudioManager::PlayOrderIssued() {
    PlayCue(&AudioManager::orderIssued);
}
void AudioManager::PlayAbilityActivated() {
    PlayCue(&AudioManager::abilityActivated);
}
void AudioManager::PlayRetreat() {
    PlayCue(&AudioManager::retreat);
}
void AudioManager::PlayGameWon() {
    PlayCue(&AudioManager::gameWon);
}
void AudioManager::PlayGameLost() {
    PlayCue(&AudioManager::gameLost);
}

void AudioManager::PlayUnitMoving() {
    AudioManager* am = instance.Get();
    if (!am) return;
    // Counted up before the test, so the first call after a reset sees 1 and plays unitMoving1,
    // the second sees 2 and plays unitMoving2.
    ++moveIdx;
    PlayUISound(moveIdx % 2 ? am->unitMoving1 : am->unitMoving2);
}

void AudioManager::PlayBattleStart() {
    // The routine is started on the service because it has to wait between two sounds; the caller
    // returns without waiting for it.
    if (AudioManager* am = instance.Get()) am->StartRoutine(am->BattleStart());
}

engine::Routine AudioManager::BattleStart() {
    PlayUISound(battleKlaxon);
    // A 2 second klaxon gives a wait of 1.5 seconds. A missing klaxon counts as length 0, and the
    // wait is then held at 0 instead of going negative, so the jingle follows without delay.
    const float klaxon = battleKlaxon ? battleKlaxon->Length() : 0.0f;
    // The jingle comes in half a second before the klaxon has died away (real time: sound
    // plays at its own pace, whatever the game's time scale).
    co_await engine::WaitRealSeconds{std::max(0.0f, klaxon - 0.5f)};
    PlayUISound(battle);
}

void AudioManager::PlayShieldHit(const glm::vec3&) {
    // The service is fetched here as well as in PlaySound because the clip is read from it before
    // the call.
    if (AudioManager* am = instance.Get()) PlaySound(am->shieldHit, glm::vec3(0.0f));
}
void AudioManager::PlayShieldBreak(const glm::vec3&) {
    if (AudioManager* am = instance.Get()) PlaySound(am->shieldBreak, glm::vec3(0.0f));
}
void AudioManager::PlayShieldRecharge(const glm::vec3&) {
    if (AudioManager* am = instance.Get()) PlaySound(am->shieldRecharge, glm::vec3(0.0f));
}

// The value is kept even without a service, but a service created later replaces it with the saved
// one. Nothing is written to the save here. General sources keep their own volume.
void AudioManager::SetUIVolume(float value) {
    uiVolume = value;
    if (AudioManager* am = instance.Get())
        for (const auto& s : am->uiAudioSourceList)
            if (s) s->SetVolume(value);
}

float AudioManager::GetUIVolume() {
    return uiVolume;
}

float AudioManager::GetAmbienceVolume() {
    return ambienceVolume;
}

void AudioManager::TurnOnListener() {
    if (AudioManager* am = instance.Get(); am && am->listener) am->listener->SetEnabled(true);
}

void AudioManager::TurnOffListener() {
    if (AudioManager* am = instance.Get(); am && am->listener) am->listener->SetEnabled(false);
}

// A null result is harmless to pass on to PlayUISound, which ignores an empty clip.
engine::AudioClipPtr AudioManager::GetHoverButtonSound() {
    AudioManager* am = instance.Get();
    return am ? am->hoverButton : nullptr;
}

engine::AudioClipPtr AudioManager::GetPressButtonSound() {
    AudioManager* am = instance.Get();
    return am ? am->pressButton : nullptr;
}

void AudioManager::PlayFFOnSound() {
    OnFF(true);
}
void AudioManager::PlayFFOffSound() {
    OnFF(false);
}

// Both directions share one source, so switching quickly restarts it the other way instead of
// layering two sounds.
void AudioManager::OnFF(bool flag) {
    AudioManager* am = instance.Get();
    if (!am || !am->ffSource) return;
    if (engine::Time::TimeSinceSceneLoad() < 1.0) return;
    engine::AudioSource& s = *am->ffSource;
    // Covers a clipFF that was still empty when OnCreate handed it to the source.
    if (!s.Clip()) s.SetClip(am->clipFF);
    if (flag) {
        s.SetPitch(0.75f);
        s.SetTime(0.0f);
    } else {
        // A negative pitch plays the clip backwards, so it has to start near the end: a 3 second
        // clip starts at 2.5 and runs down to 0. Starting at 0 would leave nothing to play.
        s.SetPitch(-1.0f);
        s.SetTime(s.Clip() ? s.Clip()->Length() - 0.5f : 0.0f);
    }
    s.Play();
}

}  // namespace Korvane
