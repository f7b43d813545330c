/*
 * Gives the world its headless frame hooks: input first, then pointer events, and optionally a
 * draw step that depends on the current recording device.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/World.h"
#include "platform/headless/RecordingDevice.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvents3D.h"
#include "platform/render/Graphics.h"
#include "platform/ui/UiSystem.h"

#include <utility>

namespace engine {

void HeadlessPlatform::Install(bool drawFrames) {
    World::Backend backend{[] {
                               Input::BeginFrame();
                               PointerEvents3D::Dispatch();
                           },
                           nullptr};
    if (drawFrames)
        backend.draw = [] {
            RecordingDevice* recorder = RecordingDevice::Current();
            // Without a recorder, or when it wants draw lists, the full frame is rendered;
            // otherwise only the clears are taken and the interface laid out.
            if (!recorder || recorder->NeedsDrawLists()) return Graphics::RenderFrame();
            recorder->TakeClears();
            // The interface's overlay pass lays out and draws nothing without OpenGL.
            UiSystem::LayoutNow();
        };
    World::SetBackend(std::move(backend));
}

}  // namespace engine
