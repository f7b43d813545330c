#pragma once

#include <cstdint>
#include <vector>

namespace Korvane {

// The building blocks of the game's generated sounds: layers (an oscillator or noise with pitch
// sweep, vibrato, FM, an envelope, a swept filter, drive and tremolo) mixed into sample buffers,
// and the finishing passes (echo, reverb, normalising). Buffers are mono, or stereo interleaved
// when a layer is added with two channels. Noise is a fixed sequence per layer seed, so every
// build of a sound gives the same samples.
class Synth {
public:
    static constexpr int kRate = 44100;
    using Buffer = std::vector<float>;

    enum Wave { Sine, Triangle, Saw, Square, Noise };
    enum FilterKind { NoFilter, LowPass, HighPass, BandPass };

    // One sounding layer. Fields are in the order designated initialisers need them.
    struct Layer {
        Wave wave = Sine;
        float start = 0.0f;   // seconds into the buffer
        float length = 0.1f;  // seconds, release included
        float gain = 1.0f;
        // Pitch: from freq to freqEnd (0: no sweep) along a log curve over `sweep` seconds
        // (0: the whole layer), with vibrato as a ratio of the pitch.
        float freq = 440.0f;
        float freqEnd = 0.0f;
        float sweep = 0.0f;
        float vibratoHz = 0.0f;
        float vibratoDepth = 0.0f;
        // Envelope: linear attack, hold at full level, then a fall of 60 dB over `decay`
        // seconds (0: no fall); a `release` fade ends the layer.
        float attack = 0.002f;
        float hold = 0.0f;
        float decay = 0.0f;
        float release = 0.01f;
        float pulseWidth = 0.5f;  // square wave duty
        int unison = 1;           // detuned copies, spread over `detune` cents
        float detune = 0.0f;
        // Phase modulation by a sine at freq x fmRatio; the index falls with time constant
        // fmDecay (0: steady).
        float fmRatio = 0.0f;
        float fmIndex = 0.0f;
        float fmDecay = 0.0f;
        FilterKind filter = NoFilter;
        float cutoff = 1000.0f;
        float cutoffEnd = 0.0f;  // 0: no sweep; the sweep spans the layer
        float resonance = 0.707f;
        float drive = 0.0f;  // soft clipping above 1
        float tremoloHz = 0.0f;
        float tremoloDepth = 0.0f;
        float pan = 0.0f;  // -1 left to 1 right, stereo buffers only
        std::uint32_t seed = 1;
    };

    static int Frames(float seconds);
    static Buffer Empty(float seconds, int channels = 1);
    static float NoteHz(float midiNote);

    // Mixes the layer into the buffer; parts beyond its end are cut.
    static void Add(Buffer& out, const Layer& layer, int channels = 1);
    // Feedback echo and a small room.
    static void Echo(Buffer& out, float delay, float feedback, float mix, int channels = 1);
    static void Reverb(Buffer& out, float room, float mix, int channels = 1);
    // Scales to the loudness (root mean square) without passing the peak, and fades the last
    // few milliseconds so the end never clicks.
    static void Finish(Buffer& out, float loudness, float peak = 0.9f, int channels = 1);
    // Fades the last few milliseconds to silence.
    static void FadeEnd(Buffer& out, int channels = 1);
    // A high-pass far below hearing (about 20 Hz) that takes out the offset pulse waves and
    // lopsided envelopes leave, then the remaining mean of each channel, removed along a smooth
    // arch that is zero at both ends (no step, no click).
    static void RemoveDc(Buffer& out, int channels = 1);
    // Only the second half of that: the mean taken out along the arch.
    static void CentreMean(Buffer& out, int channels = 1);
    // Holds every sample at or below `ceiling` with a look-ahead gain that dips before a peak
    // and recovers over about 60 ms, so transients are turned down, not clipped.
    static void Limit(Buffer& out, float ceiling, int channels = 1);
    static float Peak(const Buffer& b);
    static float Rms(const Buffer& b);

    // The echo and the room as running processes, for sound made block by block (the music).
    // Echo and Reverb above run the same processes over a whole buffer.
    class EchoLine {
    public:
        EchoLine(float delay, float feedback, float mix, int channels);
        void Process(float* samples, int frames);

    private:
        int delay_, channels_, pos_ = 0;
        float feedback_, mix_;
        std::vector<float> dry_, wet_;  // per channel, delay_ frames each
    };
    class Room {
    public:
        Room(float room, float mix, int channels);
        void Process(float* samples, int frames);

    private:
        struct Line {
            std::vector<float> data;
            int pos = 0;
            float damp = 0.0f;
        };
        int channels_;
        float feedback_, mix_;
        std::vector<Line> combs_, allPasses_;
        std::vector<float> spread_;  // the right channel hears the room a little later
        int spreadPos_ = 0;
    };
};

}  // namespace Korvane
