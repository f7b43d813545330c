#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextClipId{0};
}  // namespace

struct AudioClip::Key {};

AudioClip::AudioClip(const Key&, std::string name, std::int64_t frames, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      id_(++nextClipId),
      frames_(std::max<std::int64_t>(frames, 0)),
      channels_(std::clamp(channels, 1, 2)),
      sampleRate_(std::max(sampleRate, 1)) {}

AudioClip::~AudioClip() {
    if (AudioBackend* backend = LiveAudioBackend()) backend->ForgetClip(id_);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int channels, int sampleRate) {
    const int ch = std::clamp(channels, 1, 2);
    const auto frames = static_cast<std::int64_t>(samples.size()) / ch;
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), frames, ch, sampleRate);
    samples.resize(static_cast<std::size_t>(frames * ch));
    clip->samples_ = std::move(samples);
    std::call_once(clip->rendered_, [] {});
    clip->isRendered_ = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, std::int64_t frames, int channels,
                                               int sampleRate, Renderer renderer) {
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), frames, channels, sampleRate);
    clip->renderer_ = std::move(renderer);
    return clip;
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(frames_) / sampleRate_);
}

const std::vector<float>& AudioClip::Samples() const {
    std::call_once(rendered_, [this] {
        std::vector<float> out = renderer_ ? renderer_() : std::vector<float>{};
        out.resize(static_cast<std::size_t>(frames_ * channels_), 0.0f);
        samples_ = std::move(out);
        renderer_ = nullptr;
        isRendered_ = true;
    });
    return samples_;
}

bool AudioClip::IsRendered() const {
    return isRendered_;
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    const std::vector<float>& s = Samples();
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    std::size_t at = 0;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
    };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<std::uint32_t>(channels_), 2);
    put(static_cast<std::uint32_t>(sampleRate_), 4);
    put(static_cast<std::uint32_t>(sampleRate_ * channels_ * 2), 4);
    put(static_cast<std::uint32_t>(channels_ * 2), 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (float v : s) {
        const float c = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lrint(c * 32767.0f))), 2);
    }
    return out;
}

}  // namespace engine
