/*
 * Stores keyframes in one track per part name and reads them back as poses. Position, Rotation and
 * Scale insert keys in time order, and the binary search in SampleKeys depends on that order. A
 * player turns elapsed time into clip time with LocalTime, then calls Sample for a track.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A negative, infinite or NaN length becomes 0, and LocalTime then stays at 0.
AnimationClip::AnimationClip(std::string name, float length, bool loop, bool relative, Ease ease)
    : name_(std::move(name)),
      length_(std::isfinite(length) ? std::max(length, 0.0f) : 0.0f),
      loop_(loop),
      relative_(relative),
      ease_(ease) {}

// The reference points into tracks_, so adding another part may invalidate it; callers use it at
// once.
AnimationClip::Track& AnimationClip::TrackOf(const std::string& part) {
    for (Track& t : tracks_)
        if (t.part == part) return t;
    tracks_.push_back(Track{part, {}, {}, {}});
    return tracks_.back();
}

void AnimationClip::Insert(std::vector<Key>& keys, float time, const glm::vec3& value) {
    // A key goes after those of equal time, so two keys at one time make a jump to the one added
    // later.
    const auto at = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Key& k) { return t < k.time; });
    keys.insert(at, Key{time, value});
}

AnimationClip& AnimationClip::Position(const std::string& part, float time,
                                       const glm::vec3& value) {
    Insert(TrackOf(part).position, time, value);
    return *this;
}

AnimationClip& AnimationClip::Rotation(const std::string& part, float time,
                                       const glm::vec3& degrees) {
    Insert(TrackOf(part).rotation, time, degrees);
    return *this;
}

AnimationClip& AnimationClip::Scale(const std::string& part, float time, const glm::vec3& value) {
    Insert(TrackOf(part).scale, time, value);
    return *this;
}

float AnimationClip::LocalTime(float elapsed) const {
    if (!std::isfinite(elapsed) || elapsed <= 0.0f || length_ <= 0.0f) return 0.0f;
    if (!loop_) return std::min(elapsed, length_);
    // With length 2, elapsed 5 gives 1 and elapsed 2 gives 0, so a loop never samples its end
    // time.
    return std::fmod(elapsed, length_);
}

// keys must not be empty, which Sample checks. The two early returns ensure that next has a key
// before it and is not the end.
glm::vec3 AnimationClip::SampleKeys(const std::vector<Key>& keys, float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    // Flattens the slope at both keys: 0.25 becomes about 0.156, while 0.5 stays 0.5.
    if (ease_ == Ease::Smooth) f = f * f * (3.0f - 2.0f * f);
    return glm::mix(a.value, b.value, f);
}

AnimationClip::PartPose AnimationClip::Sample(const Track& track, float time) const {
    PartPose p;
    if (!track.position.empty()) {
        p.hasPosition = true;
        p.position = SampleKeys(track.position, time);
    }
    if (!track.rotation.empty()) {
        p.hasRotation = true;
        p.rotation = SampleKeys(track.rotation, time);
    }
    if (!track.scale.empty()) {
        p.hasScale = true;
        p.scale = SampleKeys(track.scale, time);
    }
    return p;
}

}  // namespace engine
