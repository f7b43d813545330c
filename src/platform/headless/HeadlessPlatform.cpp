#include "platform/headless/HeadlessPlatform.h"

#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvents3D.h"
#include "platform/render/Graphics.h"

#include <utility>

namespace engine {

void HeadlessPlatform::Install(bool drawFrames) {
    World::Backend backend{[] {
                               Input::BeginFrame();
                               PointerEvents3D::Dispatch();
                           },
                           nullptr};
    if (drawFrames) backend.draw = [] { Graphics::RenderFrame(); };
    World::SetBackend(std::move(backend));
}

}  // namespace engine
