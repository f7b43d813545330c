#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transform;

// A keyframed animation of named parts: for each part (a child object found by name, depth
// first, under the animated object; "" is the animated object itself) optional position,
// rotation (Euler degrees, applied as the transform's Euler angles) and scale keys. Values
// between keys are interpolated, linearly or eased; before the first key a channel holds the
// first value, after the last the last one.
//
// A relative clip's values apply on top of each part's rest pose (position added, rotation
// turned by, scale multiplied by), so one clip fits models of different sizes that share part
// names; an absolute clip sets the local values themselves.
class AnimationClip {
public:
    enum class Ease { Linear, Smooth };  // Smooth: eases in and out of every key

    struct Key {
        float time;
        glm::vec3 value;
    };
    struct Track {
        std::string part;
        std::vector<Key> position;
        std::vector<Key> rotation;  // Euler degrees
        std::vector<Key> scale;
    };

    // The pose of one part at a moment: which channels the clip sets, and their values.
    struct PartPose {
        bool hasPosition = false, hasRotation = false, hasScale = false;
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};  // Euler degrees
        glm::vec3 scale{1.0f};
    };

    AnimationClip(std::string name, float length, bool loop, bool relative = true,
                  Ease ease = Ease::Smooth);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loops() const { return loop_; }
    bool Relative() const { return relative_; }
    Ease GetEase() const { return ease_; }
    const std::vector<Track>& Tracks() const { return tracks_; }

    // Keys are kept in time order whatever order they are added in.
    AnimationClip& Position(const std::string& part, float time, const glm::vec3& value);
    AnimationClip& Rotation(const std::string& part, float time, const glm::vec3& degrees);
    AnimationClip& Scale(const std::string& part, float time, const glm::vec3& value);

    // The clip's time for a time since the clip began: wrapped for a looping clip, held at the
    // end for a one-shot one.
    float LocalTime(float elapsed) const;
    // The pose of a track at a clip time.
    PartPose Sample(const Track& track, float time) const;

private:
    Track& TrackOf(const std::string& part);
    static void Insert(std::vector<Key>& keys, float time, const glm::vec3& value);
    glm::vec3 SampleKeys(const std::vector<Key>& keys, float time) const;

    std::string name_;
    float length_;
    bool loop_;
    bool relative_;
    Ease ease_;
    std::vector<Track> tracks_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
