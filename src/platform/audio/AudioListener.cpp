/*
 * Keeps the master volume and the count of enabled listeners, and pushes the live sources' gains
 * again after a volume call, an enable or a disable.
 */
#include "platform/audio/AudioListener.h"

#include "platform/Reset.h"
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float masterVolume = 1.0f;
int activeListeners = 0;
}  // namespace

float AudioListener::Volume() {
    return masterVolume;
}

void AudioListener::SetVolume(float volume) {
    // NaN would pass through clamp, so it becomes 0 first.
    masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    RefreshAudioGains();
}

bool AudioListener::AnyActive() {
    return activeListeners > 0;
}

AudioListener::~AudioListener() {
    if (counted_) activeListeners = std::max(0, activeListeners - 1);
}

void AudioListener::OnEnable() {
    // counted_ lets each listener count only once, however often it is enabled.
    if (counted_) return;
    counted_ = true;
    ++activeListeners;
    RefreshAudioGains();
}

void AudioListener::OnDisable() {
    if (!counted_) return;
    counted_ = false;
    // Held at zero because a reset clears the count while a listener may still be marked as
    // counted.
    activeListeners = std::max(0, activeListeners - 1);
    RefreshAudioGains();
}

KORVANE_REGISTER_RESET(AudioListener) {
    masterVolume = 1.0f;
    activeListeners = 0;
}

}  // namespace engine
