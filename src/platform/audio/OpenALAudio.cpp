/*
 * Plays voices through OpenAL sources along two paths. A clip held whole goes through Attach,
 * which binds a cached buffer, forward or reversed, and lets OpenAL do the looping. A streamed
 * clip goes through StartStream, which fills a short queue at once; after that the feeder thread
 * renders blocks in Feed and Requeue swaps them for played buffers. The backend's mutex covers the
 * voice and buffer tables, and each stream has its own lock for its reader and ready blocks. Where
 * both are held, the backend's is taken first.
 */
#include "platform/audio/OpenALAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <dlfcn.h>

namespace engine {

namespace {
// OpenAL takes no zero or negative pitch: the sign picks the buffer, the size has a floor.
float AlPitch(float pitch) {
    // Pitch -1.5 gives 1.5, and 0 gives 0.001, which is nearly standing still.
    return std::max(std::fabs(pitch), 0.001f);
}

// The clip's 16-bit samples, backwards for a negative pitch; forwards they are the clip's own.
const std::vector<std::int16_t>& ToPcm(const AudioClip& clip, bool reversed,
                                       std::vector<std::int16_t>& scratch) {
    const std::vector<std::int16_t>& s = clip.Pcm();
    if (!reversed) return s;
    const int ch = clip.Channels();
    const auto frames = static_cast<std::size_t>(clip.Frames());
    scratch.resize(s.size());
    // Whole frames are reversed, not single samples, so the channels keep their places: L0 R0 L1
    // R1 becomes L1 R1 L0 R0.
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < ch; ++c) scratch[f * ch + c] = s[(frames - 1 - f) * ch + c];
    // The result refers to the caller's scratch vector, which must live as long as the samples are
    // in use.
    return scratch;
}
}  // namespace

namespace {
void Silent(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft reads its log level when it first starts: unless the user set one, it is turned
// off. The ALSA library it opens on Linux prints its own errors when there is no sound card;
// its error handler is the switch for those, set the same way, only when the user has not asked
// for OpenAL's log.
void QuietLibraries() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&Silent);
        // Left loaded: the handler must outlive every call OpenAL makes into ALSA.
    }
}
}  // namespace

std::unique_ptr<OpenALAudio> OpenALAudio::Open(const std::string& device) {
    QuietLibraries();
    // An empty name passes null, which asks OpenAL for its default device.
    ALCdevice* dev = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!dev) return nullptr;
    // No effect sends: the game's rooms and echoes are in its sounds. The library keeps every
    // send's state for each of its voices, so a context without them is megabytes smaller.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* ctx = alcCreateContext(dev, attributes);
    // The current context is shared by the whole process, so the feeder thread can make OpenAL
    // calls without setting one itself. When this step fails, what was opened so far is closed
    // again.
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return nullptr;
    }
    alListenerf(AL_GAIN, 1.0f);
    return std::make_unique<OpenALAudio>(dev, ctx);
}

// The feeder starts running during construction. It is the last member, so the tables, mutex and
// condition it uses already exist.
OpenALAudio::OpenALAudio(ALCdevice* device, ALCcontext* context)
    : device_(device),
      context_(context),
      feeder_([this](std::stop_token stop) { Feed(std::move(stop)); }) {}

OpenALAudio::~OpenALAudio() {
    feeder_.request_stop();
    wake_.notify_all();
    // The feeder touches sources and streams, so it must have ended before any of them is deleted.
    if (feeder_.joinable()) feeder_.join();
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        // Detaching comes before deletion because OpenAL refuses to delete a buffer that a source
        // still holds. For the same reason the shared clip buffers go only after all the sources.
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
        if (!v.owned.empty()) alDeleteBuffers(static_cast<ALsizei>(v.owned.size()), v.owned.data());
    }
    for (auto& [id, b] : buffers_) {
        if (b.forward) alDeleteBuffers(1, &b.forward);
        if (b.reversed) alDeleteBuffers(1, &b.reversed);
    }
    // A context must not be current when it is destroyed, and a device closes only once its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::uint32_t OpenALAudio::NewVoice() {
    std::lock_guard lock(mutex_);
    ALuint source = 0;
    // Clears any older error, so that the check below speaks only for alGenSources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Flat playback: the source sits on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    // Ids start at 1, which leaves 0 free to report failure.
    const std::uint32_t id = ++nextVoice_;
    voices_[id] = Voice{.source = source};
    return id;
}

void OpenALAudio::DeleteVoice(std::uint32_t voice) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    if (!v.owned.empty()) alDeleteBuffers(static_cast<ALsizei>(v.owned.size()), v.owned.data());
    // The feeder may still be rendering this voice's stream; its own shared pointer keeps the
    // stream alive until it is done.
    voices_.erase(it);
}

unsigned OpenALAudio::BufferFor(const AudioClip& clip, bool reversed) {
    Buffers& b = buffers_[clip.Id()];
    unsigned& slot = reversed ? b.reversed : b.forward;
    // Samples are uploaded once per clip and direction. After a failed alGenBuffers the slot stays
    // 0, so the next request tries again.
    if (slot) return slot;
    std::vector<std::int16_t> scratch;
    const std::vector<std::int16_t>& pcm = ToPcm(clip, reversed, scratch);
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.SampleRate());
    slot = buffer;
    return slot;
}

// The caller holds the backend's mutex and has set the voice's clip. The source is left stopped at
// the new position, and starting it is up to the caller.
void OpenALAudio::Attach(Voice& v, float position, float pitch) {
    const float length = v.clip->Length();
    v.reversed = pitch < 0.0f;
    // OpenAL does not let the buffer of a playing source be changed.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(*v.clip, v.reversed)));
    alSourcef(v.source, AL_PITCH, AlPitch(pitch));
    const float p = std::clamp(position, 0.0f, length);
    // Positions are always in forward clip time. In a 10 second clip played backwards, position 3
    // lies 7 seconds into the reversed buffer; Position converts back the same way.
    alSourcef(v.source, AL_SEC_OFFSET, v.reversed ? length - p : p);
}

// Stopping the source and setting buffer 0 releases its whole queue, so every owned buffer is
// spare again. The buffers are kept for the voice's next stream.
void OpenALAudio::EndStream(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    v.spare = v.owned;
    v.queuedFrames.clear();
    v.stream = nullptr;
    v.wantPlay = false;
}

void OpenALAudio::StartStream(Voice& v, float offset, bool loop) {
    const AudioClip& clip = *v.clip;
    EndStream(v);
    if (v.owned.empty()) {
        v.owned.assign(kQueuedBuffers, 0);
        alGetError();
        alGenBuffers(kQueuedBuffers, v.owned.data());
        if (alGetError() != AL_NO_ERROR) {
            v.owned.clear();
            return;
        }
        v.spare = v.owned;
    }
    // Seconds become a frame within the clip: 1.5 s at 44100 Hz is frame 66150.
    const std::int64_t start = std::clamp<std::int64_t>(
        std::llround(static_cast<double>(std::max(offset, 0.0f)) * clip.SampleRate()), 0,
        clip.Frames());
    // The stream's lock is not needed while filling below: the feeder finds streams only through
    // the voice table, whose mutex the caller holds.
    v.stream = std::make_shared<Stream>(ClipReader(v.clip, start, loop), clip.Channels());
    v.queueStartFrame = start;
    v.loop = loop;
    v.wantPlay = true;
    // The first buffers come from the clip's head without waiting; the feeder does the rest.
    std::vector<std::int16_t> block(static_cast<std::size_t>(kBlockFrames) * clip.Channels());
    const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    while (!v.spare.empty()) {
        const int n = v.stream->reader.Read(block.data(), kBlockFrames, false);
        // The head may give fewer blocks than there are buffers. What is left over stays spare,
        // and Requeue fills it from the feeder's blocks.
        if (n <= 0) break;
        const unsigned buffer = v.spare.back();
        v.spare.pop_back();
        alBufferData(buffer, format, block.data(),
                     static_cast<ALsizei>(n * clip.Channels() * sizeof(std::int16_t)),
                     clip.SampleRate());
        alSourceQueueBuffers(v.source, 1, &buffer);
        v.queuedFrames.push_back(n);
    }
    if (!v.queuedFrames.empty()) alSourcePlay(v.source);
    // Set under the mutex and then signalled, so a sleeping feeder wakes for the new stream
    // instead of waiting out its timeout.
    started_ = true;
    wake_.notify_all();
}

void OpenALAudio::Requeue(Voice& v) {
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    // Played buffers leave the queue oldest first, in the same order as their frame counts.
    for (; processed > 0 && !v.queuedFrames.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(v.source, 1, &buffer);
        // Keeps Position steady: removing a played block of 8192 frames lowers the source's offset
        // in the queue by 8192, and the queue's start rises by as much.
        v.queueStartFrame += v.queuedFrames.front();
        v.queuedFrames.pop_front();
        v.spare.push_back(buffer);
    }
    const AudioClip& clip = *v.clip;
    const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    bool drained = false;
    {
        std::lock_guard streamLock(v.stream->mutex);
        while (!v.spare.empty() && !v.stream->ready.empty()) {
            const std::vector<std::int16_t>& block = v.stream->ready.front();
            const unsigned buffer = v.spare.back();
            v.spare.pop_back();
            alBufferData(buffer, format, block.data(),
                         static_cast<ALsizei>(block.size() * sizeof(std::int16_t)),
                         clip.SampleRate());
            alSourceQueueBuffers(v.source, 1, &buffer);
            // A stereo block of 16384 samples counts as 8192 frames.
            v.queuedFrames.push_back(static_cast<int>(block.size()) / clip.Channels());
            v.stream->ready.pop_front();
        }
        // Read under the stream's lock, so that the end flag and the empty list belong to the same
        // moment.
        drained = v.stream->ended && v.stream->ready.empty();
    }
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return;
    // A stopped source alone proves nothing, as it also stops when the feeder falls behind. Only
    // with the reader at its end and no block left to queue is the clip over.
    if (drained && (v.queuedFrames.empty() || state == AL_STOPPED)) {
        // The last block has played.
        v.wantPlay = false;
        return;
    }
    // Not started yet, or the queue ran dry for a moment: go on with what is queued now.
    if (!v.queuedFrames.empty()) alSourcePlay(v.source);
}

void OpenALAudio::Feed(std::stop_token stop) {
    // Shared pointers keep each stream alive while it is rendered without the backend's mutex,
    // even if its voice is stopped or deleted meanwhile.
    std::vector<std::shared_ptr<Stream>> work;
    while (!stop.stop_requested()) {
        work.clear();
        {
            std::lock_guard lock(mutex_);
            for (auto& [id, v] : voices_)
                if (v.stream && v.wantPlay) work.push_back(v.stream);
        }
        // Rendering ahead happens outside the backend's lock: the game's own calls never wait
        // for the music to be made.
        for (const auto& s : work) {
            std::lock_guard streamLock(s->mutex);
            while (s->ready.size() < kBlocksAhead && !s->ended) {
                std::vector<std::int16_t> block(static_cast<std::size_t>(kBlockFrames) *
                                                s->channels);
                const int n = s->reader.Read(block.data(), kBlockFrames, true);
                if (n <= 0) {
                    // An empty read is not always the end. Unless the reader says so, the stream
                    // is tried again on the next round.
                    s->ended = s->reader.AtEnd();
                    break;
                }
                block.resize(static_cast<std::size_t>(n) * s->channels);
                s->ready.push_back(std::move(block));
            }
        }
        // Voices may have changed during rendering, so the table is walked again rather than the
        // work list. Between rounds the wait is at most 20 ms while streaming, well under the 186
        // ms that one block lasts at 44100 Hz.
        std::unique_lock lock(mutex_);
        for (auto& [id, v] : voices_)
            if (v.stream && v.wantPlay) Requeue(v);
        // With nothing streaming the feeder sleeps until a start wakes it.
        wake_.wait_for(lock, stop, std::chrono::milliseconds(work.empty() ? 500 : 20),
                       [this] { return started_; });
        started_ = false;
    }
}

void OpenALAudio::Start(std::uint32_t voice, const AudioClipPtr& clip, float offset, float pitch,
                        float gain, bool loop) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    alSourceStop(v.source);
    // A voice can go from a streamed clip to a whole one, so the old queue is cleared before a
    // single buffer is attached.
    if (v.stream) EndStream(v);
    v.clip = clip;
    if (!clip || clip->Frames() == 0) return;
    alSourcef(v.source, AL_GAIN, gain);
    if (clip->IsStreamed()) {
        v.reversed = false;
        // The reader does the looping. A looping source would repeat its queue and never report a
        // buffer as played, so no new block could get in.
        alSourcei(v.source, AL_LOOPING, AL_FALSE);
        alSourcef(v.source, AL_PITCH, AlPitch(pitch));
        StartStream(v, offset, loop);
        return;
    }
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    Attach(v, offset, pitch);
    alSourcePlay(v.source);
}

void OpenALAudio::Stop(std::uint32_t voice) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.stream) {
        EndStream(it->second);
        return;
    }
    alSourceStop(it->second.source);
}

bool OpenALAudio::IsPlaying(std::uint32_t voice) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    // The source state would read as stopped whenever the queue runs dry for a moment; the wish to
    // play holds until the real end or a stop.
    if (it->second.stream) return it->second.wantPlay;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenALAudio::Position(std::uint32_t voice) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.clip) return 0.0f;
    if (const Voice& v = it->second; v.stream) {
        // The queue's place in the clip, and the source's place in the queue.
        ALint sample = 0;
        alGetSourcei(v.source, AL_SAMPLE_OFFSET, &sample);
        const std::int64_t frames = std::max<std::int64_t>(v.clip->Frames(), 1);
        // The remainder brings a looping stream back into the clip: queue start 90000 plus offset
        // 20000 in a clip of 100000 frames is frame 10000.
        const std::int64_t at = (v.queueStartFrame + sample) % frames;
        return static_cast<float>(static_cast<double>(at) / v.clip->SampleRate());
    }
    ALfloat offset = 0.0f;
    alGetSourcef(it->second.source, AL_SEC_OFFSET, &offset);
    return it->second.reversed ? it->second.clip->Length() - offset : offset;
}

void OpenALAudio::SetGain(std::uint32_t voice, float gain) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end())
        alSourcef(it->second.source, AL_GAIN, gain);
}

void OpenALAudio::SetPitch(std::uint32_t voice, float pitch) {
    std::unique_lock lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    if (v.stream) {
        // Only the speed changes: a stream keeps going forwards whatever the sign.
        alSourcef(v.source, AL_PITCH, AlPitch(pitch));
        return;
    }
    if (v.clip && v.reversed != (pitch < 0.0f)) {
        // A change of direction needs the other buffer, from the same place in the clip.
        lock.unlock();
        const bool wasPlaying = IsPlaying(voice);
        const float position = Position(voice);
        lock.lock();
        Attach(v, position, pitch);
        if (wasPlaying) alSourcePlay(v.source);
        return;
    }
    alSourcef(v.source, AL_PITCH, AlPitch(pitch));
}

void OpenALAudio::SetLoop(std::uint32_t voice, bool loop) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (Voice& v = it->second; v.stream) {
        v.loop = loop;
        std::lock_guard streamLock(v.stream->mutex);
        v.stream->reader.SetLoop(loop);
        // Taken anew from the reader, because a flag left from the old loop setting would keep the
        // feeder from rendering further blocks.
        v.stream->ended = v.stream->reader.AtEnd();
        return;
    }
    alSourcei(it->second.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudio::ForgetClip(std::uint64_t clipId) {
    std::lock_guard lock(mutex_);
    auto b = buffers_.find(clipId);
    if (b == buffers_.end()) return;
    for (auto& [id, v] : voices_) {
        if (v.clip && v.clip->Id() == clipId) {
            // Voices let go of the clip's buffers first, since OpenAL will not delete a buffer in
            // use.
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
