#pragma once

#include <vector>

namespace Korvane {

// Loudness as a broadcast meter reads it: the signal K-weighted (a high shelf of about +4 dB
// above 1.5 kHz for the head, and a high-pass near 38 Hz), the weighted power summed over the
// channels, in LUFS. Momentary loudness looks at 400 ms, short-term at 3 s; integrated loudness
// is the gated mean of 400 ms blocks (blocks below -70 LUFS, then those 10 LU below the mean,
// left out). A sound shorter than a window counts as followed by silence. Used to level the
// sound effects against each other and to check the mix of the music.
class Loudness {
public:
    struct Figures {
        float integrated = -120.0f;
        float maxMomentary = -120.0f;
        float maxShortTerm = -120.0f;
    };

    // Samples interleaved, one or two channels.
    static Figures Measure(const std::vector<float>& samples, int channels, int rate);
    static float MaxMomentary(const std::vector<float>& samples, int channels, int rate);

    // The mean of each channel's samples; the largest in size.
    static float DcOffset(const std::vector<float>& samples, int channels);
    static float Peak(const std::vector<float>& samples);
    // The share of the signal's power above `splitHz` (0 to 1), from the power spectrum of
    // Hann-windowed frames of the channels' mean.
    static float ShareAbove(const std::vector<float>& samples, int channels, int rate,
                            float splitHz);
};

}  // namespace Korvane
