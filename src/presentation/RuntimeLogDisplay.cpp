/*
 * Shows log lines in a text label and empties it after a quiet spell. A listener, present only
 * while the component is enabled, passes each line to HandleLog, which restarts the timer, filters
 * by level and appends the text through Show. OnUpdate runs the timer down and watches for the
 * toggle keys.
 */
#include "presentation/RuntimeLogDisplay.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace Korvane {

engine::Ref<RuntimeLogDisplay> RuntimeLogDisplay::instance;

KORVANE_REGISTER_RESET(RuntimeLogDisplay) {
    RuntimeLogDisplay::instance = nullptr;
}

namespace {
const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info:
            return "Log";
        case engine::LogLevel::Warning:
            return "Warning";
        case engine::LogLevel::Error:
            return "Error";
    }
    return "Log";
}
}  // namespace

void RuntimeLogDisplay::OnCreate() {
    instance = this;
}

void RuntimeLogDisplay::OnEnable() {
    // The listener holds a Ref, not a bare pointer, so a line that arrives after the component is
    // gone is dropped.
    engine::Ref<RuntimeLogDisplay> self(this);
    listener_ = engine::Log::AddListener(engine::Log::TraceListener(
        [self](engine::LogLevel level, const std::string& text, const std::string& trace) {
            if (RuntimeLogDisplay* d = self.Get()) d->HandleLog(text, trace, level);
        }));
}

void RuntimeLogDisplay::OnDisable() {
    engine::Log::RemoveListener(listener_);
    listener_ = 0;
}

void RuntimeLogDisplay::OnUpdate() {
    using engine::Input;
    // Shift may be held, but D counts only in the frame it goes down, which gives one toggle per
    // press.
    if (Input::GetKey(engine::KeyCode::LeftShift) && Input::GetKeyDown(engine::KeyCode::D))
        ToggleEnableLog();
    if (timer > 0.0f) {
        timer -= engine::Time::DeltaTime();
        if (timer <= 0.0f) {
            // Back at exactly 0, the timer skips this block, so the label is cleared once and not
            // every frame.
            timer = 0.0f;
            if (engine::Text* t = label.Get()) t->SetText("");
        }
    }
}

void RuntimeLogDisplay::ToggleEnableLog() {
    RuntimeLogDisplay* d = instance.Get();
    if (!d) return;
    d->enableLog = !d->enableLog;
    // Logged as an error because that level passes the filter even when information lines have
    // just been switched off.
    engine::Log::Error(std::string("Log has been ") + (d->enableLog ? "enabled" : "disabled"));
}

void RuntimeLogDisplay::Show(const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(t->GetText() + text);
}

void RuntimeLogDisplay::HandleLog(const std::string& text, const std::string& stackTrace,
                                  engine::LogLevel level) {
    // Restarted before the filter: an error at 0 s followed by a hidden warning at 4 s stays up
    // until about 9 s.
    timer = kClearDelay;
    const bool shown =
        level == engine::LogLevel::Error || (level == engine::LogLevel::Info && enableLog);
    if (!shown) return;
    Show(std::string(LevelName(level)) + "   " + text + "\n" + stackTrace + "\n\n");
}

}  // namespace Korvane
