/*
 * Keeps each light in InstanceList<Light> from construction to destruction; the queries read that
 * list.
 */
#include "platform/render/Light.h"

#include "platform/Object.h"
#include "platform/render/InstanceList.h"

namespace engine {

Light::Light() {
    InstanceList<Light>::Add(this);
}

// The copy must add its own address, or All() and ActiveLights() would miss it.
Light::Light(const Light& other)
    : Component(other),
      color(other.color),
      intensity(other.intensity),
      shadows(other.shadows),
      shadowStrength(other.shadowStrength),
      cullingMask(other.cullingMask) {
    InstanceList<Light>::Add(this);
}

Light::~Light() {
    InstanceList<Light>::Remove(this);
}

// This is the live list: a light destroyed while a caller walks it leaves a null in its slot until
// the next call.
const std::vector<Light*>& Light::All() {
    return InstanceList<Light>::Items();
}

std::vector<Light*> Light::ActiveLights() {
    std::vector<Light*> out;
    for (Light* l : All())
        if (l->IsActiveAndEnabled()) out.push_back(l);
    return out;
}

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

}  // namespace engine
