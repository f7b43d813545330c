#include "platform/audio/Audio.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/OpenALAudio.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<AudioSource*>& LiveSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}
}  // namespace

const std::deque<Audio::Played>& AudioBackend::History() const {
    static const std::deque<Audio::Played> none;
    return none;
}

namespace {
// Clips and sources kept in class-wide tables may be destroyed after the slot at program exit;
// this flag (which needs no destruction itself) tells them the backend is gone.
bool backendGone = false;

struct BackendHolder {
    std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudio>();
    ~BackendHolder() {
        backend.reset();
        backendGone = true;
    }
};
}  // namespace

std::unique_ptr<AudioBackend>& AudioBackendSlot() {
    static BackendHolder holder;
    return holder.backend;
}

AudioBackend* LiveAudioBackend() {
    return backendGone ? nullptr : AudioBackendSlot().get();
}

void RegisterAudioSource(AudioSource& source) {
    LiveSources().push_back(&source);
}

void UnregisterAudioSource(AudioSource& source) {
    auto& list = LiveSources();
    list.erase(std::remove(list.begin(), list.end(), &source), list.end());
}

void RefreshAudioGains() {
    for (AudioSource* s : LiveSources()) s->PushGain();
}

bool Audio::Init(bool headless, const std::string& device) {
    // Voices belong to one backend: before it changes, every source lets go of its voice.
    for (AudioSource* s : LiveSources()) s->DropVoice();
    AudioBackendSlot().reset();
    if (!headless) {
        if (auto openal = OpenALAudio::Open(device)) {
            AudioBackendSlot() = std::move(openal);
            return true;
        }
        Log::Warning("No audio device could be opened; the game goes on without sound.");
    }
    AudioBackendSlot() = std::make_unique<HeadlessAudio>();
    return false;
}

void Audio::Shutdown() {
    Init(true);
}

bool Audio::HasDevice() {
    return AudioBackendSlot()->HasDevice();
}

const std::deque<Audio::Played>& Audio::History() {
    return AudioBackendSlot()->History();
}

void Audio::ClearHistory() {
    AudioBackendSlot()->ClearHistory();
}

KORVANE_REGISTER_RESET(Audio) {
    AudioBackendSlot()->ClearHistory();
}

}  // namespace engine
