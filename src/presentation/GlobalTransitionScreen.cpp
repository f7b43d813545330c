/*
 * Defines the shared reference and clears it on reset, so that it does not carry over to the next
 * run.
 */
#include "presentation/GlobalTransitionScreen.h"

#include "platform/Reset.h"
#include "platform/render/SpriteRenderer.h"

namespace Korvane {

engine::Ref<GlobalTransitionScreen> GlobalTransitionScreen::instance;

KORVANE_REGISTER_RESET(GlobalTransitionScreen) {
    GlobalTransitionScreen::instance = nullptr;
}

}  // namespace Korvane
