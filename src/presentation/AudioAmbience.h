#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class AudioSource;
}

namespace Korvane {

// A retired ambience behaviour: it plays nothing and only asks, once, to be removed from the
// scene. No scene behaviour depends on it.
class AudioAmbience : public engine::Component {
public:
    void OnStart() override;

    bool ignoreListenerVolume = false;
    engine::Ref<engine::AudioSource> ambienceSourceSM;
    engine::Ref<engine::AudioSource> ambienceSourceShip;
    float highPitch = 2.0f;
    float lowPitch = 1.0f;
    float volumeSM = 1.0f;
    float volumeShip = 0.8f;
};

}  // namespace Korvane
