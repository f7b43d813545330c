#pragma once

#include "platform/Component.h"

namespace engine {

// The ear of the world. Sound is heard only while an audio listener is active and enabled; the
// master volume (0 to 1) scales every source that does not ignore it.
class AudioListener : public Component {
public:
    static float Volume();
    static void SetVolume(float volume);
    // Whether any listener is active and enabled now.
    static bool AnyActive();

    AudioListener() = default;
    AudioListener(const AudioListener& other) : Component(other) {}  // counted once enabled
    ~AudioListener() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool counted_ = false;
};

}  // namespace engine
