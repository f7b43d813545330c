/*
 * Drives one backend voice per source. The first successful Play asks the backend for a voice, and
 * the source keeps that id until it is destroyed; id 0 means there is none. The setters store
 * their value and pass it on only when a voice exists, and Play hands over all the stored
 * settings.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Clamp01(float v) {
    // NaN and both infinities give 0, since clamp alone would let NaN through.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

AudioSource::AudioSource() {
    RegisterAudioSource(*this);
}

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      ignoreListenerVolume_(other.ignoreListenerVolume_) {
    // The pending time and the voice keep their defaults: with a shared voice id, destroying one
    // source would delete the other's voice.
    RegisterAudioSource(*this);
}

AudioSource::~AudioSource() {
    UnregisterAudioSource(*this);
    DropVoice();
}

void AudioSource::DropVoice() {
    if (AudioBackend* backend = LiveAudioBackend(); backend && voice_) backend->DeleteVoice(voice_);
    voice_ = 0;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves playback and the pending time alone.
    if (clip_ != clip) Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    PushGain();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? pitch : 1.0f;
    if (voice_) AudioBackendSlot()->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) AudioBackendSlot()->SetLoop(voice_, loop_);
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
    ignoreListenerVolume_ = ignore;
    PushGain();
}

float AudioSource::EffectiveGain() const {
    // Without a listener even sources that ignore the master volume are silent. With one, volume
    // 0.5 and master 0.4 give 0.2, or 0.5 when ignored.
    if (!AudioListener::AnyActive()) return 0.0f;
    return volume_ * (ignoreListenerVolume_ ? 1.0f : AudioListener::Volume());
}

void AudioSource::PushGain() {
    if (voice_) AudioBackendSlot()->SetGain(voice_, EffectiveGain());
}

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->Length() : 0.0f;
    const float t = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
    pendingTime_ = t;
    if (IsPlaying()) AudioBackendSlot()->Start(voice_, clip_, t, pitch_, EffectiveGain(), loop_);
}

float AudioSource::Time() const {
    if (IsPlaying()) return AudioBackendSlot()->Position(voice_);
    return pendingTime_ >= 0.0f ? pendingTime_ : 0.0f;
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) return;
    AudioBackend& out = *AudioBackendSlot();
    if (!voice_) voice_ = out.NewVoice();
    if (!voice_) return;
    float offset = pendingTime_ >= 0.0f ? pendingTime_ : 0.0f;
    // Only an unset time moves a backwards start to the end; a time set to 0 stays 0.
    if (pitch_ < 0.0f && pendingTime_ < 0.0f) offset = clip_->Length();
    // Used up here, so the next Play starts afresh.
    pendingTime_ = -1.0f;
    out.Start(voice_, clip_, offset, pitch_, EffectiveGain(), loop_);
    out.Record(Audio::Played{clip_->Name(), GetObject().Name(), offset, pitch_, EffectiveGain(),
                             loop_, engine::Time::RealTime(), engine::Time::FrameCount()});
}

void AudioSource::Stop() {
    pendingTime_ = -1.0f;
    if (voice_) AudioBackendSlot()->Stop(voice_);
}

bool AudioSource::IsPlaying() const {
    return voice_ && IsActiveAndEnabled() && AudioBackendSlot()->IsPlaying(voice_);
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
