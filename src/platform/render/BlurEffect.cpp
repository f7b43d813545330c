/*
 * The constructor enters a blur in a shared list and the destructor takes it out; Current()
 * returns the first active one there.
 */
#include "platform/render/BlurEffect.h"

#include "platform/render/InstanceList.h"

namespace engine {

BlurEffect::BlurEffect() {
    InstanceList<BlurEffect>::Add(this);
}

BlurEffect::~BlurEffect() {
    InstanceList<BlurEffect>::Remove(this);
}

BlurEffect* BlurEffect::Current() {
    for (BlurEffect* b : InstanceList<BlurEffect>::Items())
        if (b->IsActiveAndEnabled()) return b;
    return nullptr;
}

}  // namespace engine
