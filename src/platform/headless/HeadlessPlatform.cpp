#include "platform/headless/HeadlessPlatform.h"

#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvents3D.h"
#include "platform/render/Graphics.h"

namespace engine {

void HeadlessPlatform::Install() {
    World::SetBackend(World::Backend{[] {
                                         Input::BeginFrame();
                                         PointerEvents3D::Dispatch();
                                     },
                                     [] { Graphics::RenderFrame(); }});
}

}  // namespace engine
