#include "platform/audio/OpenALAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {
// OpenAL takes no zero or negative pitch: the sign picks the buffer, the size has a floor.
float AlPitch(float pitch) {
    return std::max(std::fabs(pitch), 0.001f);
}

std::vector<std::int16_t> ToPcm(const AudioClip& clip, bool reversed) {
    const std::vector<float>& s = clip.Samples();
    const int ch = clip.Channels();
    const auto frames = static_cast<std::size_t>(clip.Frames());
    std::vector<std::int16_t> out(s.size());
    for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t from = reversed ? frames - 1 - f : f;
        for (int c = 0; c < ch; ++c) {
            const float v = s[from * ch + c];
            const float clamped = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
            out[f * ch + c] = static_cast<std::int16_t>(std::lrint(clamped * 32767.0f));
        }
    }
    return out;
}
}  // namespace

std::unique_ptr<OpenALAudio> OpenALAudio::Open(const std::string& device) {
    ALCdevice* dev = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!dev) return nullptr;
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return nullptr;
    }
    alListenerf(AL_GAIN, 1.0f);
    return std::make_unique<OpenALAudio>(dev, ctx);
}

OpenALAudio::OpenALAudio(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {}

OpenALAudio::~OpenALAudio() {
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [id, b] : buffers_) {
        if (b.forward) alDeleteBuffers(1, &b.forward);
        if (b.reversed) alDeleteBuffers(1, &b.reversed);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::uint32_t OpenALAudio::NewVoice() {
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Flat playback: the source sits on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    const std::uint32_t id = ++nextVoice_;
    voices_[id] = Voice{source, nullptr, false};
    return id;
}

void OpenALAudio::DeleteVoice(std::uint32_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

unsigned OpenALAudio::BufferFor(const AudioClip& clip, bool reversed) {
    Buffers& b = buffers_[clip.Id()];
    unsigned& slot = reversed ? b.reversed : b.forward;
    if (slot) return slot;
    const std::vector<std::int16_t> pcm = ToPcm(clip, reversed);
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.SampleRate());
    slot = buffer;
    return slot;
}

void OpenALAudio::Attach(Voice& v, float position, float pitch) {
    const float length = v.clip->Length();
    v.reversed = pitch < 0.0f;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(*v.clip, v.reversed)));
    alSourcef(v.source, AL_PITCH, AlPitch(pitch));
    const float p = std::clamp(position, 0.0f, length);
    alSourcef(v.source, AL_SEC_OFFSET, v.reversed ? length - p : p);
}

void OpenALAudio::Start(std::uint32_t voice, const AudioClipPtr& clip, float offset, float pitch,
                        float gain, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    alSourceStop(v.source);
    v.clip = clip;
    if (!clip || clip->Frames() == 0) return;
    alSourcef(v.source, AL_GAIN, gain);
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    Attach(v, offset, pitch);
    alSourcePlay(v.source);
}

void OpenALAudio::Stop(std::uint32_t voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) alSourceStop(it->second.source);
}

bool OpenALAudio::IsPlaying(std::uint32_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenALAudio::Position(std::uint32_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.clip) return 0.0f;
    ALfloat offset = 0.0f;
    alGetSourcef(it->second.source, AL_SEC_OFFSET, &offset);
    return it->second.reversed ? it->second.clip->Length() - offset : offset;
}

void OpenALAudio::SetGain(std::uint32_t voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end())
        alSourcef(it->second.source, AL_GAIN, gain);
}

void OpenALAudio::SetPitch(std::uint32_t voice, float pitch) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    if (v.clip && v.reversed != (pitch < 0.0f)) {
        // A change of direction needs the other buffer, from the same place in the clip.
        const bool wasPlaying = IsPlaying(voice);
        const float position = Position(voice);
        Attach(v, position, pitch);
        if (wasPlaying) alSourcePlay(v.source);
        return;
    }
    alSourcef(v.source, AL_PITCH, AlPitch(pitch));
}

void OpenALAudio::SetLoop(std::uint32_t voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end())
        alSourcei(it->second.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudio::ForgetClip(std::uint64_t clipId) {
    auto b = buffers_.find(clipId);
    if (b == buffers_.end()) return;
    for (auto& [id, v] : voices_) {
        if (v.clip && v.clip->Id() == clipId) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            v.clip = nullptr;
        }
    }
    if (b->second.forward) alDeleteBuffers(1, &b->second.forward);
    if (b->second.reversed) alDeleteBuffers(1, &b->second.reversed);
    buffers_.erase(b);
}

}  // namespace engine
