/*
 * Simulates playback with arithmetic on the real-time clock. Start stores a position and a time;
 * nothing runs between calls. Queries and changes of pitch or loop first call Advance, which moves
 * that stored pair up to now, so each stretch of time counts at the settings it was played with.
 */
#include "platform/audio/HeadlessAudio.h"

#include "platform/Time.h"

#include <cmath>

namespace engine {

std::uint32_t HeadlessAudio::NewVoice() {
    const std::uint32_t id = ++nextVoice_;
    voices_[id] = Voice{};
    return id;
}

void HeadlessAudio::DeleteVoice(std::uint32_t voice) {
    voices_.erase(voice);
}

void HeadlessAudio::Start(std::uint32_t voice, const AudioClipPtr& clip, float offset, float pitch,
                          float /*gain*/, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.length = clip ? clip->Length() : 0.0f;
    v.clipId = clip ? clip->Id() : 0;
    v.loop = loop;
    v.pitch = pitch;
    v.startPosition = offset;
    v.startTime = Time::RealTime();
    // A missing or zero-length clip never counts as playing, which also keeps a zero length out of
    // Advance's fmod.
    v.playing = clip && v.length > 0.0f;
}

void HeadlessAudio::Advance(Voice& v) const {
    if (!v.playing) return;
    const double now = Time::RealTime();
    double pos = v.startPosition + (now - v.startTime) * v.pitch;
    if (v.loop) {
        pos = std::fmod(pos, static_cast<double>(v.length));
        // fmod keeps the sign, so backwards play needs the wrap: in a 4 second clip, -1 becomes 3.
        if (pos < 0.0) pos += v.length;
    } else if (v.pitch >= 0.0f ? pos >= v.length : pos <= 0.0) {
        v.playing = false;
        // A finished voice rests at the end it ran into: the clip's length forwards, 0 backwards.
        pos = v.pitch < 0.0f ? 0.0 : v.length;
    }
    v.startPosition = static_cast<float>(pos);
    v.startTime = now;
}

void HeadlessAudio::Stop(std::uint32_t voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.playing = false;
        it->second.startPosition = 0.0f;
    }
}

bool HeadlessAudio::IsPlaying(std::uint32_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    Advance(it->second);
    return it->second.playing;
}

float HeadlessAudio::Position(std::uint32_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0.0f;
    Advance(it->second);
    return it->second.startPosition;
}

void HeadlessAudio::SetGain(std::uint32_t /*voice*/, float /*gain*/) {}

void HeadlessAudio::SetPitch(std::uint32_t voice, float pitch) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Settles the time so far at the old pitch: 2 s at pitch 1, then 1 s at pitch 2, gives 4 s,
    // not 6.
    Advance(it->second);
    it->second.pitch = pitch;
}

void HeadlessAudio::SetLoop(std::uint32_t voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Advance(it->second);
    it->second.loop = loop;
}

void HeadlessAudio::ForgetClip(std::uint64_t clipId) {
    for (auto& [id, v] : voices_)
        if (v.clipId == clipId) v = Voice{};
}

void HeadlessAudio::Record(Audio::Played played) {
    // The oldest entry goes first, so the history never exceeds the limit.
    if (history_.size() >= kHistoryLimit) history_.pop_front();
    history_.push_back(std::move(played));
}

}  // namespace engine
