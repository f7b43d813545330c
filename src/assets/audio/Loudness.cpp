/*
 * Turns interleaved samples into level figures: loudness in LUFS, offset, peak and the share of
 * power above a frequency. The loudness path filters the channels into power per frame, keeps that
 * as running sums, takes the means of sliding windows from the sums and converts them with Lufs.
 * Measure and MaxMomentary share this path, while ShareAbove runs its own FFT over the samples
 * without the K-weighting. Nothing is kept between calls.
 */
#include "assets/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace Korvane {

namespace {

// Second-order filter with a0 already divided out. x1 to y2 carry its history from sample to
// sample, so each channel needs its own instance.
struct Biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting, from their analogue prototypes through the bilinear
// transform, so that any sample rate gets the curve the 48 kHz coefficients describe.
Biquad HeadShelf(int rate) {
    constexpr double f0 = 1681.974450955533;
    constexpr double gainDb = 3.999843853973347;
    constexpr double q = 0.7071752369554196;
    // The tangent offsets the bent frequency scale of the bilinear transform, so the corner lands
    // on f0; f0 must lie below half the rate. Low frequencies pass at gain 1, the top at vh, about
    // 1.58.
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2.0 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

Biquad LowCut(int rate) {
    constexpr double f0 = 38.13547087602444;
    constexpr double q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    // The numerator sums to zero, so a constant offset fades out and adds no lasting loudness. It
    // is not divided by a0, which leaves the passband at gain a0, about 1.005 at 48 kHz.
    f.b0 = 1.0;
    f.b1 = -2.0;
    f.b2 = 1.0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

// Running sums of the K-weighted power (summed over channels) per frame: sums[i] is the power of
// frames 0..i-1.
std::vector<double> WeightedPowerSums(const std::vector<float>& s, int channels, int rate) {
    const int ch = std::clamp(channels, 1, 2);
    const std::size_t frames = s.size() / ch;
    std::vector<double> sums(frames + 1, 0.0);
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < ch; ++c) {
        Biquad shelf = HeadShelf(rate);
        Biquad cut = LowCut(rate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = cut.Run(shelf.Run(s[i * ch + c]));
            // Channel powers are added, not averaged, so the same signal on both channels reads
            // about 3 dB above mono.
            power[i] += y * y;
        }
    }
    for (std::size_t i = 0; i < frames; ++i) sums[i + 1] = sums[i] + power[i];
    return sums;
}

// A mean power of 0.01 gives -20.691. The floor keeps zero out of the logarithm, so silence reads
// -120.
double Lufs(double meanPower) {
    return meanPower > 1e-12 ? -0.691 + 10.0 * std::log10(meanPower) : -120.0;
}

// The mean power of each window of `window` frames, starting every `hop` frames; past the end
// the sound is silent, and a sound shorter than a window gives one window.
std::vector<double> Windows(const std::vector<double>& sums, std::size_t window, std::size_t hop) {
    const std::size_t frames = sums.size() - 1;
    std::vector<double> out;
    // With 1050 frames, a window of 400 and a hop of 100, the starts run from 0 to 700; the last
    // window holds 350 frames of sound but is still divided by 400. hop must be above zero, or
    // start never moves on.
    for (std::size_t start = 0;; start += hop) {
        const std::size_t end = std::min(start + window, frames);
        out.push_back((sums[end] - sums[std::min(start, frames)]) / window);
        if (start + window >= frames) break;
    }
    return out;
}

// In-place radix-2 transform; the size must be a power of two. The result is not scaled, which
// cancels out in the ratio ShareAbove takes.
void Fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    // j counts with its bits reversed: for n = 8, i = 1 meets j = 4 and the two entries trade
    // places. Without the test i < j the later visit at i = 4 would swap them back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2.0f * std::numbers::pi_v<float> / static_cast<float>(len);
        const std::complex<float> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> w(1.0f, 0.0f);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<float> u = a[i + k];
                const std::complex<float> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

Loudness::Figures Loudness::Measure(const std::vector<float>& samples, int channels, int rate) {
    Figures f;
    if (samples.empty() || rate <= 0) return f;
    const std::vector<double> sums = WeightedPowerSums(samples, channels, rate);
    const auto frames = [rate](double seconds) {
        return static_cast<std::size_t>(std::lround(seconds * rate));
    };
    const std::vector<double> fine = Windows(sums, frames(0.4), frames(0.01));
    for (double p : fine) f.maxMomentary = std::max(f.maxMomentary, static_cast<float>(Lufs(p)));
    for (double p : Windows(sums, frames(3.0), frames(0.01)))
        f.maxShortTerm = std::max(f.maxShortTerm, static_cast<float>(Lufs(p)));

    // Integrated: 400 ms blocks overlapping by 75 %, an absolute gate, then a relative one.
    const std::vector<double> blocks = Windows(sums, frames(0.4), frames(0.1));
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        int n = 0;
        for (double p : blocks)
            if (Lufs(p) > gate) {
                sum += p;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    // With equal numbers of blocks at -20 and -40 LUFS the first mean is about -23, so the second
    // gate lies near -33 and only the -20 blocks count. If no block passes -70, integrated stays
    // at -120.
    if (absolute > 0.0) f.integrated = static_cast<float>(Lufs(gatedMean(Lufs(absolute) - 10.0)));
    return f;
}

// Uses the same windows and hop as maxMomentary in Measure and gives the same figure, without the
// cost of the 3 s windows and the gating.
float Loudness::MaxMomentary(const std::vector<float>& samples, int channels, int rate) {
    if (samples.empty() || rate <= 0) return -120.0f;
    const std::vector<double> sums = WeightedPowerSums(samples, channels, rate);
    float best = -120.0f;
    for (double p : Windows(sums, static_cast<std::size_t>(std::lround(0.4 * rate)),
                            static_cast<std::size_t>(std::lround(0.01 * rate))))
        best = std::max(best, static_cast<float>(Lufs(p)));
    return best;
}

float Loudness::DcOffset(const std::vector<float>& samples, int channels) {
    const int ch = std::clamp(channels, 1, 2);
    const std::size_t frames = samples.size() / ch;
    if (frames == 0) return 0.0f;
    float worst = 0.0f;
    for (int c = 0; c < ch; ++c) {
        double sum = 0.0;
        for (std::size_t i = 0; i < frames; ++i) sum += samples[i * ch + c];
        const auto mean = static_cast<float>(sum / static_cast<double>(frames));
        // Sizes are compared but the sign is kept: means of 0.01 and -0.02 give -0.02.
        if (std::fabs(mean) > std::fabs(worst)) worst = mean;
    }
    return worst;
}

float Loudness::Peak(const std::vector<float>& samples) {
    float p = 0.0f;
    for (float v : samples) p = std::max(p, std::fabs(v));
    return p;
}

float Loudness::ShareAbove(const std::vector<float>& samples, int channels, int rate,
                           float splitHz) {
    constexpr std::size_t kSize = 4096;
    const int ch = std::clamp(channels, 1, 2);
    const std::size_t frames = samples.size() / ch;
    // At 48 kHz a split of 6000 Hz falls on bin 512, which still counts as below; the upper share
    // starts at bin 513.
    const auto splitBin = static_cast<std::size_t>(splitHz * kSize / rate);
    std::vector<float> window(kSize);
    for (std::size_t i = 0; i < kSize; ++i)
        window[i] = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * i / kSize);
    std::vector<std::complex<float>> a(kSize);
    double above = 0.0, total = 0.0;
    // A sound shorter than 4096 frames gets one pass padded with zeros. In a longer one, frames
    // that no longer fill a window are left out: of 5000, the first 4096 are read.
    for (std::size_t start = 0; start + kSize <= std::max(frames, kSize); start += kSize / 2) {
        for (std::size_t i = 0; i < kSize; ++i) {
            float v = 0.0f;
            if (start + i < frames)
                for (int c = 0; c < ch; ++c) v += samples[(start + i) * ch + c];
            a[i] = {v / ch * window[i], 0.0f};
        }
        Fft(a);
        // Bin 0 (the offset) belongs to neither side.
        for (std::size_t k = 1; k <= kSize / 2; ++k) {
            const double p = std::norm(a[k]);
            total += p;
            if (k > splitBin) above += p;
        }
        if (start + kSize >= frames) break;
    }
    return total > 0.0 ? static_cast<float>(above / total) : 0.0f;
}

}  // namespace Korvane
