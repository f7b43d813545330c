#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The story cutscenes of the plot line: a full-screen picture with one or two pages of
// narrative typed out below it, each page closed by the player (any key, mouse button or
// touch). One further cutscene can be queued to follow the one showing, with a cross-fade
// between their pictures. A picture is made when its cutscene first needs it: the screen stands
// clear until it is there and then fades in, and a queued cutscene's picture is made while the
// one before fades out. While a cutscene shows the campaign clock is paused and the hub
// screens are hidden; closing shows the HUB and leaves the clock paused. The display waits run
// in game time. The class-wide operations act on the screen of the scene and do nothing
// without one.
class UICutscene : public UIScreen {
public:
    static constexpr std::int32_t kCount = 9;  // cutscenes 0 to 8

    static engine::Ref<UICutscene> instance;

    // Shows cutscene idx; an index outside 0 to 8 shows its one page "-" without a picture.
    static void Show(std::int32_t idx);
    // The cutscene that follows the one showing now.
    static void Queue(std::int32_t idx);
    static bool IsShowing();
    static void Hide();
    // The cutscene whose picture is up, -1 while none is.
    static std::int32_t GetShownIdx();
    // The player's go-on press of this frame: a key, a mouse button or a finger that went down.
    static bool AnyPress();

    void OnCreate() override;
    void OnFirstFrame() override;

    using UIScreen::_Show;
    void _Show(std::int32_t idx);
    // Puts up picture idx and starts its display routine.
    void UpdateDisplay(std::int32_t idx);
    // The pages of cutscene idx, made afresh (cutscene 5 reads the side the player took).
    std::vector<std::string> GetText(std::int32_t idx) const;

    // Scene data: one picture per cutscene, the page label and the continue hint.
    std::vector<engine::Ref<engine::Image>> imageList;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Object> labelContinue;
    // Scene data: makes picture idx in its image when a cutscene first needs it, and says
    // whether an image's picture is still to come (the scene's picture stage). Unset, each
    // image shows what it holds.
    std::function<void(std::int32_t, engine::Ref<engine::Image>)> makePicture;
    std::function<bool(const engine::Image*)> pictureReady;
    std::int32_t nextIdx = -1;  // the queued cutscene, -1 none
    bool showing = false;

private:
    // Waits 0.5 s, then types each page, shows the hint 0.25 s after it and waits for a press;
    // then closes, or cross-fades into the queued cutscene.
    engine::Routine DisplayRoutine(std::int32_t idx);
    engine::Routine CrossFade(std::int32_t from, std::int32_t to);
    // Waits for picture idx, then fades the screen in and starts its display.
    engine::Routine OpenWithPicture(std::int32_t idx);
    engine::Image* Picture(std::int32_t idx) const;
    void AskForPicture(std::int32_t idx);
    bool PictureReady(std::int32_t idx) const;

    engine::RoutineHandle display_;
};

}  // namespace Korvane_UI
