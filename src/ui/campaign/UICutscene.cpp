#include "ui/campaign/UICutscene.h"

#include "core/TimeControl.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <string>

namespace Korvane_UI {

bool UICutscene::showing = false;
std::int32_t UICutscene::cutsceneIdx = -1;
std::int32_t UICutscene::queuedIdx = -1;

KORVANE_REGISTER_RESET(UICutscene) {
    UICutscene::showing = false;
    UICutscene::cutsceneIdx = -1;
    UICutscene::queuedIdx = -1;
}

void UICutscene::Show(std::int32_t idx) {
    Korvane::TimeControl::PauseGame();
    cutsceneIdx = idx;
    showing = true;
    engine::Log::Info("cutscene " + std::to_string(idx));
}

void UICutscene::Queue(std::int32_t idx) {
    queuedIdx = idx;
}

bool UICutscene::IsShowing() {
    return showing;
}

void UICutscene::Close() {
    if (queuedIdx >= 0) {
        const std::int32_t next = queuedIdx;
        queuedIdx = -1;
        Show(next);
        return;
    }
    showing = false;
    cutsceneIdx = -1;
}

}  // namespace Korvane_UI
