#pragma once

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace Korvane {

// The developer scene's on-screen log. While enabled it hears every line of the engine's log:
// errors always show, with their stack trace; information lines only while the log is
// switched on (Left Shift + D, or ToggleEnableLog); warnings never. Any line, shown or not,
// restarts the 5-second clearing of the overlay text.
class RuntimeLogDisplay : public engine::Component {
public:
    static constexpr float kClearDelay = 5.0f;

    static engine::Ref<RuntimeLogDisplay> instance;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Flips the information lines on or off, and says so in an error line (which the overlay
    // shows); nothing without an overlay.
    static void ToggleEnableLog();
    void Show(const std::string& text);
    // The engine's log line.
    void HandleLog(const std::string& text, const std::string& stackTrace, engine::LogLevel level);

    bool enableLog = false;
    float timer = 0.0f;
    engine::Ref<engine::Text> label;

private:
    engine::Log::ListenerId listener_ = 0;
};

}  // namespace Korvane
