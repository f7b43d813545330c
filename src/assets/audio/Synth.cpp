#include "assets/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvane {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kSixtyDb = 6.90775527898f;  // ln(1000)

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
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        switch (kind) {
            case Synth::LowPass: return v2;
            case Synth::HighPass: return v0 - k * v1 - v2;
            case Synth::BandPass: return v1;
            default: return v0;
        }
    }
};

float WaveSample(Synth::Wave wave, float phase, float dt, float width) {
    switch (wave) {
        case Synth::Sine: return SinTurns(phase);
        case Synth::Triangle: {
            const float p = phase - std::floor(phase);
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        }
        case Synth::Saw: {
            const float p = phase - std::floor(phase);
            return 2.0f * p - 1.0f - PolyBlep(p, dt);
        }
        case Synth::Square: {
            const float p = phase - std::floor(phase);
            float v = p < width ? 1.0f : -1.0f;
            v += PolyBlep(p, dt);
            float q = p - width;
            q -= std::floor(q);
            v -= PolyBlep(q, dt);
            return v;
        }
        default: return 0.0f;
    }
}
}  // namespace

int Synth::Frames(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}

Synth::Buffer Synth::Empty(float seconds, int channels) {
    return Buffer(static_cast<std::size_t>(Frames(seconds)) * channels, 0.0f);
}

float Synth::NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

void Synth::Add(Buffer& out, const Layer& l, int channels) {
    const int total = static_cast<int>(out.size()) / channels;
    const int first = Frames(l.start);
    const int count = std::min(Frames(l.length), total - first);
    if (count <= 0 || first < 0) return;

    const float dt = 1.0f / kRate;
    const int voices = std::max(1, l.unison);
    NoiseGen noise(l.seed);
    std::array<float, 8> phase{};
    std::array<float, 8> spread{};
    for (int v = 0; v < voices && v < 8; ++v) {
        phase[v] = voices > 1 ? (noise.Next() + 1.0f) * 0.5f : 0.0f;
        const float cents = voices > 1 ? l.detune * (static_cast<float>(v) / (voices - 1) - 0.5f) : 0.0f;
        spread[v] = std::pow(2.0f, cents / 1200.0f);
    }
    const int nv = std::min(voices, 8);
    const float voiceGain = 1.0f / std::sqrt(static_cast<float>(nv));

    // Pitch and cutoff move along log curves: a per-sample factor until the sweep ends.
    const float sweepTime = l.sweep > 0.0f ? l.sweep : l.length;
    const int sweepFrames = std::max(1, Frames(sweepTime));
    const float freqStep =
        l.freqEnd > 0.0f ? std::pow(l.freqEnd / l.freq, 1.0f / sweepFrames) : 1.0f;
    const float cutStep =
        l.cutoffEnd > 0.0f ? std::pow(l.cutoffEnd / l.cutoff, 1.0f / std::max(1, count)) : 1.0f;
    const float decayStep = l.decay > 0.0f ? std::exp(-kSixtyDb / (l.decay * kRate)) : 1.0f;
    const float fmStep = l.fmDecay > 0.0f ? std::exp(-1.0f / (l.fmDecay * kRate)) : 1.0f;
    const int attackFrames = Frames(l.attack);
    const int holdEnd = attackFrames + Frames(l.hold);
    const int releaseFrames = std::max(1, std::min(Frames(l.release), count));
    const float drive = l.drive > 1.0f ? l.drive : 0.0f;
    const float driveNorm = drive > 0.0f ? 1.0f / SoftClip(drive) : 1.0f;

    float panL = 1.0f, panR = 1.0f;
    if (channels == 2) {
        const float a = (std::clamp(l.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        panL = std::cos(a);
        panR = std::sin(a);
    }

    Svf filter;
    float cutoff = l.cutoff;
    float freq = l.freq;
    float level = 1.0f;
    float fmIndex = l.fmIndex;
    float fmPhase = 0.0f;
    float vibPhase = 0.0f, tremPhase = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (l.filter != NoFilter && (i & 15) == 0) filter.Set(cutoff, l.resonance);
        float f = freq;
        if (l.vibratoDepth > 0.0f) {
            f *= 1.0f + l.vibratoDepth * SinTurns(vibPhase);
            vibPhase += l.vibratoHz * dt;
        }
        float s = 0.0f;
        if (l.wave == Noise) {
            s = noise.Next();
        } else {
            float pm = 0.0f;
            if (l.fmRatio > 0.0f && fmIndex != 0.0f) {
                pm = fmIndex * SinTurns(fmPhase) / kTwoPi;
                fmPhase += f * l.fmRatio * dt;
                fmIndex *= fmStep;
            }
            for (int v = 0; v < nv; ++v) {
                const float inc = f * spread[v] * dt;
                s += WaveSample(l.wave, phase[v] + pm, inc, l.pulseWidth);
                phase[v] += inc;
                if (phase[v] > 1024.0f) phase[v] -= 1024.0f;
            }
            s *= voiceGain;
        }
        if (l.filter != NoFilter) s = filter.Run(s, l.filter);
        if (drive > 0.0f) s = SoftClip(s * drive) * driveNorm;

        float env;
        if (i < attackFrames) {
            env = static_cast<float>(i) / attackFrames;
        } else {
            env = level;
            if (i >= holdEnd) level *= decayStep;
        }
        const int left = count - i;
        if (left < releaseFrames) env *= static_cast<float>(left) / releaseFrames;
        if (l.tremoloDepth > 0.0f) {
            env *= 1.0f - l.tremoloDepth * (0.5f + 0.5f * SinTurns(tremPhase));
            tremPhase += l.tremoloHz * dt;
        }
        const float v = s * env * l.gain;
        const std::size_t at = static_cast<std::size_t>(first + i) * channels;
        if (channels == 2) {
            out[at] += v * panL;
            out[at + 1] += v * panR;
        } else {
            out[at] += v;
        }
        if (i < sweepFrames) freq *= freqStep;
        cutoff *= cutStep;
    }
}

void Synth::Echo(Buffer& out, float delay, float feedback, float mix, int channels) {
    const int d = std::max(1, Frames(delay));
    const int frames = static_cast<int>(out.size()) / channels;
    for (int c = 0; c < channels; ++c) {
        std::vector<float> line(static_cast<std::size_t>(frames), 0.0f);
        for (int i = d; i < frames; ++i) {
            line[i] = out[(i - d) * channels + c] + feedback * line[i - d];
        }
        for (int i = 0; i < frames; ++i) out[i * channels + c] += mix * line[i];
    }
}

void Synth::Reverb(Buffer& out, float room, float mix, int channels) {
    // Four damped combs in parallel, then two all-passes; the right channel runs slightly
    // longer lines so that stereo sounds wide.
    static constexpr std::array<float, 4> kComb = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    static constexpr std::array<float, 2> kAllPass = {0.005f, 0.0017f};
    const int frames = static_cast<int>(out.size()) / channels;
    const float feedback = std::clamp(0.7f + 0.28f * room, 0.0f, 0.97f);
    const float scale = 1.0f + room * 1.5f;
    for (int c = 0; c < channels; ++c) {
        std::vector<float> wet(static_cast<std::size_t>(frames), 0.0f);
        for (float base : kComb) {
            const int d = Frames(base * scale) + c * 23;
            std::vector<float> line(static_cast<std::size_t>(d), 0.0f);
            float damp = 0.0f;
            int pos = 0;
            for (int i = 0; i < frames; ++i) {
                const float y = line[pos];
                damp = y * 0.6f + damp * 0.4f;
                line[pos] = out[i * channels + c] + damp * feedback;
                wet[i] += y * 0.25f;
                if (++pos == d) pos = 0;
            }
        }
        for (float base : kAllPass) {
            const int d = Frames(base) + c * 7;
            std::vector<float> line(static_cast<std::size_t>(d), 0.0f);
            int pos = 0;
            for (int i = 0; i < frames; ++i) {
                const float buf = line[pos];
                const float in = wet[i];
                line[pos] = in + buf * 0.5f;
                wet[i] = buf - in * 0.5f;
                if (++pos == d) pos = 0;
            }
        }
        for (int i = 0; i < frames; ++i) out[i * channels + c] += mix * wet[i];
    }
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

void Synth::Finish(Buffer& out, float peak, int channels) {
    const float p = Peak(out);
    if (p > 0.0f) {
        const float k = peak / p;
        for (float& v : out) v *= k;
    }
    const int frames = static_cast<int>(out.size()) / channels;
    const int fade = std::min(frames, Frames(0.006f));
    for (int i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / fade;
        for (int c = 0; c < channels; ++c) out[(frames - 1 - i) * channels + c] *= g;
    }
}

}  // namespace Korvane
