#include "assets/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvane {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kSixtyDb = 6.90775527898f;  // ln(1000)
// Feedback lines that decay in silence would sink into denormal numbers, which the processor
// handles many times slower; a far inaudible offset keeps them normal.
constexpr float kAntiDenormal = 1e-18f;

// A fast sine of a phase in turns (any real), within a few thousandths of the true value.
float SinTurns(float phase) {
    float x = phase - std::floor(phase);  // 0..1
    x = x * 2.0f - 1.0f;                  // -1..1, sine of (x + 1) * pi = -sin(x * pi)
    const float y = 4.0f * x * (1.0f - std::fabs(x));
    return -(y * (0.775f + 0.225f * std::fabs(y)));
}

// Smooths the jump of a saw or square wave at a phase wrap (band-limited step).
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float SoftClip(float x) {
    const float c = std::clamp(x, -3.0f, 3.0f);
    return c * (27.0f + c * c) / (27.0f + 9.0f * c * c);
}

struct NoiseGen {
    std::uint32_t state;
    explicit NoiseGen(std::uint32_t seed) : state(seed ? seed * 2654435761u : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
    }
};

// A state-variable filter (trapezoidal), stable under fast cutoff sweeps.
struct Svf {
    float ic1 = 0.0f, ic2 = 0.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 1.0f;
    void Set(float cutoff, float q) {
        const float fc = std::clamp(cutoff, 20.0f, 0.45f * Synth::kRate);
        const float g = std::tan(3.14159265f * fc / Synth::kRate);
        k = 1.0f / std::max(q, 0.1f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float Run(float v0, Synth::FilterKind kind) {
        const float v3 = v0 - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1 + kAntiDenormal;
        ic2 = 2.0f * v2 - ic2 + kAntiDenormal;
        switch (kind) {
            case Synth::LowPass:
                return v2;
            case Synth::HighPass:
                return v0 - k * v1 - v2;
            case Synth::BandPass:
                return v1;
            default:
                return v0;
        }
    }
};

// One period of a wave at a phase in [0, 1); dt is the phase step, for the band-limited edges.
template <Synth::Wave W>
float WaveAt(float p, float dt, float width) {
    if constexpr (W == Synth::Sine) {
        return SinTurns(p);
    } else if constexpr (W == Synth::Triangle) {
        return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    } else if constexpr (W == Synth::Saw) {
        return 2.0f * p - 1.0f - PolyBlep(p, dt);
    } else {
        float v = p < width ? 1.0f : -1.0f;
        v += PolyBlep(p, dt);
        float q = p - width;
        if (q < 0.0f) q += 1.0f;
        return v - PolyBlep(q, dt);
    }
}

float Wrap(float p) {
    return p - std::floor(p);
}

// The oscillator part of a layer: `count` samples of the summed unison voices into `out`, with
// pitch from `freqAt` (per sample) and phase modulation from `pmAt`.
template <Synth::Wave W>
void Oscillate(float* out, int count, const float* freq, const float* pm, int voices,
               const float* spread, float* phase, float width) {
    constexpr float dt = 1.0f / Synth::kRate;
    for (int v = 0; v < voices; ++v) {
        float ph = phase[v];
        const float k = spread[v] * dt;
        for (int i = 0; i < count; ++i) {
            const float inc = freq[i] * k;
            const float p = pm ? Wrap(ph + pm[i]) : ph;
            out[i] += WaveAt<W>(p, inc, width);
            ph += inc;
            if (ph >= 1.0f) ph -= 1.0f;
        }
        phase[v] = ph;
    }
}
}  // namespace

int Synth::Frames(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}

Synth::Buffer Synth::Empty(float seconds, int channels) {
    return Buffer(static_cast<std::size_t>(Frames(seconds)) * channels, 0.0f);
}

float Synth::NoteHz(float midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

void Synth::Add(Buffer& out, const Layer& l, int channels) {
    const int total = static_cast<int>(out.size()) / channels;
    const int first = Frames(l.start);
    const int count = std::min(Frames(l.length), total - first);
    if (count <= 0 || first < 0) return;
    const float dt = 1.0f / kRate;

    // Work buffers stay allocated between layers: fresh pages for every note cost more than
    // the synthesis itself.
    thread_local std::vector<float> freq, sig, pm;
    freq.resize(std::max(freq.size(), static_cast<std::size_t>(count)));
    sig.assign(static_cast<std::size_t>(count), 0.0f);

    // Pitch per sample: a log sweep, then vibrato.
    {
        const float sweepTime = l.sweep > 0.0f ? l.sweep : l.length;
        const int sweepFrames = std::max(1, Frames(sweepTime));
        const float step =
            l.freqEnd > 0.0f ? std::pow(l.freqEnd / l.freq, 1.0f / sweepFrames) : 1.0f;
        float f = l.freq;
        float vib = 0.0f;
        for (int i = 0; i < count; ++i) {
            freq[i] = l.vibratoDepth > 0.0f ? f * (1.0f + l.vibratoDepth * SinTurns(vib)) : f;
            vib += l.vibratoHz * dt;
            if (i < sweepFrames) f *= step;
        }
    }

    // The raw signal.
    NoiseGen noise(l.seed);
    if (l.wave == Noise) {
        for (int i = 0; i < count; ++i) sig[i] = noise.Next();
    } else {
        const bool fm = l.fmRatio > 0.0f && l.fmIndex != 0.0f;
        if (fm) {
            pm.resize(std::max(pm.size(), static_cast<std::size_t>(count)));
            const float fmStep = l.fmDecay > 0.0f ? std::exp(-1.0f / (l.fmDecay * kRate)) : 1.0f;
            float index = l.fmIndex / kTwoPi;
            float mod = 0.0f;
            for (int i = 0; i < count; ++i) {
                pm[i] = index * SinTurns(mod);
                mod += freq[i] * l.fmRatio * dt;
                if (mod >= 1.0f) mod -= 1.0f;
                index = std::fabs(index) > 1e-6f ? index * fmStep : 0.0f;
            }
        }
        const int voices = std::clamp(l.unison, 1, 8);
        std::array<float, 8> phase{};
        std::array<float, 8> spread{};
        for (int v = 0; v < voices; ++v) {
            phase[v] = voices > 1 ? (noise.Next() + 1.0f) * 0.5f : 0.0f;
            const float cents =
                voices > 1 ? l.detune * (static_cast<float>(v) / (voices - 1) - 0.5f) : 0.0f;
            spread[v] = std::pow(2.0f, cents / 1200.0f);
        }
        const float* pmp = fm ? pm.data() : nullptr;
        switch (l.wave) {
            case Sine:
                Oscillate<Sine>(sig.data(), count, freq.data(), pmp, voices, spread.data(),
                                phase.data(), l.pulseWidth);
                break;
            case Triangle:
                Oscillate<Triangle>(sig.data(), count, freq.data(), pmp, voices, spread.data(),
                                    phase.data(), l.pulseWidth);
                break;
            case Saw:
                Oscillate<Saw>(sig.data(), count, freq.data(), pmp, voices, spread.data(),
                               phase.data(), l.pulseWidth);
                break;
            default:
                Oscillate<Square>(sig.data(), count, freq.data(), pmp, voices, spread.data(),
                                  phase.data(), l.pulseWidth);
                break;
        }
        const float voiceGain = 1.0f / std::sqrt(static_cast<float>(voices));
        for (int i = 0; i < count; ++i) sig[i] *= voiceGain;
    }

    // Filter with its cutoff sweep, then drive.
    if (l.filter != NoFilter) {
        Svf filter;
        const float cutStep =
            l.cutoffEnd > 0.0f ? std::pow(l.cutoffEnd / l.cutoff, 1.0f / count) : 1.0f;
        const float blockStep = std::pow(cutStep, 16.0f);
        float cutoff = l.cutoff;
        for (int i = 0; i < count; ++i) {
            if ((i & 15) == 0) {
                filter.Set(cutoff, l.resonance);
                cutoff *= blockStep;
            }
            sig[i] = filter.Run(sig[i], l.filter);
        }
    }
    if (l.drive > 1.0f) {
        const float norm = 1.0f / SoftClip(l.drive);
        for (int i = 0; i < count; ++i) sig[i] = SoftClip(sig[i] * l.drive) * norm;
    }

    // Envelope, tremolo and the mix into the buffer.
    const float decayStep = l.decay > 0.0f ? std::exp(-kSixtyDb / (l.decay * kRate)) : 1.0f;
    const int attackFrames = Frames(l.attack);
    const int holdEnd = attackFrames + Frames(l.hold);
    const int releaseFrames = std::max(1, std::min(Frames(l.release), count));
    float panL = l.gain, panR = l.gain;
    if (channels == 2) {
        const float a = (std::clamp(l.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        panL *= std::cos(a);
        panR *= std::sin(a);
    }
    float level = 1.0f;
    float trem = 0.0f;
    float* dst = out.data() + static_cast<std::size_t>(first) * channels;
    for (int i = 0; i < count; ++i) {
        float env;
        if (i < attackFrames) {
            env = static_cast<float>(i) / attackFrames;
        } else {
            env = level;
            if (i >= holdEnd) level = level > 1e-5f ? level * decayStep : 0.0f;
        }
        const int left = count - i;
        if (left < releaseFrames) env *= static_cast<float>(left) / releaseFrames;
        if (l.tremoloDepth > 0.0f) {
            env *= 1.0f - l.tremoloDepth * (0.5f + 0.5f * SinTurns(trem));
            trem += l.tremoloHz * dt;
        }
        const float v = sig[i] * env;
        if (channels == 2) {
            dst[2 * i] += v * panL;
            dst[2 * i + 1] += v * panR;
        } else {
            dst[i] += v * panL;
        }
    }
}

Synth::EchoLine::EchoLine(float delay, float feedback, float mix, int channels)
    : delay_(std::max(1, Frames(delay))),
      channels_(std::clamp(channels, 1, 2)),
      feedback_(feedback),
      mix_(mix),
      dry_(static_cast<std::size_t>(delay_) * channels_, 0.0f),
      wet_(static_cast<std::size_t>(delay_) * channels_, 0.0f) {}

void Synth::EchoLine::Process(float* samples, int frames) {
    // Ring buffers of the last `delay` seconds of input and of the echo line, per channel.
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels_; ++c) {
            const std::size_t at = static_cast<std::size_t>(c) * delay_ + pos_;
            float& sample = samples[static_cast<std::size_t>(i) * channels_ + c];
            const float line = dry_[at] + feedback_ * wet_[at] + kAntiDenormal;
            dry_[at] = sample;
            wet_[at] = line;
            sample += mix_ * line;
        }
        if (++pos_ == delay_) pos_ = 0;
    }
}

void Synth::Echo(Buffer& out, float delay, float feedback, float mix, int channels) {
    EchoLine line(delay, feedback, mix, channels);
    line.Process(out.data(), static_cast<int>(out.size()) / std::clamp(channels, 1, 2));
}

Synth::Room::Room(float room, float mix, int channels)
    : channels_(std::clamp(channels, 1, 2)),
      feedback_(std::clamp(0.7f + 0.28f * room, 0.0f, 0.97f)),
      mix_(mix) {
    // One mono room from the sum of the channels: four damped combs in parallel, then two
    // all-passes. In stereo the right channel hears it a little later, which sounds wide.
    static constexpr std::array<float, 4> kComb = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    static constexpr std::array<float, 2> kAllPass = {0.005f, 0.0017f};
    const float scale = 1.0f + room * 1.5f;
    for (float base : kComb)
        combs_.push_back(
            Line{std::vector<float>(static_cast<std::size_t>(std::max(1, Frames(base * scale)))), 0,
                 0.0f});
    for (float base : kAllPass)
        allPasses_.push_back(
            Line{std::vector<float>(static_cast<std::size_t>(std::max(1, Frames(base)))), 0, 0.0f});
    if (channels_ == 2) spread_.assign(static_cast<std::size_t>(Frames(0.011f)), 0.0f);
}

void Synth::Room::Process(float* samples, int frames) {
    const float inScale = 0.5f / channels_;
    for (int i = 0; i < frames; ++i) {
        float* frame = samples + static_cast<std::size_t>(i) * channels_;
        float in = 0.0f;
        for (int c = 0; c < channels_; ++c) in += frame[c];
        float wet = 0.0f;
        for (Line& l : combs_) {
            const float y = l.data[l.pos];
            l.damp = y * 0.6f + l.damp * 0.4f + kAntiDenormal;
            l.data[l.pos] = in * inScale + l.damp * feedback_;
            wet += y * 0.5f;
            if (++l.pos == static_cast<int>(l.data.size())) l.pos = 0;
        }
        for (Line& l : allPasses_) {
            const float buf = l.data[l.pos];
            const float x = wet;
            l.data[l.pos] = x + buf * 0.5f + kAntiDenormal;
            wet = buf - x * 0.5f;
            if (++l.pos == static_cast<int>(l.data.size())) l.pos = 0;
        }
        frame[0] += mix_ * wet;
        if (channels_ == 2) {
            if (spread_.empty()) {
                frame[1] += mix_ * wet;
            } else {
                frame[1] += mix_ * spread_[spreadPos_];
                spread_[spreadPos_] = wet;
                if (++spreadPos_ == static_cast<int>(spread_.size())) spreadPos_ = 0;
            }
        }
    }
}

void Synth::Reverb(Buffer& out, float room, float mix, int channels) {
    Room r(room, mix, channels);
    r.Process(out.data(), static_cast<int>(out.size()) / std::clamp(channels, 1, 2));
}

float Synth::Peak(const Buffer& b) {
    float p = 0.0f;
    for (float v : b) p = std::max(p, std::fabs(v));
    return p;
}

float Synth::Rms(const Buffer& b) {
    if (b.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : b) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / b.size()));
}

void Synth::Finish(Buffer& out, float loudness, float peak, int channels) {
    const float p = Peak(out);
    const float r = Rms(out);
    if (p > 0.0f && r > 0.0f) {
        const float k = std::min(peak / p, loudness / r);
        for (float& v : out) v *= k;
    }
    FadeEnd(out, channels);
}

void Synth::FadeEnd(Buffer& out, int channels) {
    const int ch = std::clamp(channels, 1, 2);
    const int frames = static_cast<int>(out.size()) / ch;
    const int fade = std::min(frames, Frames(0.006f));
    for (int i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / fade;
        for (int c = 0; c < ch; ++c) out[static_cast<std::size_t>(frames - 1 - i) * ch + c] *= g;
    }
}

void Synth::RemoveDc(Buffer& out, int channels) {
    const int ch = std::clamp(channels, 1, 2);
    const std::size_t frames = out.size() / ch;
    if (frames < 2) return;
    const float r = std::exp(-kTwoPi * 20.0f / kRate);
    for (int c = 0; c < ch; ++c) {
        float x1 = 0.0f, y1 = 0.0f;
        for (std::size_t i = 0; i < frames; ++i) {
            float& v = out[i * ch + c];
            const float y = v - x1 + r * y1 + kAntiDenormal;
            x1 = v;
            y1 = y;
            v = y;
        }
    }
    CentreMean(out, ch);
}

void Synth::CentreMean(Buffer& out, int channels) {
    const int ch = std::clamp(channels, 1, 2);
    const std::size_t frames = out.size() / ch;
    if (frames < 2) return;
    for (int c = 0; c < ch; ++c) {
        double sum = 0.0;
        for (std::size_t i = 0; i < frames; ++i) sum += out[i * ch + c];
        // What is left (a high-pass cut off by the end of the clip) goes along a sine arch:
        // a change far too slow to hear, and no step where the clip starts or ends.
        const double mean = sum / static_cast<double>(frames);
        const double archMean = 2.0 / 3.14159265358979;
        for (std::size_t i = 0; i < frames; ++i) {
            const double arch = std::sin(3.14159265358979 * (i + 0.5) / frames);
            out[i * ch + c] -= static_cast<float>(mean / archMean * arch);
        }
    }
}

void Synth::Limit(Buffer& out, float ceiling, int channels) {
    const int ch = std::clamp(channels, 1, 2);
    const int frames = static_cast<int>(out.size()) / ch;
    if (frames == 0 || ceiling <= 0.0f) return;
    // The gain each frame needs, the least of it over the next `ahead` frames, a release towards
    // unity, then a moving mean over `ahead` frames: every mean is of gains that were each at
    // most what that frame needs, so no frame passes the ceiling, and the gain never jumps.
    const int ahead = std::max(1, Frames(0.0015f));
    const float release = 1.0f - std::exp(-1.0f / (0.06f * kRate));
    std::vector<float> need(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        float p = 0.0f;
        for (int c = 0; c < ch; ++c)
            p = std::max(p, std::fabs(out[static_cast<std::size_t>(i) * ch + c]));
        need[i] = p > ceiling ? ceiling / p : 1.0f;
    }
    std::vector<float> held(need.size());
    // Indices of rising need, for the running least: a queue in a plain array, its front at
    // `first` (a deque costs many times as much per frame, and every clip passes here a few
    // times while it is levelled).
    std::vector<int> window(need.size());
    std::size_t first = 0, end = 0;
    for (int i = frames - 1; i >= 0; --i) {
        while (end > first && need[window[end - 1]] >= need[i]) --end;
        window[end++] = i;
        while (window[first] > i + ahead) ++first;
        held[i] = need[window[first]];
    }
    float g = 1.0f;
    for (int i = 0; i < frames; ++i) {
        g = std::min(held[i], g + (1.0f - g) * release);
        held[i] = g;
    }
    double sum = 0.0;
    for (int i = 0; i < frames; ++i) {
        sum += held[i];
        if (i > ahead) sum -= held[i - ahead - 1];
        // Until the window has filled, the mean is of the frames there are.
        const float gain = static_cast<float>(sum / std::min(i + 1, ahead + 1));
        for (int c = 0; c < ch; ++c) out[static_cast<std::size_t>(i) * ch + c] *= gain;
    }
}

}  // namespace Korvane
